// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is drawn over a map's raster: the land, the day and night line, the
// range rings, the bearing lines, the Maidenhead fields, the marked places
// and the transmitter.

#include <vector>

#include "app/pictures/drawing.hpp"
#include "app/pictures/map_frame.hpp"
#include "dialogue/case_record.hpp"
#include "geometry/solar_position.hpp"

namespace tarvelo {

// A small map of a sheet keeps its lines and marks but drops their words.
struct OverlayDetail {
    bool gridSquares;
    bool labelled;
};

struct OverlayPlaces {
    const Site& from;
    const std::vector<Site>& marks;
};

// Where the places' labels may go: inside the page and clear of the key, of
// every mark and of every text drawn before them (noted on the page's cairo
// context), the transmitter's first.
struct LabelRoom {
    double width = 0.0;
    double height = 0.0;
    TextBox key{};
};

// The number of the places' labels left out for want of room.
int drawOverlay(const Pen& pen, const MapFrame& frame, OverlayPlaces places, const UtcInstant& sun,
                OverlayDetail detail, const LabelRoom& room = {});

}  // namespace tarvelo
