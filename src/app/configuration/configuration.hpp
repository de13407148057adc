// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's configuration file: a home station and up to fifteen
// destinations in TOML, in place of the built-in ones. A file that the
// --config option or $TARVELO_CONFIG names must exist; the default file may
// be absent, and the built-in values are then in force.

#include <ostream>
#include <string>

#include "app/configuration/config_lookup.hpp"
#include "app/configuration/document_check.hpp"
#include "app/configuration/toml_writer.hpp"
#include "app/files/input_file.hpp"

namespace tarvelo {

// Reads the file the lookup names, or gives the stations without a file
// when the default file is absent.
Configuration loadConfiguration(const ConfigLookup& lookup, const Stations& withoutFile = builtInStations(),
                                const FileReader& read = readInputFile);

// Writes the starter file to path, making its folder; never replaces a file
// that is there. Returns the exit status, with a message on err either way.
int writeStarterFile(const std::string& path, std::ostream& err);

}  // namespace tarvelo
