// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/command_line.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/cli/config_command.hpp"
#include "app/cli/country_places.hpp"
#include "app/cli/openings_command.hpp"
#include "app/cli/path_command.hpp"
#include "app/cli/serve_command.hpp"
#include "app/cli/verify_command.hpp"
#include "app/cli/view_commands.hpp"
#include "app/inputs/usage_error.hpp"
#include "console/console.hpp"
#include "console/program_end.hpp"

#ifndef TARVELO_VERSION
#error "TARVELO_VERSION must be defined by the build"
#endif

namespace tarvelo {
namespace {

constexpr std::string_view kProgramDescription =
    "Predict the maximum usable frequency (MUF) of an HF radio path, hour by hour,\n"
    "for one day. Without arguments the interactive menu starts; when standard\n"
    "input or output is not a terminal, keys are read from standard input and the\n"
    "screen's text is written to standard output as lines. A command answers one\n"
    "question at once, without the menu.";

constexpr std::string_view kProgramFooter =
    "The printed copy goes to $TARVELO_PRINTER (default /dev/lp0).\n"
    "Run 'tarvelo help COMMAND' or 'tarvelo COMMAND --help' for a command's\n"
    "options, and see tarvelo(1) for the dialogue, the report and the editing keys.";

// Help texts begin with how to call the command, then say what it does. A
// positional with an option text shows that text as its usage, which lets
// the path ends read "[FROM] TO" although they are one list.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() {
        column_width(24);
        label("SUBCOMMAND", "COMMAND");
        label("Subcommands", "Commands");
    }
    std::string make_description(const CLI::App*) const override { return ""; }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::string usage = CLI::Formatter::make_usage(app, std::move(name));
        if (!app->get_description().empty()) usage += app->get_description() + "\n";
        return usage;
    }
    std::string make_option_usage(const CLI::Option* option) const override {
        if (option->get_option_text().empty()) return CLI::Formatter::make_option_usage(option);
        return option->get_option_text();
    }
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        if (positional && !option->get_option_text().empty()) return option->get_option_text();
        return CLI::Formatter::make_option_name(option, positional);
    }
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_positional() && !option->get_option_text().empty()) return "";
        return CLI::Formatter::make_option_opts(option);
    }
    // A command's help also lists the program's own --config, which every
    // command takes after its name too.
    std::string make_footer(const CLI::App* app) const override {
        const CLI::App* program = app;
        while (program->get_parent() != nullptr) program = program->get_parent();
        const CLI::Option* config = program->get_option_no_throw("--config");
        if (program == app || config == nullptr) return CLI::Formatter::make_footer(app);
        const std::string footer = CLI::Formatter::make_footer(app);
        return "Options of every command:\n" + make_option(config, false) + (footer.empty() ? "" : "\n" + footer);
    }
};

std::string firstUnexpected(const CLI::App& program) {
    const std::vector<std::string> extras = program.remaining(true);
    return extras.empty() ? std::string() : extras.front();
}

// What an argument that has no place looks like to the user.
std::string unexpectedText(const std::string& given) {
    if (given.size() > 1 && given.front() == '-' && given != "--") return "unknown option " + given;
    return "unrecognized argument '" + given + "'";
}

// A value such as "--fot" after -o is an option that lost its place, not a
// file name: "-" alone (standard output) and "-05:00" (a number) are values.
bool looksLikeOption(const std::string& value) {
    return value.size() > 1 && value.front() == '-' &&
           (value[1] == '-' || std::isalpha(static_cast<unsigned char>(value[1])) != 0);
}

// Every option's values, in every command that was given, so that each
// option of every command (new ones too) has this check.
void refuseValuesLikeOptions(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_positional() || option->get_expected_max() == 0) continue;
        for (const std::string& value : option->results()) {
            if (!looksLikeOption(value)) continue;
            const std::string name = option->get_name();
            const bool file = option->get_type_name() == "FILE";
            throw badArgument(name, value,
                              "looks like an option, not a value; give " + name + " " + option->get_type_name() +
                                  (file ? " (write ./" + value + " for a file of that name)" : ""));
        }
    }
    for (const CLI::App* command : app.get_subcommands())
        if (command->parsed()) refuseValuesLikeOptions(*command);
}

// The option that a parse error is about: the parser's messages begin with
// its name, "--date: ..." for a value, "--band is required", "print was
// given ..." for a flag. The command's own options come before the
// program's, which it takes too.
const CLI::Option* optionOfError(const CLI::App& command, std::string_view message) {
    for (const CLI::App* app = &command; app != nullptr; app = app->get_parent()) {
        for (const CLI::Option* option : app->get_options()) {
            if (option->get_positional()) continue;
            const std::string name = option->get_name();
            if (message.rfind(name + ":", 0) == 0 || message.rfind(name + " is required", 0) == 0) return option;
            const std::string bare = name.substr(name.find_first_not_of('-'));
            if (message.rfind(bare + " was given", 0) == 0) return option;
        }
    }
    return nullptr;
}

std::string quotedList(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) text += (text.empty() ? "\"" : ", \"") + value + "\"";
    return text;
}

// A command that does nothing without one of its own commands.
std::string commandChoice(const CLI::App& program, const CLI::App& command) {
    std::string names;
    for (const CLI::App* action : command.get_subcommands({}))
        names += (names.empty() ? "" : " or ") + action->get_name();
    const std::string given = firstUnexpected(program);
    return (given.empty() ? "" : unexpectedText(given) + ": ") + "give " + names;
}

// The parser's own sentences ("At Most 1 required but received 2") said as
// the program says everything else: the option, what was wrong, the fix.
std::string parseErrorText(const CLI::App& program, const CLI::App& command, const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return unexpectedText(firstUnexpected(program));
    const bool required = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
    if (required && !command.get_subcommands({}).empty()) return commandChoice(program, command);
    const CLI::Option* option = optionOfError(command, error.what());
    if (option == nullptr) return error.what();
    const std::string name = option->get_name();
    const std::string usage = name + " " + option->get_type_name();
    if (required) return name + " is required: give " + usage;
    if (option->get_expected_max() == 0) return name + " takes no value: write " + name + " alone";
    if (option->count() > 1)
        return name + " is given more than once (" + quotedList(option->results()) + "): give it once";
    // The parser checks values only for being empty; the resolve functions check the rest.
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr)
        return badArgument(name, "", "an empty value; give " + usage).what();
    return name + " needs a value: give " + usage;
}

// Values that would be taken for something else are mistakes, in every
// command: an empty value would read as an option not given at all (-o
// "$FILE" with FILE unset must not write to standard output instead), and
// --help=no would still ask for help.
void refuseMistakenValues(CLI::App& app) {
    const CLI::Validator nonEmpty([](const std::string& value) { return value.empty() ? "empty" : ""; }, "");
    for (CLI::Option* option : app.get_options())
        if (!option->get_positional() && option->get_expected_max() > 0) option->check(nonEmpty);
    if (CLI::Option* help = app.get_help_ptr()) help->disable_flag_override();
    for (CLI::App* command : app.get_subcommands({})) refuseMistakenValues(*command);
}

// A mistake of the command line is one line, which points to the help of
// the command it was made in, or of the program.
int reportUsageMistake(std::ostream& err, const std::string& command, const std::string& mistake) {
    const std::string name = command.empty() ? "tarvelo" : "tarvelo " + command;
    reportLine(err, name, mistake + " (see '" + name + " --help')");
    return kExitUsage;
}

// The command given, if any, as far as the parser got.
const Command* givenCommand(const std::vector<Command>& commands) {
    const auto given = std::find_if(commands.begin(), commands.end(),
                                    [](const Command& command) { return command.definition->parsed(); });
    return given == commands.end() ? nullptr : &*given;
}

int reportParseError(const CLI::App& program, const CLI::ParseError& error, const std::vector<Command>& commands,
                     std::ostream& err) {
    const Command* command = givenCommand(commands);
    if (command == nullptr) return reportUsageMistake(err, "", parseErrorText(program, program, error));
    return reportUsageMistake(err, command->definition->get_name(), parseErrorText(program, *command->definition, error));
}

// What the command could not do, whatever stopped it, as the one line of
// its status: no exception may end the program without a word.
int reportRefusal(std::ostream& err, const std::exception& error) {
    reportLine(err, "tarvelo", error.what());
    if (dynamic_cast<const UsageError*>(&error) != nullptr) return kExitUsage;
    return kExitFailure;
}

CommandLineResult stopWith(int status) { return CommandLineResult{status, {}}; }

// The program's own options as given.
struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> config;
    std::optional<std::string> countryFile;
};

// The program's help, its own options and its commands, which run in
// context. The page answers from the same commands' typed requests.
void buildProgram(CLI::App& program, ProgramOptions& options, const CommandContext& context,
                  std::vector<Command>& commands) {
    program.formatter(std::make_shared<HelpFormatter>());
    program.footer(std::string(kProgramFooter));
    program.set_help_flag();
    // Near misses such as --help=yes are mistakes, not requests.
    program.add_flag("-h,--help", options.help, "show this help and exit")->disable_flag_override();
    program.add_flag("-V,--version", options.version, "show the version and exit")->disable_flag_override();
    program.add_option("--config", options.config, "read the home station and the destinations from FILE")
        ->type_name("FILE");
    program.add_option("--cty", options.countryFile, "the country file (cty.dat) of dx:PREFIX places")
        ->type_name("FILE");
    program.require_subcommand(0, 1);
    // The commands made after this take --config after their name too.
    program.fallthrough();

    commands = {addPathCommand(program, context), addConfigCommand(program, context)};
    for (Command& view : addViewCommands(program, context)) commands.push_back(std::move(view));
    commands.push_back(addOpeningsCommand(program, context));
    commands.push_back(addVerifyCommand(program, context));
    commands.push_back(addServeCommand(program, context, commands));
    refuseMistakenValues(program);
}

// Reads the arguments. The status to stop with when they ask for help or
// the version, or are a mistake; nothing when a command or the interactive
// program is to run.
std::optional<int> parseArguments(CLI::App& program, const ProgramOptions& options,
                                  const std::vector<Command>& commands, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err) {
    try {
        program.parse(argc, argv);
        refuseValuesLikeOptions(program);
    } catch (const CLI::CallForHelp&) {
        return writeStandardOutput(program.help(), out, err);
    } catch (const CLI::ParseError& error) {
        return reportParseError(program, error, commands, err);
    } catch (const UsageError& error) {
        const Command* command = givenCommand(commands);
        return reportUsageMistake(err, command == nullptr ? "" : command->definition->get_name(), error.what());
    }
    if (options.help && options.version) return reportUsageMistake(err, "", "--help and --version: ask for one of them");
    // Help or version text that could not be written (a closed pipe, a full
    // disk) must not be reported as success, or scripts would trust an
    // empty answer.
    if (options.help) return writeStandardOutput(program.help(), out, err);
    if (options.version) return writeStandardOutput("tarvelo " TARVELO_VERSION "\n", out, err);
    // "--" asks for nothing; the interactive program takes no arguments.
    if (givenCommand(commands) == nullptr && std::find(argv + 1, argv + argc, std::string_view("--")) != argv + argc)
        return reportUsageMistake(err, "", unexpectedText("--"));
    return std::nullopt;
}

// Runs the command given, or reads the configuration file for the
// interactive program. A bad argument or configuration file ends either
// here; so does a fault of the model or the report, as it ends the
// dialogue, with the same message, but on standard error and before any
// output, and any other exception, with one line.
CommandLineResult dispatch(const std::vector<Command>& commands, const ProgramOptions& options,
                           CommandContext& context, std::ostream& out, std::ostream& err) {
    context.configLookup = findConfigFile(options.config, context.environment);
    const Command* command = givenCommand(commands);
    try {
        if (command == nullptr) {
            readConfiguration(context);
            return CommandLineResult{std::nullopt, context.stations};
        }
        if (command->readsConfiguration()) readConfiguration(context);
        readClockOnce(context);
        if (options.countryFile) context.countryFileOption = options.countryFile;
        context.countries = countryPlaces(context, err);
        return stopWith(command->run(out, err));
    } catch (const FatalFault& fault) {
        reportLine(err, "tarvelo", fatalErrorText(fault));
        return stopWith(kExitFailure);
    } catch (const std::exception& error) {
        return stopWith(reportRefusal(err, error));
    }
}

// "tarvelo help" is "tarvelo --help", and "tarvelo help COMMAND [ACTION]" is
// that command's --help, as other programs with commands have it. Nothing
// when the arguments are not such a request.
std::optional<int> answerHelpCommand(const CLI::App& program, int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    if (argc < 2 || std::string_view(argv[1]) != "help") return std::nullopt;
    const CLI::App* asked = &program;
    std::string usageName = "tarvelo";
    for (int word = 2; word < argc; ++word) {
        const std::vector<const CLI::App*> commands =
            asked->get_subcommands([&](const CLI::App* command) { return command->get_name() == argv[word]; });
        const CLI::App* command = commands.empty() ? nullptr : commands.front();
        if (command == nullptr) {
            const std::string within = asked == &program ? "" : " of " + asked->get_name();
            return reportUsageMistake(err, "", "help: no command '" + std::string(argv[word]) + "'" + within);
        }
        if (asked != &program) usageName += " " + asked->get_name();
        asked = command;
    }
    return writeStandardOutput(asked == &program ? program.help() : asked->help(usageName), out, err);
}

}  // namespace

struct ProgramCommands::Parts {
    CommandContext context;
    CLI::App program{std::string(kProgramDescription), "tarvelo"};
    ProgramOptions options;
    std::vector<Command> commands;
};

ProgramCommands::ProgramCommands(const CommandContext& context) : parts_(std::make_unique<Parts>()) {
    parts_->context = context;
    buildProgram(parts_->program, parts_->options, parts_->context, parts_->commands);
}

ProgramCommands::~ProgramCommands() = default;

const std::vector<Command>& ProgramCommands::commands() const { return parts_->commands; }

CommandLineResult handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                    const CommandContext& givenContext) {
    CommandContext context = givenContext;
    CLI::App program(std::string(kProgramDescription), "tarvelo");
    ProgramOptions options;
    std::vector<Command> commands;
    buildProgram(program, options, context, commands);
    if (const std::optional<int> status = answerHelpCommand(program, argc, argv, out, err)) return stopWith(*status);
    if (const std::optional<int> status = parseArguments(program, options, commands, argc, argv, out, err)) {
        return stopWith(*status);
    }
    return dispatch(commands, options, context, out, err);
}

}  // namespace tarvelo
