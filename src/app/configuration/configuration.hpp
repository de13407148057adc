#pragma once
// The user's configuration file: a home station and up to fifteen
// destinations in TOML, in place of the built-in ones.
//
// The file is looked for in this order: the --config option, then
// $TARVELO_CONFIG, then $XDG_CONFIG_HOME/tarvelo/config.toml (with
// ~/.config for XDG_CONFIG_HOME when that is unset). A file that the option
// or the variable names must exist; the default file may be absent, and the
// built-in values are then in force. A file is applied whole or not at all:
// every fault raises a UsageError whose message names the file, the line
// and the key, and says what is allowed.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/files/input_file.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

// The environment variables that decide where the file is; tests give their own.
struct ConfigEnvironment {
    std::optional<std::string> tarveloConfig;  // $TARVELO_CONFIG
    std::optional<std::string> xdgConfigHome;  // $XDG_CONFIG_HOME
    std::optional<std::string> home;           // $HOME
};

struct ConfigLookup {
    std::string path;        // empty when no default path can be made (no $HOME)
    bool mustExist = false;  // named by the option or the variable
};

ConfigLookup findConfigFile(const std::optional<std::string>& option, const ConfigEnvironment& environment);

// $XDG_CONFIG_HOME/tarvelo/config.toml or ~/.config/tarvelo/config.toml;
// empty when neither variable gives a folder.
std::string defaultConfigPath(const ConfigEnvironment& environment);

struct Configuration {
    Stations stations;
    std::string file;  // the file the stations were read from; empty for the built-in values
};

// Reads the file the lookup names, or gives the stations without a file
// when the default file is absent.
Configuration loadConfiguration(const ConfigLookup& lookup, const Stations& withoutFile = builtInStations(),
                                const FileReader& read = readInputFile);

// The stations of a configuration file's text; file names it in messages.
Stations parseConfiguration(std::string_view text, const std::string& file);

// The configuration as TOML that reads back to the same stations, headed by
// a comment that says where it came from.
std::string configurationText(const Configuration& configuration, const ConfigLookup& lookup);

// A file of the built-in values with comments on every key, for the user to edit.
std::string starterFile();

// Writes the starter file to path, making its folder; never replaces a file
// that is there. Returns the exit status, with a message on err either way.
int writeStarterFile(const std::string& path, std::ostream& err);

}  // namespace tarvelo
