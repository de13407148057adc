// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map view's own options: the hours, the band, the grid's step, the
// threads, and what its picture adds (projection, marked places, grid
// squares).

#include <string>
#include <vector>

#include "app/cli/command.hpp"
#include "app/pictures/map_picture.hpp"
#include "app/views/planning_view.hpp"
#include "app/views/world_map.hpp"

namespace tarvelo {

struct MapArguments {
    std::string hour;
    std::string band;
    std::string projection;
    std::string step;
    std::vector<std::string> marks;
    bool gridSquares = false;
    std::string threads;
    bool bare = false;
    bool quiet = false;
    std::string levels;
};

void addMapOptions(CLI::App& command, MapArguments& arguments);

// The map's grid and hours, and what only its picture shows.
struct MapRequest {
    WorldMapCase grid;
    float stepDegrees;  // --step's, which the GeoTIFF takes whatever the text's cells
    MapProjection projection;
    std::vector<Site> marks;
    bool gridSquares;
};

// Each value checked, so that a bad one stops the command before any work,
// for the view's date. The text's map has cells of its own size, whatever
// the step.
MapRequest resolveMapRequest(const MapArguments& arguments, PathDate date, const CommonOptions& options,
                             const CommandContext& context, OutputFormat format);

// --bare, checked against the picture asked for: a bare map is one hour's
// world map as a PNG, and its world file goes beside it. A KML's pictures
// go beside it too.
void resolveMapPictureFiles(const MapArguments& arguments, const MapRequest& request, const std::string& outputFile,
                            std::optional<PictureRequest>& picture);

MapPicture mapPicture(const Site& from, const SolarActivity& solar, const MapRequest& request);

// The map's GeoTIFF, from the view's map or at --step. Raises a
// SystemRefusal that names the file when it cannot be made.
std::string mapGeoTiff(const PictureRequest& picture, const PlanningView& view, const MapRequest& request);

// --projection: azimuthal (also when empty) or world.
MapProjection resolveProjection(const std::string& text);

}  // namespace tarvelo
