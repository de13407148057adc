// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/serve_command.hpp"

#include <CLI/CLI.hpp>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/cli/map_options.hpp"
#include "app/formats/page_json.hpp"
#include "app/inputs/location.hpp"
#include "app/pictures/map_picture.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/server/listen_address.hpp"
#include "platform/signals.hpp"

namespace tarvelo {
namespace {

constexpr std::string_view kJsonType = "application/json; charset=utf-8";

constexpr const char* kServeFooter =
    "The page shows the MUF from the home station hour by hour: a path's chart\n"
    "and band table, and every destination's MUF, for the date and the solar\n"
    "activity chosen. It is served from the program itself and needs no network.\n"
    "Anyone who can reach HOST can use it: keep it on 127.0.0.1, the default,\n"
    "unless the network is trusted. SIGINT (Ctrl-C) or SIGTERM stops it.\n"
    "\n"
    "Examples:\n"
    "  tarvelo serve\n"
    "  tarvelo serve --listen 127.0.0.1:9000\n"
    "  tarvelo serve --listen 0 --config club.toml";

// The commands that the API answers, by the name of their address.
constexpr std::array<std::string_view, 6> kApiCommands = {"path", "bands", "sheet", "month", "year", "map"};

// The parameters that stand for the commands' options of the same name;
// those that write files (-o, --plot, --to-file, --print) are not among
// them, as a request names no file.
struct Parameter {
    std::string_view name;
    bool flag;  // an option without a value: true or false
};
constexpr Parameter kParameters[] = {
    {"date", false}, {"ssn", false},  {"sfi", false}, {"flag", false}, {"fot", true},   {"tz", false},
    {"size", false}, {"month", false}, {"day", false}, {"bands", false}, {"hour", false}, {"band", false},
    {"projection", false}, {"step", false}, {"mark", false}, {"grid_squares", true}, {"long_path", true},
};

struct Route {
    std::string_view command;
    std::string_view picture;  // "png" or "svg", empty for JSON
};

std::optional<Route> routeOf(std::string_view path) {
    constexpr std::string_view kPrefix = "/api/";
    if (!path.starts_with(kPrefix)) return std::nullopt;
    std::string_view name = path.substr(kPrefix.size());
    std::string_view picture;
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        picture = name.substr(dot + 1);
        name = name.substr(0, dot);
        if (picture != "png" && picture != "svg") return std::nullopt;
    }
    for (std::string_view command : kApiCommands)
        if (command == name) return Route{command, picture};
    return std::nullopt;
}

server::ApiReply jsonReply(int status, std::string body) { return {status, std::string(kJsonType), std::move(body)}; }

server::ApiReply errorReply(int status, std::string_view message) { return jsonReply(status, errorJson(message)); }

std::string parameterList() {
    std::string names = "from, to";
    for (const Parameter& parameter : kParameters) names += ", " + std::string(parameter.name);
    return names;
}

// grid_squares is --grid-squares: a query parameter's name has no dash.
std::string optionName(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

const Parameter* parameterNamed(std::string_view name) {
    for (const Parameter& parameter : kParameters)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

// The command line's message without the program's name before it:
// "tarvelo: MESSAGE" or "tarvelo COMMAND: MESSAGE", warnings passed over.
std::string messageOf(const std::string& err) {
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line) && line.starts_with("tarvelo: warning: ")) {
    }
    const std::size_t colon = line.find(": ");
    if (line.starts_with("tarvelo") && colon != std::string::npos &&
        std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), ' ') <= 1)
        line.erase(0, colon + 2);
    return line;
}

std::string pictureType(std::string_view extension) {
    return extension == "png" ? "image/png" : "image/svg+xml; charset=utf-8";
}

std::optional<std::string> takeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    std::remove(path.c_str());
    return bytes;
}

// Each picture its own file, however many requests draw at once.
std::string picturePath(const std::string& folder, std::string_view extension) {
    static std::atomic<unsigned long> drawn{0};
    return folder + "/" + std::to_string(++drawn) + "." + std::string(extension);
}

// The command line that asks what the request asks, or the message that
// refuses a parameter no command line has.
struct Translation {
    std::vector<std::string> arguments;
    std::string refusal;
};

Translation commandLineOf(const Route& route, const server::ApiRequest& request, const PageApiSetting& setting,
                          const std::string& picture) {
    Translation result{{"tarvelo", std::string(route.command)}, ""};
    if (!setting.configurationFile.empty()) result.arguments.push_back("--config=" + setting.configurationFile);
    std::vector<std::string> from;
    std::vector<std::string> to;
    for (const auto& [name, value] : request.parameters) {
        if (name == "from") {
            from.push_back(value);
            continue;
        }
        if (name == "to") {
            to.push_back(value);
            continue;
        }
        const Parameter* parameter = parameterNamed(name);
        if (parameter == nullptr) {
            result.refusal = "unknown parameter \"" + name + "\": the parameters are " + parameterList();
            return result;
        }
        const std::string option = "--" + optionName(name);
        if (!parameter->flag) {
            result.arguments.push_back(option + "=" + value);
        } else if (value == "true" || value == "1" || value.empty()) {
            result.arguments.push_back(option);
        } else if (value != "false" && value != "0") {
            result.refusal = name + " \"" + value + "\": give true or false";
            return result;
        }
    }
    result.arguments.push_back(picture.empty() ? "--format=json" : "--plot=" + picture);
    // FROM alone would be read as TO; the command then says what is missing.
    if (route.command != "sheet" && to.empty()) from.clear();
    result.arguments.push_back("--");
    result.arguments.insert(result.arguments.end(), from.begin(), from.end());
    result.arguments.insert(result.arguments.end(), to.begin(), to.end());
    return result;
}

server::ApiReply drawRoute(const Route& route, const server::ApiRequest& request, const PageApiSetting& setting) {
    const std::string picture = route.picture.empty() ? "" : picturePath(setting.pictureFolder, route.picture);
    const Translation translation = commandLineOf(route, request, setting, picture);
    if (!translation.refusal.empty()) return errorReply(400, translation.refusal);
    std::ostringstream out;
    std::ostringstream err;
    const int status = setting.run(translation.arguments, out, err);
    if (status != 0) {
        if (!picture.empty()) std::remove(picture.c_str());
        return errorReply(status == kExitUsage ? 400 : 500, messageOf(err.str()));
    }
    if (picture.empty()) return jsonReply(200, out.str());
    std::optional<std::string> bytes = takeFile(picture);
    if (!bytes) return errorReply(500, "the picture could not be read back");
    return {200, pictureType(route.picture), std::move(*bytes)};
}

// A map picture is kept when its question names its date and hour: one
// left to the clock would be another picture in an hour's time.
std::optional<std::string> mapCacheKey(const Route& route, const server::ApiRequest& request,
                                       const PageApiSetting& setting) {
    if (setting.maps == nullptr || route.command != "map" || route.picture.empty()) return std::nullopt;
    bool date = false;
    bool hour = false;
    std::string key = request.path;
    for (const auto& [name, value] : request.parameters) {
        date = date || name == "date";
        hour = hour || name == "hour";
        key += "\n" + name + "=" + value;
    }
    if (!date || !hour) return std::nullopt;
    return key;
}

server::ApiReply runRoute(const Route& route, const server::ApiRequest& request, const PageApiSetting& setting) {
    const std::optional<std::string> cacheKey = mapCacheKey(route, request, setting);
    if (!cacheKey) return drawRoute(route, request, setting);
    server::ApiReply refusal;
    std::optional<std::string> picture = setting.maps->findOrDraw(*cacheKey, [&]() -> std::optional<std::string> {
        server::ApiReply reply = drawRoute(route, request, setting);
        if (reply.status == 200) return std::move(reply.body);
        refusal = std::move(reply);
        return std::nullopt;
    });
    if (!picture) return refusal;
    return {200, pictureType(route.picture), std::move(*picture)};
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
        if (!given.emplace(name, value).second) return errorReply(400, name + " is given more than once: give it once");
    }
    if (given.count("x") == 0 || given.count("y") == 0)
        return errorReply(400, "x and y are missing: give the place in the picture");
    const Stations stations = setting.stations();
    const Site from =
        given.count("from") != 0 ? parseLocation("FROM", given["from"], stations).site : homeSite(stations.home);
    const std::optional<PictureRequest> picture =
        resolvePicture(setting.pictureFolder + "/map.png", given["size"], "");
    const PictureSize size = picture ? picture->size : PictureSize{};
    MapPicture map{};
    map.from = from;
    map.projection = resolveProjection(given["projection"]);
    const std::optional<GeoPoint> point =
        mapFrame(map, size).earthAt(pictureCoordinate("x", given["x"]), pictureCoordinate("y", given["y"]));
    if (!point) return errorReply(404, "no point of the Earth there: the place is off the map");
    return jsonReply(200, pointJson(point->latitude, wrappedLongitude(point->longitude)));
}

// A folder of the program's own for the pictures while they are drawn,
// removed with everything in it at the end.
class PictureFolder {
public:
    PictureFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tarvelo-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder for the pictures");
        path_ = pattern;
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int runServe(const std::string& listen, const CommandContext& context, const CommandLineRunner& run,
             std::ostream& err) {
    server::ListenAddress address;
    if (!listen.empty()) {
        try {
            address = server::parseListenAddress(listen);
        } catch (const std::invalid_argument& problem) {
            throw badArgument("--listen", listen, std::string(problem.what()) + "; give HOST:PORT or PORT");
        }
    }
    const PictureFolder pictures;
    PictureCache maps;
    const PageApiSetting setting{run, [&context] { return context.stations; }, context.configurationFile,
                                 pictures.path(), &maps};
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
    page.waitForStopRequest();
    page.stop();
    return 0;
}

}  // namespace

server::ApiReply answerPageApi(const server::ApiRequest& request, const PageApiSetting& setting) {
    if (request.path == "/api/map/point") {
        try {
            return mapPointReply(request, setting);
        } catch (const UsageError& error) {
            return errorReply(400, error.what());
        }
    }
    if (request.path == "/api/stations") {
        if (!request.parameters.empty())
            return errorReply(400, "unknown parameter \"" + request.parameters.front().first +
                                       "\": /api/stations takes none");
        return jsonReply(200, stationsJson(setting.stations()));
    }
    const std::optional<Route> route = routeOf(request.path);
    if (!route) return errorReply(404, "no such address: " + request.path);
    return runRoute(*route, request, setting);
}

Command addServeCommand(CLI::App& program, const CommandContext& context, CommandLineRunner run) {
    auto listen = std::make_shared<std::string>();
    CLI::App* command =
        &addCommand(program, "serve", "Serve a web page of the map, the paths and the bands.");
    command->footer(kServeFooter);
    command->add_option("--listen", *listen, "serve on HOST:PORT or PORT, 0 for any (default 127.0.0.1:8731)")
        ->type_name("HOST:PORT");
    return Command{command, [listen, &context, run = std::move(run)](std::ostream&, std::ostream& err) {
                       return runServe(*listen, context, run, err);
                   }};
}

}  // namespace tarvelo
