// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/solar_option.hpp"

#include <filesystem>
#include <sstream>

#include "app/formats/solar_file.hpp"
#include "app/inputs/solar_flux.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

std::vector<SolarTable> readTables(const std::vector<std::string>& paths, const std::string& option,
                                   const CommandContext& context) {
    std::vector<SolarTable> tables;
    for (const std::string& path : paths) {
        const std::string text = context.readFile(option + " \"" + path + "\"", path, "the solar cycle table");
        tables.push_back(readSolarTable(text, path));
    }
    checkSolarTables(tables);
    return tables;
}

constexpr std::size_t kMostTables = 2;

// The three ways to give it, and a command that works, on one line.
constexpr const char* kSolarMissing =
    "the solar activity is missing: give --ssn N or --sfi F (as in \"tarvelo path 5 --sfi 150\"), "
    "the published tables with --solar FILE, or a default in the configuration file's [solar] table "
    "(ssn, sfi or files; \"tarvelo config init\" writes an example)";

}  // namespace

std::vector<SolarTable> configuredSolarTables(const CommandContext& context) {
    std::vector<std::string> paths;
    for (const std::string& written : context.solarFiles) paths.push_back(configuredFilePath(written, context));
    return readTables(paths, context.configurationFile + ": [solar] files", context);
}

std::optional<SolarActivity> configuredSolarActivity(const CommandContext& context, std::ostream& warnings) {
    if (!context.solarDefault) return std::nullopt;
    const SolarDefault& value = *context.solarDefault;
    if (value.measure == SolarMeasure::flux) return fluxActivity(value.value, warnings);
    return SolarActivity{value.value, std::nullopt};
}

SolarChoice resolveSolarChoice(const CommonOptions& options, const CommandContext& context, std::ostream& warnings) {
    std::optional<SolarActivity> value = resolveSolarValue(options, warnings);
    if (value && !options.solarFiles.empty()) {
        throw UsageError(std::string(options.sunspotNumber.empty() ? "--sfi" : "--ssn") +
                         " and --solar: give one of them, not both");
    }
    if (value) return SolarChoice{value, {}};
    if (options.solarFiles.size() > kMostTables)
        throw UsageError("--solar: give at most two files, one predicted and one observed table");
    if (!options.solarFiles.empty()) return SolarChoice{std::nullopt, readTables(options.solarFiles, "--solar", context)};
    if (context.solarTables) return SolarChoice{std::nullopt, *context.solarTables};
    if (!context.solarFiles.empty()) return SolarChoice{std::nullopt, configuredSolarTables(context)};
    if (std::optional<SolarActivity> configured = configuredSolarActivity(context, warnings))
        return SolarChoice{configured, {}};
    throw UsageError(kSolarMissing);
}

std::vector<SolarActivity> solarActivityIn(const SolarChoice& choice, const std::vector<int>& months,
                                           std::optional<int> year, const CommandContext& context,
                                           std::ostream& warnings) {
    if (choice.value) return std::vector<SolarActivity>(months.size(), *choice.value);
    const YearMonth today{context.clock().year, static_cast<int>(context.today().month)};
    std::vector<SolarActivity> activities;
    std::string said;
    for (const int month : months) {
        std::ostringstream warning;
        activities.push_back(
            publishedSolarActivity(choice.tables, solarMonth(month, year, today), warning));
        if (said.find(warning.str()) == std::string::npos) said += warning.str();
    }
    warnings << said;
    return activities;
}

}  // namespace tarvelo
