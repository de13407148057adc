// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue/presets.hpp"

#include <string>

namespace tarvelo {

const Stations& builtInStations() {
    static const Stations stations = [] {
        Stations built{HomeStation{std::string(kDefaultSiteName), std::string(kDefaultSiteTitle), kDefaultLatitude,
                                   kDefaultLongitude},
                       {}};
        for (const DestinationPreset& preset : kDestinationPresets)
            built.destinations.push_back(Destination{std::string(preset.menuText), std::string(preset.label),
                                                     preset.latitude, preset.longitude, preset.receiverWord});
        return built;
    }();
    return stations;
}

std::string_view menuText(const Stations& stations, int choice) {
    if (choice == kSpecifiedPointChoice) return kSpecifiedPointMenuText;
    const Destination* destination = stations.destination(choice);
    return destination != nullptr ? std::string_view(destination->menuText) : std::string_view{};
}

bool applyPreset(Console& console, const Stations& stations, int choice, CaseRecord& record) {
    record.transmitter = homeSite(stations.home);
    if (choice == kSpecifiedPointChoice) {
        record.receiver.label = std::string(kSpecifiedPointName);
        console.printItem(OutputChannel::screen, transmitterLabel(record.transmitter.label), ItemSeparator::noSeparator);
        console.printItem(OutputChannel::screen, kSpecifiedPointLineEnd, ItemSeparator::endOfLine);
        return true;
    }
    if (const Destination* destination = stations.destination(choice)) {
        record.receiver = destinationSite(*destination);
        record.receiverWord = destination->receiverWord;
    }
    return false;
}

}  // namespace tarvelo
