// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the configuration file is: the --config option, then
// $TARVELO_CONFIG, then $XDG_CONFIG_HOME/tarvelo/config.toml (with
// ~/.config for XDG_CONFIG_HOME when that is unset).

#include <optional>
#include <string>
#include <vector>

#include "dialogue/stations.hpp"

namespace tarvelo {

// The environment variables that decide where the file is; tests give their own.
struct ConfigEnvironment {
    std::optional<std::string> tarveloConfig;  // $TARVELO_CONFIG
    std::optional<std::string> xdgConfigHome;  // $XDG_CONFIG_HOME
    std::optional<std::string> home;           // $HOME
    std::optional<std::string> xdgDataHome = std::nullopt;  // $XDG_DATA_HOME, where a country file may be
};

struct ConfigLookup {
    std::string path;        // empty when no default path can be made (no $HOME)
    bool mustExist = false;  // named by the option or the variable
};

ConfigLookup findConfigFile(const std::optional<std::string>& option, const ConfigEnvironment& environment);

// $XDG_CONFIG_HOME/tarvelo/config.toml or ~/.config/tarvelo/config.toml;
// empty when neither variable gives a folder.
std::string defaultConfigPath(const ConfigEnvironment& environment);

// [solar] ssn = N or sfi = F: the solar activity that every command, and
// the page, takes when given none.
enum class SolarMeasure { sunspotNumber, flux };
struct SolarDefault {
    SolarMeasure measure;
    float value;  // the float nearest to the number as the file writes it
};

struct Configuration {
    Stations stations;
    std::string file;  // the file the stations were read from; empty for the built-in values
    // [solar] files, as written: "~" for the home folder, and relative to
    // the file's folder.
    std::vector<std::string> solarFiles = {};
    // [places] cty, the country file, as written; empty when not given.
    std::string countryFile = {};
    std::optional<SolarDefault> solarDefault = {};  // never given with solarFiles
};

}  // namespace tarvelo
