// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every picture is made of, whatever it shows: its file format, its
// size and its colours.

#include <optional>
#include <string_view>

namespace tarvelo {

// tif is the map's grid for geographic programs rather than a drawing, and
// kml and kmz its bare pictures for globes.
enum class PictureFormat { png, svg, pdf, gif, tif, kml, kmz };

// The format named by a file's extension, in either case, or nullopt.
std::optional<PictureFormat> pictureFormatOf(std::string_view fileName);

// Pixels for PNG and GIF; points for SVG and PDF, so that every format shows the
// same picture.
struct PictureSize {
    int width = 1200;
    int height = 700;
};

// The colours that matter to a reader of the picture (and to its tests).
struct Colour {
    double red;
    double green;
    double blue;
};
inline constexpr Colour kBackgroundColour{1.0, 1.0, 1.0};
inline constexpr Colour kMufColour{0.0, 0.3, 0.8};

}  // namespace tarvelo
