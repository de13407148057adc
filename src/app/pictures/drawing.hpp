// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every picture is drawn with: lengths scaled from the 1200 x 700
// design, the text, the title, the MUF's colour scale, the bands' three
// colours, and the surface of each file format. Only the pictures' own
// drawing code includes this; the rest of the program sees plot.hpp.

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pictures/gif_file.hpp"
#include "app/pictures/picture_format.hpp"
#include "app/pictures/text_box.hpp"
#include "app/views/amateur_bands.hpp"

namespace tarvelo {

inline constexpr double kDesignWidth = 1200.0;
inline constexpr double kDesignHeight = 700.0;
inline constexpr float kScaleStepMhz = 5.0f;

inline constexpr Colour kTextColour{0.1, 0.1, 0.1};
inline constexpr Colour kBandLineColour{0.72, 0.72, 0.72};
// No text is drawn smaller than this, in pixels, however small the picture:
// smaller is not to be read.
inline constexpr double kSmallestTextPixels = 9.0;
inline constexpr Colour kGoodColour{0.15, 0.6, 0.25};
inline constexpr Colour kOpenColour{0.7, 0.85, 0.45};
inline constexpr Colour kClosedColour{0.88, 0.88, 0.88};
inline constexpr Colour kFromColour{0.85, 0.1, 0.1};

// The maps darken the night side's colours to this share of their light,
// and civil twilight's less, so that the colour still reads the MUF.
inline constexpr double kTwilightShade = 0.75;
inline constexpr double kNightShade = 0.5;

using CairoPointer = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using SurfacePointer = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Lengths are given for the 1200 x 700 design and scaled to the picture.
struct Pen {
    cairo_t* cr;
    double scale;
    double operator()(double designLength) const { return designLength * scale; }
};

// The scale that fits the design into the picture.
double designScale(PictureSize size);

void setColour(cairo_t* cr, const Colour& colour);

void strokeHorizontal(cairo_t* cr, double fromX, double toX, double y);

void setFont(const Pen& pen, double designSize, bool bold = false);

double textWidth(cairo_t* cr, const std::string& text);

enum class Align { left, centre, right };

// The height of the current font's lines, in pixels: what a text's box takes
// from one line to the next.
double lineHeight(cairo_t* cr);

// The box of a text showText would draw with the current font.
TextBox textBox(cairo_t* cr, const std::string& text, double x, double y, Align align);

// From now on every text drawn on cr is noted in boxes, until the call with
// none: what later labels keep clear of, and what tests read the layout from.
void noteTexts(cairo_t* cr, std::vector<TextBox>* boxes);
// The texts noted on cr so far; none when nothing notes them.
const std::vector<TextBox>* notedTexts(cairo_t* cr);
// Notes the box of a text drawn by other means (a text with a halo).
void noteText(cairo_t* cr, const TextBox& box);

// Text whose baseline sits a third of the font size below y, so that y is
// about the middle of the letters.
void showText(cairo_t* cr, const std::string& text, double x, double y, Align align);

// The height of the band that a title of so many lines takes at the top.
double titleHeight(const Pen& pen, std::size_t lines);

// The first line large and bold, the others under it.
void drawTitle(const Pen& pen, const std::vector<std::string>& title);

// The top of a frequency scale that holds the highest value: the next
// multiple of 5 MHz.
float scaleTop(float highest);

// The distance between the numbers of a frequency scale.
float tickStep(float topMhz);

// The heat maps' colour of a MUF on a scale from 0 to topMhz.
Colour rampColour(float mhz, float topMhz);

// The bands view's colour of a band at a MUF: good, open or closed.
Colour bandColour(const AmateurBand& band, float muf);

bool isDark(const Colour& colour);

// A frequency scale, 0 MHz at bottom and topMhz at top: the bands' lower
// edges marked from lineFrom to lineTo, each labelled at labelX where the
// label does not run into the one below it, since the low bands crowd
// together on a high scale.
struct BandEdges {
    double lineFrom;
    double lineTo;
    double labelX;
    Align labelAlign;
    Colour lineColour;
};
void drawBandEdges(const Pen& pen, double top, double bottom, float topMhz, const BandEdges& edges);

// The MUF's colour bar from 0 at the bottom to topMhz at the top, its
// numbers on the right and its heading above it.
void drawColourScale(const Pen& pen, double left, double top, double bottom, float topMhz);
inline constexpr double kColourScaleWidth = 22.0;

// The three colours of the bands view as squares, the first one's middle
// at `middle`, each with its word, and what the words mean under them.
void drawBandKey(const Pen& pen, double left, double middle);
inline constexpr double kBandKeySide = 16.0;
inline constexpr double kBandKeyNoteRoom = 126.0;  // from the key's left edge to the page's
inline constexpr double kBandKeyStep = 26.0;  // from one square's middle to the next one's
// The design's step, or the height of the key's font drawn, which a small
// picture makes larger than its design size.
double bandKeyStep(const Pen& pen);

// The colours the pictures draw with, for a GIF: the MUF's scale and the
// bands' colours, each by day, in twilight and at night, the MUF's curve,
// the transmitter's mark, and greys for the text, the lines and their
// smoothed edges.
Palette picturePalette();

// Where texts are measured for a layout that is worked out before anything
// is drawn: an image's, which measures as a PNG page does.
CairoPointer measuringContext();

// A surface for the format; for PNG an image, whose bytes finishSurface writes.
SurfacePointer createSurface(PictureFormat format, PictureSize size, std::string& bytes);

// Throws on a cairo error, with its words.
void check(cairo_status_t status);

// Writes the PNG (compressed on up to `threads` threads), or closes the SVG
// or PDF stream, into bytes.
void finishSurface(cairo_surface_t* surface, PictureFormat format, std::string& bytes, int threads = 1);

// The file's bytes of what draw draws on a surface of the format and size.
std::string renderDrawing(PictureFormat format, PictureSize size, const std::function<void(cairo_t*)>& draw);

}  // namespace tarvelo
