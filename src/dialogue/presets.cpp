#include "dialogue/presets.hpp"

#include <string>

#include "dialogue/startup_values.hpp"

namespace tarvelo {

namespace {

const DestinationPreset* findPreset(int choice) {
    for (const DestinationPreset& preset : kDestinationPresets)
        if (preset.choice == choice) return &preset;
    return nullptr;
}

}  // namespace

std::string_view menuText(int choice) {
    if (choice == kSpecifiedPointChoice) return kSpecifiedPointMenuText;
    const DestinationPreset* preset = findPreset(choice);
    return preset != nullptr ? preset->menuText : std::string_view{};
}

bool applyPreset(Console& console, int choice, CaseRecord& record) {
    record.transmitter = defaultTransmitter();
    if (choice == kSpecifiedPointChoice) {
        record.receiver.label = std::string(kSpecifiedPointLabel);
        console.printItem(OutputChannel::screen, record.transmitter.label, ItemSeparator::noSeparator);
        console.printItem(OutputChannel::screen, kSpecifiedPointLineEnd, ItemSeparator::endOfLine);
        return true;
    }
    if (const DestinationPreset* preset = findPreset(choice)) {
        record.receiver = Site{std::string(preset->label), preset->latitude, preset->longitude};
    }
    return false;
}

}  // namespace tarvelo
