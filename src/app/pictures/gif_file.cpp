// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/gif_file.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/pictures/picture_format.hpp"

namespace tarvelo {

namespace {

constexpr int kFrameCentiseconds = 100;
// Colours are looked up by their 5 high bits per channel.
constexpr int kLevelBits = 5;
constexpr int kLevels = 1 << kLevelBits;

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

using NearestEntries = std::shared_ptr<const std::vector<std::uint8_t>>;

// The nearest palette entry to the middle of each cell of the colour cube.
NearestEntries nearestEntries(const Palette& palette) {
    std::vector<std::uint8_t> table(kLevels * kLevels * kLevels);
    // The cube's corners are exact, so that black and white stay themselves.
    auto level = [](int index) { return static_cast<double>(index) / (kLevels - 1); };
    for (int red = 0; red < kLevels; ++red) {
        for (int green = 0; green < kLevels; ++green) {
            for (int blue = 0; blue < kLevels; ++blue) {
                double best = 1e9;
                std::size_t bestEntry = 0;
                for (std::size_t entry = 0; entry < palette.size(); ++entry) {
                    const double dr = palette[entry].red - level(red);
                    const double dg = palette[entry].green - level(green);
                    const double db = palette[entry].blue - level(blue);
                    const double distance = dr * dr + dg * dg + db * db;
                    if (distance < best) {
                        best = distance;
                        bestEntry = entry;
                    }
                }
                table[static_cast<std::size_t>((red << (2 * kLevelBits)) | (green << kLevelBits) | blue)] =
                    static_cast<std::uint8_t>(bestEntry);
            }
        }
    }
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(table));
}

int appendToString(GifFileType* file, const GifByteType* data, int length) {
    static_cast<std::string*>(file->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

void checkGif(int result, GifFileType* file) {
    if (result != GIF_OK) throw std::runtime_error(std::string("cannot write the GIF: ") + GifErrorString(file->Error));
}

}  // namespace

struct GifAnimation::Encoder {
    int width;
    int height;
    std::string bytes;
    GifFileType* file = nullptr;
    NearestEntries nearest;
    std::vector<GifByteType> line;

    Encoder(int frameWidth, int frameHeight, const Palette& palette, NearestEntries entries, bool looping)
        : width(frameWidth), height(frameHeight), nearest(std::move(entries)) {
        line.resize(static_cast<std::size_t>(width));
        int error = 0;
        file = EGifOpen(&bytes, appendToString, &error);
        if (file == nullptr) throw std::runtime_error(std::string("cannot write the GIF: ") + GifErrorString(error));
        std::array<GifColorType, kPaletteSize> colours{};
        for (std::size_t entry = 0; entry < palette.size(); ++entry) {
            colours[entry] = {channel(palette[entry].red), channel(palette[entry].green), channel(palette[entry].blue)};
        }
        ColorMapObject* map = GifMakeMapObject(kPaletteSize, colours.data());
        EGifSetGifVersion(file, true);
        const int result = EGifPutScreenDesc(file, width, height, 8, 0, map);
        GifFreeMapObject(map);
        checkGif(result, file);
        if (looping) putLoop();
    }

    ~Encoder() {
        if (file != nullptr) EGifCloseFile(file, nullptr);
    }

    // The application block that browsers read as "repeat for ever".
    void putLoop() {
        static const GifByteType name[] = "NETSCAPE2.0";
        static const GifByteType forever[] = {1, 0, 0};
        checkGif(EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE), file);
        checkGif(EGifPutExtensionBlock(file, 11, name), file);
        checkGif(EGifPutExtensionBlock(file, 3, forever), file);
        checkGif(EGifPutExtensionTrailer(file), file);
    }

    void putDelay() {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, kFrameCentiseconds, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        checkGif(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, extension), file);
    }

    void putImage(cairo_surface_t* image) {
        cairo_surface_flush(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        checkGif(EGifPutImageDesc(file, 0, 0, width, height, false, nullptr), file);
        for (int row = 0; row < height; ++row) {
            const unsigned char* pixels = data + static_cast<std::ptrdiff_t>(row) * stride;
            for (int column = 0; column < width; ++column) {
                std::uint32_t pixel;
                std::memcpy(&pixel, pixels + 4 * column, sizeof pixel);
                // The top 5 bits of red (bits 19 to 23), green (11 to 15) and blue (3 to 7).
                const std::uint32_t cell =
                    ((pixel >> 9) & 0x7c00u) | ((pixel >> 6) & 0x03e0u) | ((pixel >> 3) & 0x001fu);
                line[static_cast<std::size_t>(column)] = (*nearest)[cell];
            }
            checkGif(EGifPutLine(file, line.data(), width), file);
        }
    }

    std::string close() {
        int error = 0;
        const int result = EGifCloseFile(file, &error);
        file = nullptr;
        if (result != GIF_OK) throw std::runtime_error(std::string("cannot write the GIF: ") + GifErrorString(error));
        return std::move(bytes);
    }
};

GifAnimation::GifAnimation(int width, int height, const Palette& palette)
    : palette_(palette),
      nearest_(nearestEntries(palette)),
      encoder_(std::make_unique<Encoder>(width, height, palette, nearest_, true)) {}

GifAnimation::~GifAnimation() = default;

// A file of its own holding the one frame, less what every such file has
// before its frames and the trailer after them.
std::string GifAnimation::encodeFrame(cairo_surface_t* image) const {
    Encoder frame(encoder_->width, encoder_->height, palette_, nearest_, false);
    const std::size_t head = frame.bytes.size();
    frame.putDelay();
    frame.putImage(image);
    const std::string file = frame.close();
    constexpr std::size_t kTrailer = 1;
    return file.substr(head, file.size() - head - kTrailer);
}

void GifAnimation::addEncodedFrame(std::string_view frame) { encoder_->bytes.append(frame); }

std::string GifAnimation::finish() { return encoder_->close(); }

std::string gifOfStill(cairo_surface_t* image, const Palette& palette) {
    GifAnimation::Encoder encoder(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image), palette,
                                  nearestEntries(palette), false);
    encoder.putImage(image);
    return encoder.close();
}

}  // namespace tarvelo
