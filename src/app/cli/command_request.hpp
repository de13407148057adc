// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command's question as one typed value, which the command line and the
// page's API both fill, and the table that describes each option once: its
// name on the command line, its name and words on the page, its help and
// where its value goes. The command line's options are made from the table,
// and the page's parameters are read by it, so that the two cannot drift.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command.hpp"
#include "app/cli/map_options.hpp"
#include "app/pictures/picture_file.hpp"

namespace tarvelo {

// Where the page's pictures, and its other answers that cost as much, are
// made: kept by the key of their resolved request (none when empty), and no
// more at once than memory allows. The weight is what the work holds in
// memory, in pixels of a picture or as much.
class PictureDrawing {
public:
    virtual ~PictureDrawing() = default;
    virtual std::string draw(const std::string& key, std::size_t weight, const std::function<std::string()>& render) = 0;
};

// A picture's weight: its pixels.
std::size_t pictureWeight(PictureSize size);

struct CommandRequest {
    std::vector<std::string> ends;    // [FROM] TO
    std::optional<std::string> from;  // the only location of the views that take one; "" is a mistake
    CommonOptions options;
    std::string bands;
    std::string toFile;
    std::string month;
    std::string day;
    MapArguments map;
    // The page's picture, "png" or "svg", when it asks for one instead of
    // the text; its size may be at most mostPictureSize.
    std::string pictureType;
    std::optional<PictureSize> mostPictureSize;
    // The most values (points times hours) of a map's CSV or JSON, when limited.
    std::optional<std::size_t> mostMapValues;
    PictureDrawing* drawing = nullptr;  // the page's; the command line draws at once
};

enum class OptionKind {
    value,     // --ssn N
    flag,      // --fot
    list,      // --mark LOC, as often as needed
    location,  // FROM or TO, a positional
};

using TextField = std::string& (*)(CommandRequest&);
using FlagField = bool& (*)(CommandRequest&);
using ListField = std::vector<std::string>& (*)(CommandRequest&);

struct OptionEntry {
    std::string_view name = {};       // the command line's: "--ssn", or a positional's
    std::string_view typeName = {};   // what the help shows after it: "N"
    std::string_view help = {};
    OptionKind kind = OptionKind::value;
    std::string_view parameter = {};  // the page's name for it; empty when the page may not use it
    std::string_view label = {};      // the page's words for it, in its messages
    TextField text = nullptr;    // where a page's value goes
    FlagField flag = nullptr;
    ListField list = nullptr;
};

std::span<const OptionEntry> optionTable();

// The entry of a command-line name ("--ssn"); the table has every option
// that the add...Option functions make.
const OptionEntry& optionEntry(std::string_view name);
// The entry of a page parameter ("grid_squares"), or nothing.
const OptionEntry* parameterEntry(std::string_view parameter);

// The picture asked for: --plot's file, or the page's picture type; a size
// beyond mostPictureSize is refused, naming the limit.
std::optional<PictureRequest> resolveRequestPicture(const CommandRequest& request,
                                                    MapFormats mapFormats = MapFormats::refused);

// The command line's files (-o, --plot), checked now; none when the context
// writes no files, as the page's does not.
std::shared_ptr<OutputFiles> resolveRequestOutputs(const CommandRequest& request,
                                                   const std::optional<PictureRequest>& picture,
                                                   const CommandContext& context);

// The picture's bytes, drawn at once or by the request's drawing, which may
// keep it under key; the map's are its files. Raises a SystemRefusal that
// names the picture when it cannot be drawn.
std::string drawRequestPicture(const CommandRequest& request, const PictureRequest& picture, const std::string& key,
                               const Chart& chart);
std::vector<std::string> drawRequestPicture(const CommandRequest& request, const PictureRequest& picture,
                                            const std::string& key, const MapPicture& map);

// The message said in the page's words: each command-line option it names
// by the page's label ("--ssn" as "SSN").
std::string inPageWords(std::string message);

}  // namespace tarvelo
