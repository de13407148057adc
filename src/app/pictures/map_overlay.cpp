// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/map_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "app/views/view_text.hpp"
#include "geometry/land_outline.hpp"

namespace tarvelo {

namespace {

constexpr double kRingKilometres = 5000.0;
constexpr int kBearingStepDegrees = 30;
constexpr int kFieldsPerSide = 18;
constexpr double kFieldWidthDegrees = 20.0;
constexpr double kFieldHeightDegrees = 10.0;
constexpr Colour kWhite{1.0, 1.0, 1.0};
constexpr Colour kLandColour{0.05, 0.05, 0.05};

// A jump longer than this, in radii of the azimuthal map, is a line passing
// behind the antipode: it leaves the disc at one side of the rim and comes
// back at another.
constexpr double kAntipodeJump = 0.5;

double radiusOf(const MapFrame& frame) { return frame.width / 2.0; }

MapFrame::PicturePoint centreOf(const MapFrame& frame) {
    return {frame.left + frame.width / 2.0, frame.top + frame.height / 2.0};
}

void moveOrLine(cairo_t* cr, MapFrame::PicturePoint point, bool move) {
    if (move) {
        cairo_move_to(cr, point.x, point.y);
    } else {
        cairo_line_to(cr, point.x, point.y);
    }
}

// On the world map an edge whose ends are more than half a turn apart in
// longitude crosses the 180th meridian: it runs to one side of the map and
// on from the other.
void addWorldLine(cairo_t* cr, const MapFrame& frame, std::span<const GeoPoint> points) {
    for (std::size_t index = 0; index < points.size(); ++index) {
        const GeoPoint point{points[index].latitude, wrappedLongitude(points[index].longitude)};
        if (index > 0) {
            const GeoPoint previous{points[index - 1].latitude, wrappedLongitude(points[index - 1].longitude)};
            const double step = point.longitude - previous.longitude;
            if (std::abs(step) > 180.0) {
                const double edge = step < 0.0 ? 180.0 : -180.0;
                const double unwrapped = point.longitude + (step < 0.0 ? 360.0 : -360.0);
                const double share = (edge - previous.longitude) / (unwrapped - previous.longitude);
                const double latitude = previous.latitude + share * (point.latitude - previous.latitude);
                moveOrLine(cr, frame.pictureOf(MapPoint{edge / 180.0, latitude / 90.0}), false);
                moveOrLine(cr, frame.pictureOf(MapPoint{-edge / 180.0, latitude / 90.0}), true);
            }
        }
        moveOrLine(cr, frame.pictureOf(point), index == 0);
    }
}

void addAzimuthalLine(cairo_t* cr, const MapFrame& frame, std::span<const GeoPoint> points) {
    const double jump = kAntipodeJump * radiusOf(frame);
    MapFrame::PicturePoint previous{};
    for (std::size_t index = 0; index < points.size(); ++index) {
        const MapFrame::PicturePoint point = frame.pictureOf(points[index]);
        const bool broken = index > 0 && std::hypot(point.x - previous.x, point.y - previous.y) > jump;
        moveOrLine(cr, point, index == 0 || broken);
        previous = point;
    }
}

// A line on the Earth through the points, straight between them on the map.
void addGeoLine(cairo_t* cr, const MapFrame& frame, std::span<const GeoPoint> points) {
    if (frame.projection == MapProjection::world) {
        addWorldLine(cr, frame, points);
    } else {
        addAzimuthalLine(cr, frame, points);
    }
}

void stroke(const Pen& pen, const Colour& colour, double alpha, double width) {
    cairo_set_source_rgba(pen.cr, colour.red, colour.green, colour.blue, alpha);
    cairo_set_line_width(pen.cr, pen(width));
    cairo_stroke(pen.cr);
}

// The circle at an angular distance from a point, a degree of bearing at a time.
std::vector<GeoPoint> circleAround(GeoPoint centre, double angle) {
    std::vector<GeoPoint> points;
    for (int bearing = 0; bearing <= 360; ++bearing) points.push_back(destinationPoint(centre, bearing, angle));
    return points;
}

void clipToMap(cairo_t* cr, const MapFrame& frame) {
    if (frame.projection == MapProjection::azimuthal) {
        const MapFrame::PicturePoint centre = centreOf(frame);
        cairo_new_sub_path(cr);
        cairo_arc(cr, centre.x, centre.y, radiusOf(frame), 0.0, 2.0 * std::numbers::pi);
    } else {
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    }
    cairo_clip(cr);
}

void outlineMap(const Pen& pen, const MapFrame& frame) {
    if (frame.projection == MapProjection::azimuthal) {
        const MapFrame::PicturePoint centre = centreOf(frame);
        cairo_new_sub_path(pen.cr);
        cairo_arc(pen.cr, centre.x, centre.y, radiusOf(frame), 0.0, 2.0 * std::numbers::pi);
    } else {
        cairo_rectangle(pen.cr, frame.left, frame.top, frame.width, frame.height);
    }
    stroke(pen, kTextColour, 1.0, 1.0);
}

// Ring by ring and opaque: cairo strokes a short path of its own much faster
// than one long path that it must keep from painting twice where it crosses.
void drawLand(const Pen& pen, const MapFrame& frame) {
    cairo_save(pen.cr);
    cairo_set_antialias(pen.cr, CAIRO_ANTIALIAS_FAST);
    for (const LandRing& ring : landRings()) {
        addGeoLine(pen.cr, frame, ring);
        stroke(pen, kLandColour, 1.0, 0.8);
    }
    cairo_restore(pen.cr);
}

// The sun's horizon: the circle a quarter turn from the subsolar point.
void drawTerminator(const Pen& pen, const MapFrame& frame, const UtcInstant& sun) {
    const std::vector<GeoPoint> line = circleAround(subsolarPoint(sun), std::numbers::pi / 2.0);
    addGeoLine(pen.cr, frame, line);
    stroke(pen, kWhite, 0.9, 1.6);
}

// Field letters: longitude from A at 180 W, latitude from A at 90 S.
void drawFieldLines(const Pen& pen, const MapFrame& frame) {
    for (int field = 0; field < kFieldsPerSide; ++field) {
        std::vector<GeoPoint> meridian;
        const double longitude = -180.0 + kFieldWidthDegrees * field;
        for (int latitude = -90; latitude <= 90; ++latitude) meridian.push_back({double(latitude), longitude});
        addGeoLine(pen.cr, frame, meridian);
        if (field == 0) continue;
        std::vector<GeoPoint> parallel;
        const double latitude = -90.0 + kFieldHeightDegrees * field;
        for (int step = -360; step <= 360; ++step) parallel.push_back({latitude, step / 2.0});
        addGeoLine(pen.cr, frame, parallel);
    }
    stroke(pen, kWhite, 0.55, 0.7);
}

constexpr double kHaloWidth = 3.0;

// The box of a label with its halo, which reaches half the halo's width
// beyond the letters.
TextBox haloBox(const Pen& pen, const std::string& text, double x, double y, Align align) {
    TextBox box = textBox(pen.cr, text, x, y, align);
    const double halo = pen(kHaloWidth) / 2.0;
    return {box.text, box.left - halo, box.top - halo, box.right + halo, box.bottom + halo};
}

// A label readable on any colour of the map: dark letters in a light halo.
void haloText(const Pen& pen, const std::string& text, double x, double y, Align align) {
    cairo_font_extents_t font;
    cairo_font_extents(pen.cr, &font);
    const TextBox box = haloBox(pen, text, x, y, align);
    noteText(pen.cr, box);
    cairo_move_to(pen.cr, box.left + pen(kHaloWidth) / 2.0, y + font.ascent / 3.0);
    cairo_text_path(pen.cr, text.c_str());
    cairo_set_source_rgba(pen.cr, 1.0, 1.0, 1.0, 0.85);
    cairo_set_line_width(pen.cr, pen(kHaloWidth));
    cairo_set_line_join(pen.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(pen.cr);
    setColour(pen.cr, kTextColour);
    cairo_fill(pen.cr);
}

// Two letters at each field's middle, where the field is wide enough on the
// map to hold them.
void drawFieldLetters(const Pen& pen, const MapFrame& frame) {
    setFont(pen, 9.0);
    for (int column = 0; column < kFieldsPerSide; ++column) {
        for (int row = 0; row < kFieldsPerSide; ++row) {
            const GeoPoint middle{-90.0 + kFieldHeightDegrees * (row + 0.5),
                                  -180.0 + kFieldWidthDegrees * (column + 0.5)};
            const MapFrame::PicturePoint at = frame.pictureOf(middle);
            const double halfWidth = kFieldWidthDegrees / 2.0;
            const MapFrame::PicturePoint west =
                frame.pictureOf(GeoPoint{middle.latitude, middle.longitude - halfWidth});
            const MapFrame::PicturePoint east =
                frame.pictureOf(GeoPoint{middle.latitude, middle.longitude + halfWidth});
            if (std::hypot(east.x - west.x, east.y - west.y) < pen(20.0)) continue;
            const std::string letters{static_cast<char>('A' + column), static_cast<char>('A' + row)};
            haloText(pen, letters, at.x, at.y, Align::centre);
        }
    }
}

double ringAngle(int ring) { return ring * kRingKilometres / kKilometresPerRadian; }

int ringCount() {
    int rings = 0;
    while (ringAngle(rings + 1) < std::numbers::pi) ++rings;
    return rings;
}

void drawRangeRings(const Pen& pen, const MapFrame& frame) {
    for (int ring = 1; ring <= ringCount(); ++ring) {
        if (frame.projection == MapProjection::azimuthal) {
            const MapFrame::PicturePoint centre = centreOf(frame);
            cairo_new_sub_path(pen.cr);
            cairo_arc(pen.cr, centre.x, centre.y, radiusOf(frame) * ringAngle(ring) / std::numbers::pi, 0.0,
                      2.0 * std::numbers::pi);
        } else {
            addGeoLine(pen.cr, frame, circleAround(frame.centre, ringAngle(ring)));
        }
    }
    stroke(pen, kWhite, 0.8, 1.0);
}

// 12,345.
std::string groupedThousands(long value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        if (index > 0 && (digits.size() - index) % 3 == 0) grouped += ',';
        grouped += digits[index];
    }
    return grouped;
}

// Each ring's distance, where it crosses the bearing halfway between the
// first two bearing lines.
void drawRingLabels(const Pen& pen, const MapFrame& frame) {
    setFont(pen, 10.0);
    // The two lines apart by the font drawn, which a small picture makes
    // larger than its design size, halo and all.
    const double halfGap = std::max(pen(6.0), (lineHeight(pen.cr) + pen(kHaloWidth)) / 2.0);
    for (int ring = 1; ring <= ringCount(); ++ring) {
        const double kilometres = ring * kRingKilometres;
        const auto miles = std::lround(kilometres / static_cast<double>(kKilometresPerMile));
        const GeoPoint at = destinationPoint(frame.centre, kBearingStepDegrees / 2.0, ringAngle(ring));
        const MapFrame::PicturePoint place = frame.pictureOf(at);
        haloText(pen, groupedThousands(std::lround(kilometres)) + " km", place.x + pen(3.0), place.y - halfGap,
                 Align::left);
        haloText(pen, groupedThousands(miles) + " mi", place.x + pen(3.0), place.y + halfGap, Align::left);
    }
}

void drawBearingLines(const Pen& pen, const MapFrame& frame) {
    const MapFrame::PicturePoint centre = centreOf(frame);
    for (int bearing = 0; bearing < 360; bearing += kBearingStepDegrees) {
        const double angle = bearing * kRadiansPerDegree;
        cairo_move_to(pen.cr, centre.x, centre.y);
        cairo_line_to(pen.cr, centre.x + radiusOf(frame) * std::sin(angle),
                      centre.y - radiusOf(frame) * std::cos(angle));
    }
    stroke(pen, kWhite, 0.6, 0.8);
}

void drawBearingLabels(const Pen& pen, const MapFrame& frame) {
    const MapFrame::PicturePoint centre = centreOf(frame);
    const double radius = radiusOf(frame) + pen(12.0);
    setFont(pen, 11.0);
    setColour(pen.cr, kTextColour);
    for (int bearing = 0; bearing < 360; bearing += kBearingStepDegrees) {
        const double angle = bearing * kRadiansPerDegree;
        showText(pen.cr, std::to_string(bearing) + "\u00b0", centre.x + radius * std::sin(angle),
                 centre.y - radius * std::cos(angle), Align::centre);
    }
}

constexpr double kMarkRadius = 5.0;
constexpr double kFromRadius = 5.5;

MapFrame::PicturePoint markPoint(const Site& mark, const MapFrame& frame) {
    return frame.pictureOf(GeoPoint{mark.latitude, eastLongitude(mark.longitude)});
}

// A ring round the place, open in the middle so that the map's own colour
// there stays to be read.
void drawMark(const Pen& pen, MapFrame::PicturePoint at) {
    cairo_new_sub_path(pen.cr);
    cairo_arc(pen.cr, at.x, at.y, pen(kMarkRadius), 0.0, 2.0 * std::numbers::pi);
    stroke(pen, kWhite, 1.0, 3.0);
    cairo_new_sub_path(pen.cr);
    cairo_arc(pen.cr, at.x, at.y, pen(kMarkRadius), 0.0, 2.0 * std::numbers::pi);
    stroke(pen, kTextColour, 1.0, 1.5);
}

void drawTransmitter(const Pen& pen, MapFrame::PicturePoint at) {
    cairo_new_sub_path(pen.cr);  // not joined to where the last label ended
    cairo_arc(pen.cr, at.x, at.y, pen(kFromRadius), 0.0, 2.0 * std::numbers::pi);
    setColour(pen.cr, kFromColour);
    cairo_fill_preserve(pen.cr);
    stroke(pen, kWhite, 1.0, 1.5);
}

// The square a mark covers with its outline, which no label may hide.
TextBox markBox(const Pen& pen, MapFrame::PicturePoint at, double radius) {
    const double reach = pen(radius + 1.5);
    return {"", at.x - reach, at.y - reach, at.x + reach, at.y + reach};
}

struct LabelSpot {
    double x;
    double y;
    Align align;
};

// The places round a mark where its label may go, the most natural first:
// beside it on the right, the transmitter's below to its right as well.
std::vector<LabelSpot> labelSpots(const Pen& pen, MapFrame::PicturePoint at, double radius, bool transmitter) {
    const double height = lineHeight(pen.cr);
    const double side = pen(radius + 4.0);
    const double corner = pen(radius + 2.0) + height / 2.0;
    std::vector<LabelSpot> spots = {
        {at.x + side, at.y, Align::left},
        {at.x - side, at.y, Align::right},
        {at.x, at.y - side - height / 2.0, Align::centre},
        {at.x, at.y + side + height / 2.0, Align::centre},
        {at.x + side, at.y + corner, Align::left},
        {at.x + side, at.y - corner, Align::left},
        {at.x - side, at.y + corner, Align::right},
        {at.x - side, at.y - corner, Align::right},
    };
    if (transmitter) std::rotate(spots.begin(), spots.begin() + 4, spots.begin() + 5);
    return spots;
}

// Each label in the first of its spots that is clear, or left out.
class LabelPlacer {
public:
    LabelPlacer(const Pen& pen, const LabelRoom& room) : pen_(pen), room_(room) {
        if (const std::vector<TextBox>* noted = notedTexts(pen.cr)) taken_ = *noted;
        taken_.push_back(room.key);
    }

    void keepClear(const TextBox& box) { taken_.push_back(box); }

    void place(const std::string& text, const std::vector<LabelSpot>& spots) {
        const double margin = pen_(2.0);
        const TextBox page{"", margin, margin, room_.width - margin, room_.height - margin};
        for (const LabelSpot& spot : spots) {
            const TextBox box = haloBox(pen_, text, spot.x, spot.y, spot.align);
            if (!boxWithin(box, page)) continue;
            if (std::any_of(taken_.begin(), taken_.end(), [&](const TextBox& other) { return boxesMeet(box, other); }))
                continue;
            haloText(pen_, text, spot.x, spot.y, spot.align);
            taken_.push_back(box);
            return;
        }
        ++leftOut_;
    }

    int leftOut() const { return leftOut_; }

private:
    const Pen& pen_;
    const LabelRoom& room_;
    std::vector<TextBox> taken_;
    int leftOut_ = 0;
};

// The marks and the transmitter, and then their labels: the transmitter's
// first, since it is the map's subject, then the marks' in their order.
int drawPlaces(const Pen& pen, const MapFrame& frame, OverlayPlaces places, bool labelled, const LabelRoom& room) {
    const MapFrame::PicturePoint from = frame.pictureOf(frame.centre);
    for (const Site& mark : places.marks) drawMark(pen, markPoint(mark, frame));
    drawTransmitter(pen, from);
    if (!labelled) return 0;
    LabelPlacer placer(pen, room);
    placer.keepClear(markBox(pen, from, kFromRadius));
    for (const Site& mark : places.marks) placer.keepClear(markBox(pen, markPoint(mark, frame), kMarkRadius));
    setFont(pen, 12.0, true);
    placer.place(placeName(places.from), labelSpots(pen, from, kFromRadius, true));
    setFont(pen, 11.0);
    for (const Site& mark : places.marks) {
        placer.place(placeName(mark), labelSpots(pen, markPoint(mark, frame), kMarkRadius, false));
    }
    return placer.leftOut();
}

}  // namespace

int drawOverlay(const Pen& pen, const MapFrame& frame, OverlayPlaces places, const UtcInstant& sun,
                OverlayDetail detail, const LabelRoom& room) {
    cairo_save(pen.cr);
    clipToMap(pen.cr, frame);
    cairo_set_line_cap(pen.cr, CAIRO_LINE_CAP_ROUND);
    if (detail.gridSquares) drawFieldLines(pen, frame);
    drawLand(pen, frame);
    drawTerminator(pen, frame, sun);
    drawRangeRings(pen, frame);
    if (frame.projection == MapProjection::azimuthal) drawBearingLines(pen, frame);
    if (detail.labelled) {
        if (detail.gridSquares) drawFieldLetters(pen, frame);
        drawRingLabels(pen, frame);
    }
    cairo_restore(pen.cr);
    outlineMap(pen, frame);
    if (detail.labelled && frame.projection == MapProjection::azimuthal) drawBearingLabels(pen, frame);
    return drawPlaces(pen, frame, places, detail.labelled, room);
}

}  // namespace tarvelo
