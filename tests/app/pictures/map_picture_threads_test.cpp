// SPDX-License-Identifier: GPL-3.0-or-later
// A map's animation is drawn and encoded frame by frame on several threads.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/pictures/home_map.hpp"
#include "prediction/point_map.hpp"

namespace tarvelo {
namespace {

struct GifReader {
    std::string bytes;
    std::size_t offset = 0;
};

int readGif(GifFileType* file, GifByteType* data, int length) {
    auto& reader = *static_cast<GifReader*>(file->UserData);
    const std::size_t count = std::min(static_cast<std::size_t>(length), reader.bytes.size() - reader.offset);
    std::memcpy(data, reader.bytes.data() + reader.offset, count);
    reader.offset += count;
    return static_cast<int>(count);
}

// Each frame's palette entries, pixel by pixel.
std::vector<std::string> framePixels(std::string bytes) {
    GifReader reader{std::move(bytes)};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readGif, &error);
    EXPECT_NE(gif, nullptr);
    if (gif == nullptr) return {};
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    std::vector<std::string> frames;
    for (int frame = 0; frame < gif->ImageCount; ++frame) {
        const SavedImage& image = gif->SavedImages[frame];
        frames.emplace_back(reinterpret_cast<const char*>(image.RasterBits),
                            static_cast<std::size_t>(image.ImageDesc.Width * image.ImageDesc.Height));
    }
    DGifCloseFile(gif, &error);
    return frames;
}

TEST(MapPictureThreads, AnimationIsTheSameBytesOnAnyThreadCount) {
    const std::string one = renderMapPicture(homeMap(everyHourLabel(), 1), PictureFormat::gif, {300, 200});
    for (const int threads : {3, 24, 40}) {
        EXPECT_TRUE(renderMapPicture(homeMap(everyHourLabel(), threads), PictureFormat::gif, {300, 200}) == one)
            << "on " << threads << " threads";
    }
}

// The PDF's dated line left out: the rest is the same on any thread count.
std::string undated(const std::string& pdf) {
    std::string kept;
    std::size_t start = 0;
    while (start < pdf.size()) {
        const std::size_t end = std::min(pdf.find('\n', start), pdf.size());
        const std::string_view line(pdf.data() + start, end - start);
        if (line.find("CreationDate") == std::string_view::npos) kept.append(line).push_back('\n');
        start = end + 1;
    }
    return kept;
}

TEST(MapPictureThreads, PdfPagesAreTheSameOnAnyThreadCount) {
    const std::string one = undated(renderMapPicture(homeMap(everyHourLabel(), 1), PictureFormat::pdf, {300, 200}));
    EXPECT_NE(one.find("/Count 24"), std::string::npos);
    EXPECT_TRUE(undated(renderMapPicture(homeMap(everyHourLabel(), 5), PictureFormat::pdf, {300, 200})) == one);
}

// Nothing of one frame's drawing is left to the next: the same hour twice
// gives the same frame, whether the frames are drawn in turn or at once.
TEST(MapPictureThreads, FramesOfTheSameHourAreTheSame) {
    for (const int threads : {1, 3}) {
        const std::vector<std::string> frames =
            framePixels(renderMapPicture(homeMap({9, 15, 9}, threads), PictureFormat::gif, {300, 200}));
        ASSERT_EQ(frames.size(), 3u);
        // Compared whole, so that a failure does not print 60,000 pixels.
        EXPECT_TRUE(frames[0] != frames[1]);
        EXPECT_TRUE(frames[0] == frames[2]) << "on " << threads << " threads";
    }
}

}  // namespace
}  // namespace tarvelo
