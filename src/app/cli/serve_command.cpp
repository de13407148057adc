// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/serve_command.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "app/cli/command_request.hpp"
#include "app/cli/country_places.hpp"
#include "app/cli/map_options.hpp"
#include "app/cli/solar_option.hpp"
#include "app/formats/page_json.hpp"
#include "app/inputs/location.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/pictures/map_picture.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/server/listen_address.hpp"
#include "platform/signals.hpp"

namespace tarvelo {
namespace {

// How long the requests in flight may take to finish once the server is
// asked to end.
constexpr auto kStopGrace = std::chrono::seconds(10);

constexpr std::string_view kJsonType = "application/json; charset=utf-8";

constexpr const char* kServeFooter =
    "The page shows the MUF from the home station hour by hour: a path's chart\n"
    "and band table, and every destination's MUF, for the date and the solar\n"
    "activity chosen. It is served from the program itself and needs no network.\n"
    "Anyone who can reach HOST can use it: keep it on 127.0.0.1, the default,\n"
    "unless the network is trusted. SIGINT (Ctrl-C) or SIGTERM stops it, and\n"
    "SIGHUP reads the configuration again.\n"
    "\n"
    "Examples:\n"
    "  tarvelo serve\n"
    "  tarvelo serve --listen 127.0.0.1:9000\n"
    "  tarvelo serve --listen 0 --config club.toml";

server::ApiReply jsonReply(int status, std::string body) { return {status, std::string(kJsonType), std::move(body)}; }

server::ApiReply errorReply(int status, std::string_view message) { return jsonReply(status, errorJson(message)); }

std::string pictureType(std::string_view extension) {
    return extension == "png" ? "image/png" : "image/svg+xml; charset=utf-8";
}

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Text that JSON and the messages can carry: UTF-8 without NUL. The name of
// a parameter that is not, or that holds a control character, is no text to
// quote, so its place is said instead.
std::optional<std::string> badText(const server::ApiRequest& request) {
    if (!isUtf8(request.path)) return std::string("the address is not UTF-8 text");
    if (request.path.find('\0') != std::string::npos) return std::string("the address holds a NUL character");
    for (std::size_t index = 0; index < request.parameters.size(); ++index) {
        const auto& [name, value] = request.parameters[index];
        if (!isUtf8(name) || visibleText(name) != name)
            return "the name of parameter " + std::to_string(index + 1) + " is not UTF-8 text without control characters";
        const OptionEntry* entry = parameterEntry(name);
        const std::string said = entry != nullptr ? std::string(entry->label) : name;
        if (!isUtf8(value)) return said + ": the value is not UTF-8 text";
        if (value.find('\0') != std::string::npos) return said + ": the value holds a NUL character";
    }
    return std::nullopt;
}

// Each parameter once: a second one would be a question asked twice.
std::optional<std::string> repeatedParameter(const Parameters& parameters) {
    for (auto given = parameters.begin(); given != parameters.end(); ++given) {
        const auto again = std::find_if(std::next(given), parameters.end(),
                                        [&](const auto& other) { return other.first == given->first; });
        if (again == parameters.end()) continue;
        const OptionEntry* entry = parameterEntry(given->first);
        return (entry != nullptr ? std::string(entry->label) : given->first) + " is given more than once: give it once";
    }
    return std::nullopt;
}

// Whether the command takes the table's option: its positional for a
// location, its option of that name otherwise.
bool takes(const Command& command, const OptionEntry& entry) {
    if (entry.kind != OptionKind::location) return command.definition->get_option_no_throw(std::string(entry.name)) != nullptr;
    const bool ends = command.definition->get_option_no_throw("ends") != nullptr;
    return entry.name == "to" ? ends : ends || command.definition->get_option_no_throw("from") != nullptr;
}

std::string parameterList(const Command& command) {
    std::string names;
    for (const OptionEntry& entry : optionTable())
        if (!entry.parameter.empty() && takes(command, entry)) names += (names.empty() ? "" : ", ") + std::string(entry.parameter);
    return names;
}

struct PageRoute {
    const Command* command;
    std::string picture;  // "png" or "svg", empty for JSON
};

std::optional<PageRoute> routeOf(std::string_view path, const std::vector<Command>& commands) {
    constexpr std::string_view kPrefix = "/api/";
    if (!path.starts_with(kPrefix)) return std::nullopt;
    std::string_view name = path.substr(kPrefix.size());
    std::string_view picture;
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        picture = name.substr(dot + 1);
        name = name.substr(0, dot);
        if (picture != "png" && picture != "svg") return std::nullopt;
    }
    for (const Command& command : commands)
        if (command.answer && command.definition->get_name() == name) return PageRoute{&command, std::string(picture)};
    return std::nullopt;
}

// A flag's value: true, 1 or nothing; false or 0.
bool flagValue(const OptionEntry& entry, const std::string& value) {
    if (value.empty() || value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    throw UsageError(std::string(entry.label) + " \"" + visibleText(value) + "\": give true or false");
}

void setParameter(CommandRequest& request, const OptionEntry& entry, const std::string& value) {
    if (entry.kind == OptionKind::flag) {
        entry.flag(request) = flagValue(entry, value);
        return;
    }
    // An empty value would read as the option left out.
    if (value.empty()) throw UsageError(std::string(entry.label) + ": the value is empty; give one or leave it out");
    if (entry.kind == OptionKind::list) {
        entry.list(request).push_back(value);
    } else {
        entry.text(request) = value;
    }
}

// The typed request of the parameters, each taken whole as the value of the
// option it names; a UsageError in the page's words for one the command
// does not take.
CommandRequest pageRequest(const PageRoute& route, const Parameters& parameters) {
    CommandRequest request;
    std::optional<std::string> from;
    std::optional<std::string> to;
    for (const auto& [name, value] : parameters) {
        const OptionEntry* entry = parameterEntry(name);
        if (entry == nullptr || !takes(*route.command, *entry))
            throw UsageError("unknown parameter \"" + name + "\": the parameters are " + parameterList(*route.command));
        if (entry->kind == OptionKind::location) {
            (entry->name == "to" ? to : from) = value;
        } else {
            setParameter(request, *entry, value);
        }
    }
    // As the command line has it: "--band is required: give --band LIST".
    for (const CLI::Option* option : route.command->definition->get_options()) {
        if (!option->get_required() || option->get_positional()) continue;
        const auto entry = std::find_if(optionTable().begin(), optionTable().end(),
                                        [&](const OptionEntry& e) { return e.name == option->get_name(); });
        const bool given = entry != optionTable().end() && !entry->parameter.empty() &&
                           std::any_of(parameters.begin(), parameters.end(),
                                       [&](const auto& p) { return p.first == entry->parameter; });
        if (!given)
            throw UsageError(option->get_name() + " is required: give " + option->get_name() + " " + option->get_type_name());
    }
    if (route.command->definition->get_option_no_throw("ends") == nullptr) {
        request.from = from;
    } else if (to) {
        // FROM alone is not taken for TO: the command says what is missing.
        if (from) request.ends.push_back(*from);
        request.ends.push_back(*to);
    }
    request.pictureType = route.picture;
    if (route.picture.empty()) request.options.format = "json";
    request.mostPictureSize = kMostPagePicture;
    request.mostMapValues = kMostPageMapValues;
    return request;
}

// The page's pictures: a map kept by its resolved request, and every
// picture drawn only when the gate has room for it.
class PageDrawing : public PictureDrawing {
public:
    PageDrawing(PictureCache* maps, DrawingGate* gate) : maps_(maps), gate_(gate) {}

    std::string draw(const std::string& key, std::size_t weight, const std::function<std::string()>& render) override {
        if (key.empty() || maps_ == nullptr) return gated(weight, render);
        return *maps_->findOrDraw(key, [&]() -> std::optional<std::string> { return gated(weight, render); });
    }
    bool busy() const { return busy_; }

private:
    std::string gated(std::size_t pixels, const std::function<std::string()>& render) {
        if (gate_ == nullptr) return render();
        if (!gate_->enter(pixels)) {
            busy_ = true;
            throw std::runtime_error("too many pictures are being drawn: ask again in a moment");
        }
        struct Leave {
            DrawingGate* gate;
            std::size_t pixels;
            ~Leave() { gate->leave(pixels); }
        } leave{gate_, pixels};
        return render();
    }

    PictureCache* maps_;
    DrawingGate* gate_;
    bool busy_ = false;
};

// Refused before anything else: text that is not UTF-8 or holds a NUL, and
// a parameter given twice.
std::optional<server::ApiReply> refusedText(const server::ApiRequest& request) {
    if (const std::optional<std::string> problem = badText(request)) return errorReply(400, *problem);
    if (const std::optional<std::string> problem = repeatedParameter(request.parameters))
        return errorReply(400, *problem);
    return std::nullopt;
}

server::ApiReply commandReply(const PageQuestion& question, const PageApiSetting& setting) {
    const PageRoute route{question.command, question.picture};
    CommandRequest request = question.request;
    PageDrawing drawing(setting.maps, setting.drawing);
    request.drawing = &drawing;
    CommandContext context = *setting.state();
    readClockOnce(context);
    std::ostringstream warnings;
    const CommandResult result = answerCommand(route.command->answer, request, context, warnings);
    if (drawing.busy()) return errorReply(503, "too many pictures are being drawn: ask again in a moment");
    if (const auto* refusal = std::get_if<CommandRefusal>(&result))
        return errorReply(refusal->status == kExitUsage ? 400 : 500, inPageWords(refusal->message));
    const CommandAnswer& answer = std::get<CommandAnswer>(result);
    if (route.picture.empty()) return jsonReply(200, answer.text);
    return {200, pictureType(route.picture), answer.pictures.empty() ? "" : answer.pictures.front()};
}

// A place in the picture: a number of pixels from its left or top edge.
double pictureCoordinate(const std::string& name, const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw badArgument(name, text, "give the place in the picture in pixels from its edge");
    return value;
}

// /api/map/point?x=X&y=Y with the map's from, projection and size: the
// point of the Earth under that place of the map picture, found through the
// frame the picture is drawn in, so that a click lands where it points.
server::ApiReply mapPointReply(const server::ApiRequest& request, const PageApiSetting& setting) {
    std::map<std::string, std::string> given;
    for (const auto& [name, value] : request.parameters) {
        if (name != "x" && name != "y" && name != "from" && name != "projection" && name != "size")
            return errorReply(400, "unknown parameter \"" + name +
                                       "\": /api/map/point takes x, y, from, projection and size");
        given.emplace(name, value);
    }
    if (given.count("x") == 0 || given.count("y") == 0)
        return errorReply(400, "x and y are missing: give the place in the picture");
    const Stations& stations = setting.state()->stations;
    const Site from =
        given.count("from") != 0 ? parseLocation("From", given["from"], stations, setting.state()->countries.get()).site : homeSite(stations.home);
    CommandRequest picture;
    picture.pictureType = "png";
    picture.options.plotSize = given["size"];
    picture.mostPictureSize = kMostPagePicture;
    MapPicture map{};
    map.from = from;
    map.projection = resolveProjection(given["projection"]);
    const std::optional<GeoPoint> point = mapFrame(map, resolveRequestPicture(picture)->size)
                                              .earthAt(pictureCoordinate("x", given["x"]), pictureCoordinate("y", given["y"]));
    if (!point) return errorReply(404, "no point of the Earth there: the place is off the map");
    return jsonReply(200, pointJson(point->latitude, wrappedLongitude(point->longitude)));
}

// The state that requests answer from, replaced whole by a reload.
class PageState {
public:
    explicit PageState(std::shared_ptr<const CommandContext> state) : state_(std::move(state)) {}
    std::shared_ptr<const CommandContext> current() const {
        const std::lock_guard guard(lock_);
        return state_;
    }
    void replace(std::shared_ptr<const CommandContext> state) {
        const std::lock_guard guard(lock_);
        state_ = std::move(state);
    }

private:
    mutable std::mutex lock_;
    std::shared_ptr<const CommandContext> state_;
};

int runServe(const std::string& listen, const CommandContext& context, const std::vector<Command>& commands,
             std::ostream& err) {
    server::ListenAddress address;
    if (!listen.empty()) {
        try {
            address = server::parseListenAddress(listen);
        } catch (const std::invalid_argument& problem) {
            throw badArgument("--listen", listen, std::string(problem.what()) + "; give HOST:PORT or PORT");
        }
    }
    PageState state(loadPageState(context, err));
    PictureCache maps;
    DrawingGate drawing(kPagePixelBudget, kMostWaitingPictures);
    const PageApiSetting setting{&commands, [&state] { return state.current(); }, &maps, &drawing};
    platform::installRequestHandlers();
    platform::ignoreBrokenPipes();
    server::PageServer page([&setting](const server::ApiRequest& request) { return answerPageApi(request, setting); });
    if (!server::isLoopbackHost(address.host))
        err << "tarvelo: warning: " << address.host
            << " is not a loopback address: anyone who can reach it can use the page\n";
    try {
        page.start(address);
    } catch (const server::ListenError& error) {
        err << "tarvelo: " << error.what() << '\n';
        return 1;
    }
    err << "tarvelo: serving on " << page.url() << '\n' << std::flush;
    // SIGHUP reads the configuration and its solar files again, all of them
    // before any request sees them; one that is wrong leaves the state as it was.
    page.waitForStopRequest([&] {
        try {
            state.replace(loadPageState(context, err));
        } catch (const std::exception& error) {
            reportLine(err, "tarvelo", std::string("warning: not reloaded: ") + error.what());
        }
        err << std::flush;
    });
    page.stopWithin(kStopGrace);
    return 0;
}

}  // namespace

bool DrawingGate::enter(std::size_t pixels) {
    std::unique_lock guard(lock_);
    if (drawing_ == 0 || drawing_ + pixels <= mostPixels_) {
        drawing_ += pixels;
        return true;
    }
    if (waiting_ >= mostWaiting_) return false;
    ++waiting_;
    left_.wait(guard, [&] { return drawing_ == 0 || drawing_ + pixels <= mostPixels_; });
    --waiting_;
    drawing_ += pixels;
    return true;
}

void DrawingGate::leave(std::size_t pixels) {
    {
        const std::lock_guard guard(lock_);
        drawing_ -= pixels;
    }
    left_.notify_all();
}

std::variant<PageQuestion, server::ApiReply> readPageQuestion(const server::ApiRequest& request,
                                                             const std::vector<Command>& commands) {
    if (std::optional<server::ApiReply> refusal = refusedText(request)) return std::move(*refusal);
    const std::optional<PageRoute> route = routeOf(request.path, commands);
    if (!route) return errorReply(404, "no such address: " + visibleText(request.path));
    try {
        return PageQuestion{route->command, pageRequest(*route, request.parameters), route->picture};
    } catch (const UsageError& error) {
        return errorReply(400, inPageWords(error.what()));
    }
}

// What the commands take when no solar activity is given: the
// configuration's, for this month; none when one must be given.
std::optional<SolarActivity> defaultSolar(const PageApiSetting& setting) {
    CommandContext context = *setting.state();
    readClockOnce(context);
    std::ostringstream warnings;
    try {
        const SolarChoice choice = resolveSolarChoice(CommonOptions{}, context, warnings);
        return solarActivityIn(choice, {static_cast<int>(context.today().month)}, std::nullopt, context, warnings)
            .front();
    } catch (const UsageError&) {
        return std::nullopt;
    }
}

server::ApiReply answerPageApi(const server::ApiRequest& request, const PageApiSetting& setting) {
    const bool ownRoute = request.path == "/api/map/point" || request.path == "/api/stations" || request.path == "/api/solar";
    if (ownRoute) {
        if (std::optional<server::ApiReply> refusal = refusedText(request)) return std::move(*refusal);
    }
    if (request.path == "/api/map/point") {
        try {
            return mapPointReply(request, setting);
        } catch (const UsageError& error) {
            return errorReply(400, inPageWords(error.what()));
        }
    }
    if (request.path != "/api/map/point" && ownRoute && !request.parameters.empty())
        return errorReply(400, "unknown parameter \"" + request.parameters.front().first + "\": " + request.path +
                                   " takes none");
    if (request.path == "/api/stations") return jsonReply(200, stationsJson(setting.state()->stations));
    if (request.path == "/api/solar") return jsonReply(200, solarDefaultJson(defaultSolar(setting)));
    std::variant<PageQuestion, server::ApiReply> question = readPageQuestion(request, *setting.commands);
    if (auto* refusal = std::get_if<server::ApiReply>(&question)) return std::move(*refusal);
    return commandReply(std::get<PageQuestion>(question), setting);
}

std::shared_ptr<const CommandContext> loadPageState(const CommandContext& started, std::ostream& notes) {
    auto state = std::make_shared<CommandContext>(started);
    readConfiguration(*state);
    if (!state->solarFiles.empty()) state->solarTables = configuredSolarTables(*state);
    state->countries = countryPlaces(*state, notes);
    state->outputs = nullptr;  // a request names no file
    return state;
}

Command addServeCommand(CLI::App& program, const CommandContext& context, const std::vector<Command>& commands) {
    auto listen = std::make_shared<std::string>();
    CLI::App* command =
        &addCommand(program, "serve", "Serve a web page of the map, the paths and the bands.");
    command->footer(kServeFooter);
    command->add_option("--listen", *listen, "serve on HOST:PORT or PORT, 0 for any (default 127.0.0.1:8731)")
        ->type_name("HOST:PORT");
    // The server reads the configuration itself, at its start and on each reload.
    return Command{command,
                   [listen, &context, &commands](std::ostream&, std::ostream& err) {
                       return runServe(*listen, context, commands, err);
                   },
                   [] { return false; }};
}

}  // namespace tarvelo
