// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures as GIF files: drawn frames mapped onto one fixed palette of at
// most 256 colours, each pixel to the nearest, so that a colour never changes
// between the frames of an animation, which a palette fitted to each frame
// would make flicker.

#include <cairo.h>

#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/pictures/picture_format.hpp"

namespace tarvelo {

inline constexpr std::size_t kPaletteSize = 256;
using Palette = std::vector<Colour>;  // kPaletteSize colours at most

// The frames of one animation, each shown for a second, looping for ever.
// A frame is encoded on its own, on any thread, and added in its turn: the
// file is the same bytes as when each frame is encoded as it is added.
class GifAnimation {
public:
    GifAnimation(int width, int height, const Palette& palette);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // An image surface of the animation's size, RGB24, as the frame's bytes
    // in the file. Several threads may encode at once.
    std::string encodeFrame(cairo_surface_t* image) const;
    // The next frame, as encodeFrame gave it.
    void addEncodedFrame(std::string_view frame);
    // The file's bytes; no frame may follow.
    std::string finish();

    struct Encoder;  // also writes stills

private:
    Palette palette_;
    std::shared_ptr<const std::vector<std::uint8_t>> nearest_;  // the palette entry of each colour cell
    std::unique_ptr<Encoder> encoder_;
};

// One image surface as a still GIF.
std::string gifOfStill(cairo_surface_t* image, const Palette& palette);

}  // namespace tarvelo
