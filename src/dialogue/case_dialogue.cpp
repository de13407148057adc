// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue/case_dialogue.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "dialogue/flux.hpp"
#include "dialogue/presets.hpp"
#include "dialogue/startup_values.hpp"
#include "dialogue/title_banner.hpp"

namespace tarvelo {

namespace {

constexpr OutputChannel kScreen = OutputChannel::screen;

// The two end points are asked in the same way; their texts differ in
// blanks, and a bad receiver longitude clears the screen.
struct SiteLoop {
    std::string_view prompt;
    std::string_view latitudeMessage;
    std::string_view longitudeMessage;
    bool redrawBannerAfterLongitude;
};

constexpr SiteLoop kTransmitterLoop{
    "Transmitter Lat,Lon (use ''-'' for East & South): ",
    "Invalid Latitude.  Must Be in Range (-90 TO +90)",
    "Invalid Longitude.  Must Be in Range (-360 TO +360)",
    false,
};

constexpr SiteLoop kReceiverLoop{
    "Receiver Lat, Lon (use ''-'' for East & South): ",
    "Invalid Latitude. Must Be in Range (-90 TO +90)",
    "Invalid Longitude. Must Be in Range (-360 TO +360)",
    true,
};

void readSiteCoordinates(Console& console, LineInput& input, const SiteLoop& loop, Site& site) {
    for (;;) {
        console.printLine(kScreen);
        const auto [latitude, longitude] = input.inputTwoNumbers(loop.prompt);
        // A bad latitude is reported alone, whatever the longitude.
        if (latitude < -90.0f || latitude > 90.0f) {
            console.printLine(kScreen, loop.latitudeMessage);
            continue;
        }
        if (longitude < -360.0f || longitude > 360.0f) {
            console.printLine(kScreen, loop.longitudeMessage);
            if (loop.redrawBannerAfterLongitude) showTitleBanner(console);
            continue;
        }
        site.latitude = latitude;
        site.longitude = longitude;
        return;
    }
}

// The month may carry a fraction; its length is that of the nearest whole
// month, halves away from zero. Only called with a month from 1 to 12.
float monthLength(float month) {
    const int index = static_cast<int>(std::round(month));
    return kMonthLengths[static_cast<std::size_t>(index - 1)];
}

void readDate(Console& console, LineInput& input, int choice, CaseRecord& record) {
    for (;;) {
        if (choice != kPointToPointChoice) {
            console.printLine(kScreen);
            console.printItem(kScreen, transmitterLabel(record.transmitter.label), ItemSeparator::noSeparator);
            console.printItem(kScreen, " ", ItemSeparator::noSeparator);
            console.printLine(kScreen, receiverLabel(record));
        }
        console.printLine(kScreen);
        const auto [month, day] = input.inputTwoNumbers("Date (Month,Day): ");
        if (month < 1.0f || month > 12.0f) {
            console.printLine(kScreen, "Invalid Month. Must Be in Range (1 TO 12)");
            showTitleBanner(console);
            continue;
        }
        const float length = monthLength(month);
        if (day < 1.0f || day > length) {
            console.printItem(kScreen, "Invalid Day. Must Be in Range (1 TO ", ItemSeparator::noSeparator);
            console.printItem(kScreen, length, ItemSeparator::noSeparator);
            console.printLine(kScreen, ")");
            continue;
        }
        record.month = month;
        record.day = day;
        return;
    }
}

float readSunspotNumber(Console& console, LineInput& input) {
    for (;;) {
        console.printLine(kScreen);
        const float sunspotNumber = input.inputNumber("3-Day Smoothed International Sunspot Number: ");
        if (sunspotNumber < 0.0f) {
            console.printLine(kScreen, "Invalid Sunspot Number.  Must Be Non-Negative.");
            continue;
        }
        return sunspotNumber;
    }
}

float readFlux(Console& console, LineInput& input) {
    for (;;) {
        const float flux = input.inputNumber("Smoothed Mean 10.7cm Solar Flux: ");
        if (flux < kSmallestFlux) {
            console.printLine(kScreen, "Invalid Flux Number, Must Be Greater Than 65.");
            continue;
        }
        // Beyond this the conversion's cube leaves the range of the
        // program's numbers; refusing it keeps the case alive.
        if (flux > kLargestConvertibleFlux) {
            console.printLine(kScreen, "Flux Too Large to Convert.");
            continue;
        }
        return flux;
    }
}

float readFluxAsSunspotNumber(Console& console, LineInput& input) {
    const float flux = readFlux(console, input);
    if (flux > kLargestAccurateFlux) console.printLine(kScreen, "Results May Be Inaccurate for Flux Greater Than 245.");
    const float sunspotNumber = fluxToSunspotNumber(flux);
    console.printItem(kScreen, "A Flux of", ItemSeparator::noSeparator);
    console.printItem(kScreen, flux, ItemSeparator::noSeparator);
    console.printItem(kScreen, "Equates to a Sunspot Number of", ItemSeparator::noSeparator);
    console.printItem(kScreen, sunspotNumber, ItemSeparator::endOfLine);
    return sunspotNumber;
}

float readSolarActivity(Console& console, LineInput& input) {
    for (;;) {
        console.printLine(kScreen);
        const std::string source = input.inputText("State Source of Solar Activity - S= Sunspot #  F= Solar Flux: ");
        if (source == "S" || source == "s") return readSunspotNumber(console, input);
        if (source == "F" || source == "f") return readFluxAsSunspotNumber(console, input);
    }
}

bool askYesNo(Console& console, LineInput& input, std::string_view prompt) {
    for (;;) {
        console.printLine(kScreen);
        console.printLine(kScreen);
        const std::string answer = input.inputText(prompt);
        if (answer == "Y" || answer == "y") return true;
        if (answer == "N" || answer == "n") return false;
    }
}

}  // namespace

CaseRecord runCaseDialogue(Console& console, LineInput& input, const Stations& stations, int choice) {
    CaseRecord record;
    if (choice == kPointToPointChoice) {
        record.transmitter.label = std::string(kPointToPointTransmitterName);
        record.receiver.label = std::string(kPointToPointReceiverName);
        record.blankAfterReceiver = false;
        console.printLine(kScreen, "From Point to Point");
        readSiteCoordinates(console, input, kTransmitterLoop, record.transmitter);
        readSiteCoordinates(console, input, kReceiverLoop, record.receiver);
    } else if (applyPreset(console, stations, choice, record)) {
        readSiteCoordinates(console, input, kReceiverLoop, record.receiver);
    }
    readDate(console, input, choice, record);
    record.sunspotNumber = readSolarActivity(console, input);
    record.hardCopy = askYesNo(console, input, "Do You Want Hard Copy Printout (Y/N)?: ");
    record.flagOn = askYesNo(console, input, "Do You Want Flag on MUF Above Given Freq (Y/N)?: ");
    if (record.flagOn) record.flagFrequency = input.inputNumber("Specify Freq in MHz: ");
    return record;
}

}  // namespace tarvelo
