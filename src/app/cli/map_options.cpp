// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/map_options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/cli/progress_bar.hpp"
#include "app/geo/geotiff_file.hpp"
#include "app/pictures/map_kml.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

constexpr int kMostThreads = 1024;

std::vector<int> resolveHours(const std::string& text, const CommandContext& context) {
    if (text.empty() || text == "now") return {context.clock().hour};
    if (text == "all") return everyHourLabel();
    const std::optional<int> hour = wholeNumber(text);
    if (!hour || *hour >= kHoursPerDay) throw badArgument("--hour", text, "the hour must be 0 to 23 (UTC), now or all");
    return {*hour};
}

std::string stepList() {
    std::string list;
    for (std::size_t index = 0; index < std::size(kMapGridSteps); ++index) {
        const bool last = index + 1 == std::size(kMapGridSteps);
        list += (index == 0 ? "" : last ? " or " : ", ") + shortestDecimal(kMapGridSteps[index]);
    }
    return list;
}

float resolveStep(const std::string& text) {
    constexpr float kDefaultStep = 2.0f;
    if (text.empty()) return kDefaultStep;
    const std::optional<float> step = readNumber(text);
    if (!step || !mapGrid(*step)) throw badArgument("--step", text, "the step must be " + stepList() + " degrees");
    return *step;
}

int resolveThreads(const std::string& text) {
    if (text.empty()) return everyCore();
    const std::optional<int> threads = wholeNumber(text);
    if (!threads || *threads < 1 || *threads > kMostThreads) {
        throw badArgument("--threads", text, "the number of threads must be 1 to " + std::to_string(kMostThreads));
    }
    return *threads;
}

// The lower edges of the bands, by default; rising, each once.
std::vector<float> resolveLevels(const MapArguments& arguments, OutputFormat format) {
    if (arguments.levels.empty()) {
        std::vector<float> edges;
        for (const AmateurBand& band : kAmateurBands) edges.push_back(band.lowerEdgeMhz);
        return edges;
    }
    if (format != OutputFormat::geojson) {
        throw badArgument("--levels", arguments.levels, "the levels are GeoJSON's lines; give --format geojson");
    }
    if (!arguments.band.empty()) {
        throw badArgument("--levels", arguments.levels, "--band gives the band's areas instead; give one of them");
    }
    std::vector<float> levels;
    for (const std::string_view item : splitAt(arguments.levels, ',')) {
        const std::optional<float> level = readNumber(item);
        if (!level || !(*level > 0.0f) || !std::isfinite(*level)) {
            throw badArgument("--levels", arguments.levels, "give MHz above 0 separated by commas: 5,10,15");
        }
        levels.push_back(*level);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

// "all" is every destination of the menu.
std::vector<Site> resolveMarks(const std::vector<std::string>& marks, const CommandContext& context) {
    const Stations& stations = context.stations;
    std::vector<Site> sites;
    for (const std::string& mark : marks) {
        if (mark == "all") {
            const std::vector<Site> destinations = destinationSites(stations);
            sites.insert(sites.end(), destinations.begin(), destinations.end());
        } else {
            sites.push_back(resolvePlace("--mark", mark, context).site);
        }
    }
    return sites;
}

}  // namespace

MapProjection resolveProjection(const std::string& text) {
    if (text.empty() || text == "azimuthal") return MapProjection::azimuthal;
    if (text == "world") return MapProjection::world;
    throw badArgument("--projection", text, "the projection must be azimuthal or world");
}

void addMapOptions(CLI::App& command, MapArguments& arguments) {
    addTableOption(command, "--hour", arguments.hour);
    addTableOption(command, "--band", arguments.band);
    addTableOption(command, "--projection", arguments.projection);
    addTableOption(command, "--step", arguments.step);
    addTableOption(command, "--mark", arguments.marks);
    addTableFlag(command, "--grid-squares", arguments.gridSquares);
    addTableOption(command, "--threads", arguments.threads);
    addTableFlag(command, "--bare", arguments.bare);
    addTableOption(command, "--levels", arguments.levels);
    addQuietOption(command, arguments.quiet);
}

MapRequest resolveMapRequest(const MapArguments& arguments, PathDate date, const CommonOptions& options,
                             const CommandContext& context, OutputFormat format) {
    std::optional<AmateurBand> band;
    if (!arguments.band.empty()) band = namedBand("--band", arguments.band, arguments.band);
    const float step = resolveStep(arguments.step);
    const WorldMapCase grid{date,
                            resolveYear(options, context),
                            resolveHours(arguments.hour, context),
                            band,
                            format == OutputFormat::text ? kTextMapStepDegrees : step,
                            resolveThreads(arguments.threads),
                            resolvePathWays(options).front(),
                            nullptr,
                            resolveLevels(arguments, format)};
    return MapRequest{grid, step, resolveProjection(arguments.projection),
                      resolveMarks(arguments.marks, context), arguments.gridSquares};
}

namespace {

void resolveBareFiles(const MapArguments& arguments, const MapRequest& request, std::optional<PictureRequest>& picture) {
    if (!arguments.bare) return;
    if (!picture || picture->format != PictureFormat::png) {
        throw UsageError("--bare: a bare map is a PNG; give --plot FILE.png with it");
    }
    if (request.grid.hours.size() != 1) {
        throw UsageError("--bare: a bare map shows one hour; give --hour H with it");
    }
    if (request.projection != MapProjection::world && !arguments.projection.empty()) {
        throw badArgument("--projection", arguments.projection, "a bare map is the world projection");
    }
    picture->bare = true;
    picture->besideFiles = {worldFilePath(picture->path)};
}

}  // namespace

void resolveMapPictureFiles(const MapArguments& arguments, const MapRequest& request, const std::string& outputFile,
                            std::optional<PictureRequest>& picture) {
    if (picture && picture->format == PictureFormat::kml) {
        picture->besideFiles = kmlPicturePaths(picture->path, request.grid.hours);
    }
    resolveBareFiles(arguments, request, picture);
    if (picture) checkBesideFiles(*picture, outputFile);
}

MapPicture mapPicture(const Site& from, const SolarActivity& solar, const MapRequest& request) {
    const WorldMapCase& grid = request.grid;
    return MapPicture{from, grid.date, grid.sunYear, solar, grid.hours, grid.band,
                      request.projection, request.marks, request.gridSquares, grid.threads, grid.way, grid.progress};
}

namespace {

// On the grid of --step: the view's own unless the text's cells took its
// place. That grid is not counted by the progress bar, which counts the
// view's.
std::string geoTiffAtStep(const PlanningView& view, const MapRequest& request) {
    if (view.map->grid.stepDegrees == request.stepDegrees) return geoTiffOf(*view.map);
    WorldMapCase atStep = request.grid;
    atStep.stepDegrees = request.stepDegrees;
    atStep.progress = nullptr;
    return geoTiffOf(computeWorldMap(view.transmitter, view.map->solar, atStep));
}

}  // namespace

std::string mapGeoTiff(const PictureRequest& picture, const PlanningView& view, const MapRequest& request) {
    try {
        return geoTiffAtStep(view, request);
    } catch (const std::runtime_error& error) {
        throw SystemRefusal(picture.path + ": " + error.what());
    }
}

}  // namespace tarvelo
