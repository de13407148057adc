// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/config_command.hpp"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

#include "app/files/output_file.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

constexpr const char* kConfigFooter =
    "The file is --config FILE, else $TARVELO_CONFIG, else\n"
    "$XDG_CONFIG_HOME/tarvelo/config.toml (~/.config/tarvelo/config.toml).\n"
    "\n"
    "Examples:\n"
    "  tarvelo config init && $EDITOR ~/.config/tarvelo/config.toml\n"
    "  tarvelo --config boston.toml config show";

struct ConfigArguments {
    CLI::App* show = nullptr;
    CLI::App* init = nullptr;
    std::optional<std::string> starterPath;
};

int showConfiguration(const CommandContext& context, std::ostream& out, std::ostream& err) {
    const Configuration configuration{context.stations, context.configurationFile, context.solarFiles,
                                      context.countryFile, context.solarDefault};
    return writeStandardOutput(configurationText(configuration, context.configLookup), out, err);
}

// FILE, or else the file that the program would read. An empty FILE ("$FILE"
// with FILE unset) is a mistake, not a request for that file.
int initConfiguration(const ConfigArguments& arguments, const CommandContext& context, std::ostream& err) {
    if (arguments.starterPath && arguments.starterPath->empty())
        throw badArgument("FILE", "", "an empty name; give a FILE or leave it out for the file the program reads");
    return writeStarterFile(arguments.starterPath.value_or(context.configLookup.path), err);
}

}  // namespace

Command addConfigCommand(CLI::App& program, const CommandContext& context) {
    auto arguments = std::make_shared<ConfigArguments>();
    CLI::App& command =
        addCommand(program, "config", "Show the configuration, or write a starter file.");
    command.footer(kConfigFooter);
    command.require_subcommand(1, 1);
    arguments->show = command.add_subcommand("show", "print the configuration in force as TOML, and its file");
    arguments->init = command.add_subcommand("init", "write a commented starter file; never replaces a file");
    for (CLI::App* action : {arguments->show, arguments->init})
        action->set_help_flag("-h,--help", "show this help and exit");
    arguments->init->add_option("file", arguments->starterPath, "where to write it (default: the file read)")
        ->option_text("[FILE]");
    return Command{&command,
                   [arguments, &context](std::ostream& out, std::ostream& err) {
                       if (arguments->init->parsed()) return initConfiguration(*arguments, context, err);
                       return showConfiguration(context, out, err);
                   },
                   // A starter file can be written while the file in force is broken.
                   [arguments] { return !arguments->init->parsed(); }};
}

}  // namespace tarvelo
