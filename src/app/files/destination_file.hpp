#pragma once
// A list of destinations for the sheet view: one location per line, in any
// form a command line takes, optionally followed by a label after
// whitespace. "#" starts a comment; blank lines are skipped.

#include <string>
#include <vector>

#include "app/inputs/location.hpp"

namespace tarvelo {

// Raises a UsageError naming the file, and the line of an entry that is no
// location; a file without a single location is refused too.
std::vector<Site> readDestinationFile(const std::string& path, const Stations& stations);

}  // namespace tarvelo
