// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures read back for the tests: a PNG's pixels through cairo.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/pictures/plot.hpp"

namespace tarvelo {

// The largest difference of one channel, 0 to 1.
inline double colourDistance(const Colour& a, const Colour& b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

// A PNG read back into pixels through cairo.
class PngPixels {
public:
    explicit PngPixels(const std::string& png) : bytes_(png) {
        surface_.reset(cairo_image_surface_create_from_png_stream(&PngPixels::read, this));
    }
    bool valid() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    // The pixel's colour, each channel 0 to 1; x and y are within the picture.
    Colour at(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        return {((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0, (pixel & 0xff) / 255.0};
    }
    Colour at(double x, double y) const {
        return at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }

    // The pixel's opacity, 0 to 255; 255 in a picture without alpha.
    int alpha(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        return cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_ARGB32 ? static_cast<int>(pixel >> 24)
                                                                                    : 255;
    }

    bool is(int x, int y, const Colour& colour) const { return colourDistance(at(x, y), colour) <= 8.5 / 255.0; }

    bool anyNear(int x, int y, int reach, const Colour& colour) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (is(x + dx, y + dy, colour)) return true;
        return false;
    }

private:
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<PngPixels*>(closure);
        if (self->offset_ + length > self->bytes_.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->bytes_.data() + self->offset_, length);
        self->offset_ += length;
        return CAIRO_STATUS_SUCCESS;
    }
    std::string bytes_;
    std::size_t offset_ = 0;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{nullptr, cairo_surface_destroy};
};

}  // namespace tarvelo
