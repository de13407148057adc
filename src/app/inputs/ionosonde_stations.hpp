// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ionosonde stations of the global network that the program knows by
// their URSI code, with their names and positions, from the public station
// lists (data/ionosondes/, whose NOTICE names the sources).

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

struct IonosondeStation {
    std::string code;
    std::string name;
    float north;
    float east;  // -180 to 180
};

// In the table's order, by code.
const std::vector<IonosondeStation>& ionosondeStations();

// The station of the code, in any case; nullptr for one not in the table.
const IonosondeStation* findIonosondeStation(std::string_view code);

// The table's text as it is kept in the repository, compiled in.
std::string_view ionosondeStationTable();

}  // namespace tarvelo
