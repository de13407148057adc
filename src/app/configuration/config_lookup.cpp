// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/config_lookup.hpp"

namespace tarvelo {

std::string defaultConfigPath(const ConfigEnvironment& environment) {
    // The base-directory rules ignore a relative XDG_CONFIG_HOME.
    if (environment.xdgConfigHome && environment.xdgConfigHome->front() == '/')
        return *environment.xdgConfigHome + "/tarvelo/config.toml";
    if (environment.home) return *environment.home + "/.config/tarvelo/config.toml";
    return {};
}

ConfigLookup findConfigFile(const std::optional<std::string>& option, const ConfigEnvironment& environment) {
    if (option) return ConfigLookup{*option, true};
    if (environment.tarveloConfig) return ConfigLookup{*environment.tarveloConfig, true};
    return ConfigLookup{defaultConfigPath(environment), false};
}

}  // namespace tarvelo
