// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/png_file.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tarvelo {

namespace {

constexpr std::uint8_t kFilterUp = 2;  // each byte less the one above it
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kTruecolourWithAlpha = 6;

// Red, green and blue, 8 bits each, and alpha when the surface has one.
int bytesPerPixel(cairo_surface_t* image) {
    return cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32 ? 4 : 3;
}

void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xffu));
}

// Length, type, data, and the CRC of type and data.
void appendChunk(std::string& file, const char* type, const std::string& data) {
    appendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    file += typed;
    appendBigEndian(file, static_cast<std::uint32_t>(
                              crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

std::string header(int width, int height, int pixelBytes) {
    std::string data;
    appendBigEndian(data, static_cast<std::uint32_t>(width));
    appendBigEndian(data, static_cast<std::uint32_t>(height));
    const char colourType = static_cast<char>(pixelBytes == 4 ? kTruecolourWithAlpha : kTruecolour);
    data += std::string{8, colourType, 0, 0, 0};  // 8 bits, deflate, adaptive filters, not interlaced
    return data;
}

// Cairo keeps each colour multiplied by its alpha; PNG keeps it whole.
std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

// A pixel's bytes in the file: red, green, blue, and alpha when the surface
// has one.
template <int PixelBytes>
std::array<std::uint8_t, PixelBytes> pixelBytesOf(std::uint32_t pixel) {
    if constexpr (PixelBytes == 3) {
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    } else {
        const std::uint32_t alpha = pixel >> 24;
        return {unpremultiplied((pixel >> 16) & 0xffu, alpha), unpremultiplied((pixel >> 8) & 0xffu, alpha),
                unpremultiplied(pixel & 0xffu, alpha), static_cast<std::uint8_t>(alpha)};
    }
}

// One row as a PNG filtered scanline: a filter byte, then each byte less the
// one above it.
template <int PixelBytes>
void filterRow(const unsigned char* pixels, int width, std::vector<std::uint8_t>& above,
               std::vector<std::uint8_t>& line) {
    line[0] = kFilterUp;
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * x, sizeof pixel);
        const std::array<std::uint8_t, PixelBytes> bytes = pixelBytesOf<PixelBytes>(pixel);
        for (std::size_t channel = 0; channel < bytes.size(); ++channel) {
            const std::size_t index = static_cast<std::size_t>(x) * PixelBytes + channel;
            line[index + 1] = static_cast<std::uint8_t>(bytes[channel] - above[index]);
            above[index] = bytes[channel];
        }
    }
}

// The filtered rows deflated one at a time, so that neither the scanlines nor
// the output's worst case are ever held whole: at a picture's size those
// buffers cost more in fresh pages than the compression itself.
class RowDeflater {
public:
    RowDeflater() {
        if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) fail();
    }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;
    ~RowDeflater() { deflateEnd(&stream_); }

    void add(const std::vector<std::uint8_t>& line, bool last) {
        stream_.next_in = const_cast<Bytef*>(line.data());
        stream_.avail_in = static_cast<uInt>(line.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            std::array<Bytef, 16384> out;
            stream_.next_out = out.data();
            stream_.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR) fail();
            data_.append(reinterpret_cast<const char*>(out.data()), out.size() - stream_.avail_out);
        } while (stream_.avail_out == 0 || (last && status != Z_STREAM_END));
    }

    const std::string& data() const { return data_; }

private:
    [[noreturn]] static void fail() { throw std::runtime_error("cannot write the PNG: compression failed"); }

    z_stream stream_{};
    std::string data_;
};

std::string compressedScanlines(cairo_surface_t* image, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int pixelBytes = bytesPerPixel(image);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBytes);
    std::vector<std::uint8_t> above(rowBytes, 0);
    std::vector<std::uint8_t> line(rowBytes + 1);
    RowDeflater deflater;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        if (pixelBytes == 4) {
            filterRow<4>(row, width, above, line);
        } else {
            filterRow<3>(row, width, above, line);
        }
        deflater.add(line, y + 1 == height);
    }
    return deflater.data();
}

}  // namespace

std::string pngOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    std::string file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header(width, height, bytesPerPixel(image)));
    appendChunk(file, "IDAT", compressedScanlines(image, width, height));
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace tarvelo
