// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/png_file.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "prediction/work_threads.hpp"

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

// A block of filtered rows deflated as a raw stream that ends on a byte
// boundary (a sync flush) without closing, so that the blocks joined in
// order are one deflate stream; the last block closes it. The rows are
// deflated one at a time, so that neither the block's scanlines nor the
// output's worst case are ever held whole: at a picture's size those buffers
// cost more in fresh pages than the compression itself.
class RowDeflater {
public:
    RowDeflater() {
        constexpr int kRawWindowBits = -15;  // no zlib header or checksum: the file has one of each
        constexpr int kMemoryLevel = 8;
        if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            fail();
        }
    }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;
    ~RowDeflater() { deflateEnd(&stream_); }

    // flush: Z_NO_FLUSH within the block, Z_SYNC_FLUSH at its end, Z_FINISH at the image's.
    void add(const std::vector<std::uint8_t>& line, int flush) {
        checksum_ = adler32(checksum_, line.data(), static_cast<uInt>(line.size()));
        stream_.next_in = const_cast<Bytef*>(line.data());
        stream_.avail_in = static_cast<uInt>(line.size());
        int status = Z_OK;
        do {
            std::array<Bytef, 16384> out;
            stream_.next_out = out.data();
            stream_.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR) fail();
            data_.append(reinterpret_cast<const char*>(out.data()), out.size() - stream_.avail_out);
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }

    std::string& data() { return data_; }
    uLong checksum() const { return checksum_; }

private:
    [[noreturn]] static void fail() { throw std::runtime_error("cannot write the PNG: compression failed"); }

    z_stream stream_{};
    std::string data_;
    uLong checksum_ = adler32(0, nullptr, 0);
};

// The image's filtered rows in blocks of about this many bytes, each
// compressed on its own: the blocks are the same whatever the thread count,
// and so is the file. A block costs a few bytes and the matches across its
// start, a fraction of a per cent at this size.
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr char kZlibHeader[] = {0x78, 0x01};  // deflate, 32K window, fastest level

struct Scanlines {
    const unsigned char* data;
    int stride;
    int width;
    int height;
    int pixelBytes;

    std::size_t rowBytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBytes); }
    int rowsPerBlock() const { return static_cast<int>(std::max<std::size_t>(1, kBlockBytes / (rowBytes() + 1))); }
    std::size_t blocks() const {
        return static_cast<std::size_t>((height + rowsPerBlock() - 1) / rowsPerBlock());
    }

    void filter(int y, std::vector<std::uint8_t>& above, std::vector<std::uint8_t>& line) const {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        if (pixelBytes == 4) {
            filterRow<4>(row, width, above, line);
        } else {
            filterRow<3>(row, width, above, line);
        }
    }

    // The block's rows deflated, and the checksum of what they were.
    std::pair<std::string, uLong> block(std::size_t index) const {
        const int first = static_cast<int>(index) * rowsPerBlock();
        const int end = std::min(height, first + rowsPerBlock());
        std::vector<std::uint8_t> above(rowBytes(), 0);
        std::vector<std::uint8_t> line(rowBytes() + 1);
        // The row above the block's first, filtered only to be "above".
        if (first > 0) filter(first - 1, above, line);
        RowDeflater deflater;
        for (int y = first; y < end; ++y) {
            filter(y, above, line);
            deflater.add(line, y + 1 < end ? Z_NO_FLUSH : end == height ? Z_FINISH : Z_SYNC_FLUSH);
        }
        return {std::move(deflater.data()), deflater.checksum()};
    }
};

// A zlib stream of the filtered rows: its header, the blocks in order, and
// the checksum of them all.
std::string compressedScanlines(cairo_surface_t* image, int width, int height, int threads) {
    const Scanlines scanlines{cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image), width,
                              height, bytesPerPixel(image)};
    const std::size_t blocks = scanlines.blocks();
    std::vector<uLong> checksums(blocks);
    std::string stream(kZlibHeader, sizeof kZlibHeader);
    inOrderChunks(
        blocks, threads,
        [&](std::size_t index) {
            auto [bytes, checksum] = scanlines.block(index);
            checksums[index] = checksum;  // each block its own entry
            return std::move(bytes);
        },
        [&stream](const std::string& bytes) { stream += bytes; });
    uLong checksum = adler32(0, nullptr, 0);
    for (std::size_t index = 0; index < blocks; ++index) {
        const int rows = std::min(scanlines.rowsPerBlock(), height - static_cast<int>(index) * scanlines.rowsPerBlock());
        const auto length = static_cast<z_off_t>(static_cast<std::size_t>(rows) * (scanlines.rowBytes() + 1));
        checksum = adler32_combine(checksum, checksums[index], length);
    }
    appendBigEndian(stream, static_cast<std::uint32_t>(checksum));
    return stream;
}

}  // namespace

std::string pngOf(cairo_surface_t* image, int threads) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    std::string file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header(width, height, bytesPerPixel(image)));
    appendChunk(file, "IDAT", compressedScanlines(image, width, height, threads));
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace tarvelo
