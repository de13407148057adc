// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/picture_format.hpp"

#include "app/inputs/text_checks.hpp"

namespace tarvelo {

std::optional<PictureFormat> pictureFormatOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    const std::string_view extension = fileName.substr(dot + 1);
    if (equalsIgnoringCase(extension, "png")) return PictureFormat::png;
    if (equalsIgnoringCase(extension, "svg")) return PictureFormat::svg;
    if (equalsIgnoringCase(extension, "pdf")) return PictureFormat::pdf;
    if (equalsIgnoringCase(extension, "gif")) return PictureFormat::gif;
    if (equalsIgnoringCase(extension, "tif") || equalsIgnoringCase(extension, "tiff")) return PictureFormat::tif;
    if (equalsIgnoringCase(extension, "kml")) return PictureFormat::kml;
    if (equalsIgnoringCase(extension, "kmz")) return PictureFormat::kmz;
    return std::nullopt;
}

}  // namespace tarvelo
