// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of destinations for the sheet view: one location per line, in any
// form a command line takes, optionally followed by a label after
// whitespace. "#" starts a comment; blank lines are skipped.

#include <string>
#include <vector>

#include "app/files/input_file.hpp"
#include "app/inputs/location.hpp"

namespace tarvelo {

// Raises a UsageError naming the file, and the line of an entry that is no
// location or holds a character that is not plain text; a file without a
// single location, or with more than ten thousand, is refused too. A file that cannot be read raises a
// SystemRefusal.
// A dx:PREFIX entry is looked up in countries.
std::vector<Site> readDestinationFile(const std::string& path, const Stations& stations,
                                     const FileReader& read = readInputFile, const CountryPlaces* countries = nullptr);

// The same for the file's text; path names it in messages.
std::vector<Site> parseDestinationList(std::string_view text, const std::string& path, const Stations& stations,
                                       const CountryPlaces* countries = nullptr);

}  // namespace tarvelo
