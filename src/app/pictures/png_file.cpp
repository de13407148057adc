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
constexpr int kBytesPerPixel = 3;      // red, green, blue, 8 bits each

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

std::string header(int width, int height) {
    std::string data;
    appendBigEndian(data, static_cast<std::uint32_t>(width));
    appendBigEndian(data, static_cast<std::uint32_t>(height));
    data += std::string{8, 2, 0, 0, 0};  // 8 bits, truecolour, deflate, adaptive filters, not interlaced
    return data;
}

// The rows as PNG's filtered scanlines: a filter byte, then the row less
// the row above.
std::vector<std::uint8_t> scanlines(cairo_surface_t* image, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    std::vector<std::uint8_t> lines((rowBytes + 1) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> above(rowBytes, 0);
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        const unsigned char* pixels = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, pixels + 4 * x, sizeof pixel);
            row[static_cast<std::size_t>(x) * 3] = static_cast<std::uint8_t>(pixel >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(pixel >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(pixel);
        }
        std::uint8_t* line = lines.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        line[0] = kFilterUp;
        for (std::size_t index = 0; index < rowBytes; ++index) {
            line[index + 1] = static_cast<std::uint8_t>(row[index] - above[index]);
        }
        above.swap(row);
    }
    return lines;
}

std::string compressed(const std::vector<std::uint8_t>& lines) {
    uLongf size = compressBound(static_cast<uLong>(lines.size()));
    std::string data(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(data.data()), &size, lines.data(), static_cast<uLong>(lines.size()),
                  Z_BEST_SPEED) != Z_OK) {
        throw std::runtime_error("cannot write the PNG: compression failed");
    }
    data.resize(size);
    return data;
}

}  // namespace

std::string pngOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    std::string file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header(width, height));
    appendChunk(file, "IDAT", compressed(scanlines(image, width, height)));
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace tarvelo
