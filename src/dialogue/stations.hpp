// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The home station that every preset path starts from, and the destinations
// of menu entries 1 to 15: the built-in ones, or those of the user's
// configuration file.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/case_record.hpp"

namespace tarvelo {

struct HomeStation {
    std::string name;   // shown as "From <name>" in the menu and the report
    std::string title;  // the start-up line "Initialization for <title>"
    float latitude;     // degrees, north positive
    float longitude;    // degrees, west positive, east negative
};

struct Destination {
    std::string menuText;  // the place as the menu names it, after "To "
    std::string label;     // the place's name in the report header and every output
    float latitude;        // degrees, north positive
    float longitude;       // degrees, west positive, east negative
    std::string_view receiverWord = "To";  // the word before the name in the report header
};

inline constexpr int kMostDestinations = 15;

struct Stations {
    HomeStation home;
    // Menu entries 1, 2, ... in this order; 1 to kMostDestinations of them.
    std::vector<Destination> destinations;

    // The destination of a menu entry, nullptr when the entry has none.
    const Destination* destination(int choice) const {
        if (choice < 1 || choice > static_cast<int>(destinations.size())) return nullptr;
        return &destinations[static_cast<std::size_t>(choice - 1)];
    }
};

// The transmitter of every path from the home station.
inline Site homeSite(const HomeStation& home) { return Site{home.name, home.latitude, home.longitude}; }

// A destination as the receiver of a path.
inline Site destinationSite(const Destination& destination) {
    return Site{destination.label, destination.latitude, destination.longitude};
}

// Every destination as a receiver, in menu order.
inline std::vector<Site> destinationSites(const Stations& stations) {
    std::vector<Site> sites;
    for (const Destination& destination : stations.destinations) sites.push_back(destinationSite(destination));
    return sites;
}

// The values the program has without a configuration file.
const Stations& builtInStations();

}  // namespace tarvelo
