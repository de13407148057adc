// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/configuration.hpp"

#include <filesystem>

#include "app/files/output_file.hpp"
#include "app/inputs/usage_error.hpp"
#include "console/program_end.hpp"

namespace tarvelo {

namespace {

bool isAbsent(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return status.type() == std::filesystem::file_type::not_found;
}

}  // namespace

Configuration loadConfiguration(const ConfigLookup& lookup, const Stations& withoutFile, const FileReader& read) {
    if (lookup.path.empty() || (!lookup.mustExist && isAbsent(lookup.path))) return Configuration{withoutFile, {}};
    return parseConfigurationFile(read(lookup.path, lookup.path, "the configuration file"), lookup.path);
}

int writeStarterFile(const std::string& path, std::ostream& err) {
    if (path.empty()) {
        reportLine(err, "tarvelo", "config init: no default path without $HOME or $XDG_CONFIG_HOME; name a FILE");
        return kExitUsage;
    }
    if (!isAbsent(path)) {
        reportLine(err, "tarvelo", "config init: " + path + " is there already; it is left as it is");
        return kExitFailure;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        reportLine(err, "tarvelo", "config init: cannot make the folder " + folder.string() + ": " + error.message());
        return kExitFailure;
    }
    const int status = writeNewFile(starterFile(), path, err);
    if (status == 0) reportLine(err, "tarvelo", "wrote the starter configuration to " + path);
    return status;
}

}  // namespace tarvelo
