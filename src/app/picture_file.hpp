#pragma once
// --plot FILE and --size WxH: a view's picture as a file. Both are checked
// before anything is computed, so that a picture that could not be written
// costs no work and leaves nothing behind.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/plot.hpp"

namespace tarvelo {

struct PictureRequest {
    std::string path;
    PictureFormat format;
    PictureSize size;
};

// Nothing when no picture is asked for. Raises a UsageError for an unknown
// extension, a folder that cannot be written, the file that -o also names,
// a size that is no WxH within limits, or a size without a picture.
std::optional<PictureRequest> resolvePicture(const std::string& path, const std::string& size,
                                             const std::string& outputFile);

// A picture drawn in memory, ready to be written.
struct DrawnPicture {
    std::string path;
    std::string bytes;
};

// The chart drawn in the requested format, or nullopt after a message.
std::optional<DrawnPicture> drawPicture(const PictureRequest& request, const Chart& chart, std::ostream& err);

// A command's output (to -o's file, or standard output) and then its picture,
// each whole or not at all: 0, or 1 after a message. The output goes first,
// since only the picture's folder was checked in advance; a run whose output
// fails leaves no picture behind.
int writeOutputs(std::string_view output, const std::string& outputFile, const std::optional<DrawnPicture>& picture,
                 std::ostream& out, std::ostream& err);

}  // namespace tarvelo
