// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG's rows are compressed in blocks on several threads and joined into
// one stream: the file must be the same on any thread count and decode, by
// another reader, to every pixel drawn.
#include "app/pictures/png_file.hpp"

#include <gtest/gtest.h>

#include "app/pictures/png_pixels.hpp"

namespace tarvelo {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Tall enough for several blocks and a short last one; busy enough that
// each block is compressed with matches of its own. Half the pixels of an
// ARGB32 image are transparent.
Surface patterned(cairo_format_t format, int width, int height) {
    Surface image(cairo_image_surface_create(format, width, height), cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto value = static_cast<std::uint32_t>((x * 7 + y * 13 + (x * y) % 17) & 0xff);
            const bool transparent = format == CAIRO_FORMAT_ARGB32 && (x + y) % 2 == 0;
            const std::uint32_t pixel = transparent ? 0u : 0xff000000u | (value << 16) | ((255 - value) << 8) | (y & 0xff);
            std::memcpy(data + y * stride + 4 * x, &pixel, sizeof pixel);
        }
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

TEST(PngFileThreads, BlocksJoinIntoOneFileThatDecodesToEveryPixelOnAnyThreadCount) {
    for (const cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
        const Surface image = patterned(format, 300, 1001);
        const std::string one = pngOf(image.get(), 1);
        for (const int threads : {3, 16}) EXPECT_TRUE(pngOf(image.get(), threads) == one) << threads;

        const PngPixels read(one);
        ASSERT_TRUE(read.valid());
        ASSERT_EQ(read.width(), 300);
        ASSERT_EQ(read.height(), 1001);
        int wrong = 0;
        const unsigned char* data = cairo_image_surface_get_data(image.get());
        for (int y = 0; y < 1001; ++y) {
            for (int x = 0; x < 300; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, data + y * cairo_image_surface_get_stride(image.get()) + 4 * x, sizeof pixel);
                const bool transparent = format == CAIRO_FORMAT_ARGB32 && (pixel >> 24) == 0;
                const Colour drawn{((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0, (pixel & 0xff) / 255.0};
                if (transparent ? read.alpha(x, y) != 0 : read.alpha(x, y) != 255 || colourDistance(read.at(x, y), drawn) > 0.0) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << format;
    }
}

}  // namespace
}  // namespace tarvelo
