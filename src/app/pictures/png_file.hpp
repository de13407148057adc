// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An RGB24 image surface as a PNG file (an ARGB32 one with its alpha), compressed for speed rather than
// size: a map's pixels are all computed, so the file's writing should cost
// little beside them, and zlib's fastest level with each row filtered
// against the one above takes a fraction of the default's time for a file
// about as large.

#include <cairo.h>

#include <string>

namespace tarvelo {

// The rows are compressed in blocks on up to `threads` threads; the file is
// the same on any number.
std::string pngOf(cairo_surface_t* image, int threads = 1);

}  // namespace tarvelo
