// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "dialogue/presets.hpp"
#include "support/fake_devices.hpp"

namespace tarvelo {
namespace {

using testing::FakeMachine;

TEST(DestinationPresets, ReceiverComesFromTheRowOfTheChoice) {
    struct Case {
        int choice;
        const char* headerLabel;
        float latitude;
        float longitude;
    };
    const Case cases[] = {
        {1, "To E.Coast USA (Wash.D.C.) ", 38.0f, 75.0f},
        {2, "To South America (Asuncion, Paraguay) ", -25.3f, 58.0f},
        {5, "To Japan (Tokyo) ", 36.0f, -140.0f},
        {9, "To W.Europe (London, England) ", 51.5f, -0.1f},
        {13, "To W.Coast Africa (Liberia) ", 8.0f, -10.0f},
        {14, "To E.Coast Africa (Kenya) ", -2.0f, -37.0f},
        {15, "TO S.Africa (Lusaka, Zambia) ", -15.0f, -28.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        FakeMachine m;
        CaseRecord record;
        // A transmitter left over from a point-to-point case must not survive.
        record.transmitter = Site{"Transmitter", 10.0f, 20.0f};
        EXPECT_FALSE(applyPreset(m.console, builtInStations(), c.choice, record));
        EXPECT_EQ(record.transmitter.label, "Minneapolis");
        EXPECT_EQ(record.transmitter.latitude, 45.08f);
        EXPECT_EQ(record.transmitter.longitude, 93.42f);
        // The name is the place's alone; the header's word and blank come back around it.
        const std::string header = c.headerLabel;
        EXPECT_EQ(record.receiver.label, header.substr(3, header.size() - 4));
        EXPECT_EQ(receiverLabel(record), header);
        EXPECT_EQ(record.receiver.latitude, c.latitude);
        EXPECT_EQ(record.receiver.longitude, c.longitude);
        EXPECT_EQ(m.console.screen().lastNonBlankRow(), 0) << "a preset prints nothing";
    }
}

TEST(DestinationPresets, EveryRowHasItsChoiceAndAPlainName) {
    for (std::size_t i = 0; i < kDestinationPresets.size(); ++i) {
        const DestinationPreset& preset = kDestinationPresets[i];
        SCOPED_TRACE(preset.choice);
        EXPECT_EQ(preset.choice, static_cast<int>(i) + 1);
        EXPECT_NE(preset.label.back(), ' ');
        EXPECT_NE(preset.label.substr(0, 3), "To ");
        EXPECT_NE(preset.menuText.front(), ' ');
        EXPECT_EQ(menuText(builtInStations(), preset.choice), preset.menuText);
    }
}

TEST(DestinationPresets, MenuTextsDifferFromTheLabels) {
    EXPECT_EQ(menuText(builtInStations(), 1), "E.Coast USA (Washington, D.C.)");
    EXPECT_EQ(menuText(builtInStations(), 14), "E. Coast Africa (Nairobi, Kenya)");
    EXPECT_EQ(menuText(builtInStations(), 15), "S. Africa (Lusaka, Zambia)");
    EXPECT_EQ(menuText(builtInStations(), 16), "a Specified Point");
}

TEST(DestinationPresets, SpecifiedPointPrintsItsLineAndLeavesTheCoordinatesToBeTyped) {
    FakeMachine m;
    m.console.moveCursor(3, 1);
    CaseRecord record;
    EXPECT_TRUE(applyPreset(m.console, builtInStations(), 16, record));
    EXPECT_EQ(record.transmitter.label, "Minneapolis");
    EXPECT_EQ(record.transmitter.latitude, 45.08f);
    EXPECT_EQ(record.transmitter.longitude, 93.42f);
    EXPECT_EQ(receiverLabel(record), "To Receiver ");
    EXPECT_EQ(m.console.screen().rowText(3), "From Minneapolis To a Receiver Point");
    EXPECT_EQ(m.console.screen().cursorRow(), 4);
    EXPECT_EQ(m.console.screen().cursorColumn(), 1);
}

}  // namespace
}  // namespace tarvelo
