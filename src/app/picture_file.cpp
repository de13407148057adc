#include "app/picture_file.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "app/output_file.hpp"
#include "app/usage_error.hpp"

namespace tarvelo {

namespace {

// Large enough for a poster, small enough for cairo's image surfaces.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8000;

std::optional<int> side(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < kSmallestSide || value > kLargestSide) {
        return std::nullopt;
    }
    return value;
}

PictureSize pictureSize(const std::string& text) {
    if (text.empty()) return {};
    const std::size_t cross = text.find_first_of("xX");
    const std::optional<int> width =
        cross == std::string::npos ? std::nullopt : side(std::string_view(text).substr(0, cross));
    const std::optional<int> height =
        cross == std::string::npos ? std::nullopt : side(std::string_view(text).substr(cross + 1));
    if (!width || !height) {
        throw badArgument("--size", text,
                          "give WIDTHxHEIGHT, each " + std::to_string(kSmallestSide) + " to " +
                              std::to_string(kLargestSide) + " (pixels for PNG, points for SVG and PDF)");
    }
    return {*width, *height};
}

void checkWritableFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) throw badArgument("--plot", path, "a folder, not a file");
    const fs::path parent = fs::path(path).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    if (!fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw badArgument("--plot", path, "its folder " + folder.string() + " cannot be written");
    }
}

// Both would be written in turn, and the picture lost under the text.
void checkOwnFile(const std::string& path, const std::string& outputFile) {
    namespace fs = std::filesystem;
    if (outputFile.empty()) return;
    std::error_code pathError;
    std::error_code outputError;
    const fs::path picture = fs::weakly_canonical(path, pathError);
    const fs::path output = fs::weakly_canonical(outputFile, outputError);
    const bool samePlace = !pathError && !outputError && picture == output;
    if (samePlace || fs::equivalent(path, outputFile, outputError)) {
        throw badArgument("--plot", path, "-o names this file too; give the picture a file of its own");
    }
}

}  // namespace

std::optional<PictureRequest> resolvePicture(const std::string& path, const std::string& size,
                                             const std::string& outputFile) {
    if (path.empty()) {
        if (!size.empty()) throw badArgument("--size", size, "sizes a picture: give --plot FILE with it");
        return std::nullopt;
    }
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) throw badArgument("--plot", path, "the picture formats are .png, .svg and .pdf");
    checkWritableFolder(path);
    checkOwnFile(path, outputFile);
    return PictureRequest{path, *format, pictureSize(size)};
}

int writePicture(const PictureRequest& request, const Chart& chart, std::ostream& out, std::ostream& err) {
    std::string bytes;
    try {
        bytes = renderPicture(chart, request.format, request.size);
    } catch (const std::runtime_error& error) {
        err << "tarvelo: " << request.path << ": " << error.what() << '\n';
        return 1;
    }
    return writeOutput(bytes, request.path, out, err);
}

}  // namespace tarvelo
