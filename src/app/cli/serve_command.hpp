// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tarvelo serve [--listen HOST:PORT]`: the local web page, whose questions
// are the commands' own. Each address under /api/ is a command that answers
// a typed request, /api/path?to=JO01&ssn=100 the request that `tarvelo path
// JO01 --ssn 100 --format json` makes, /api/bands.svg the same with its
// picture, so that a request and a command line always agree. The
// parameters are the table's (command_request.hpp), each given once, whole,
// and checked before any work; refusals use the page's words.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <condition_variable>
#include <string>
#include <variant>
#include <vector>

#include "app/cli/command.hpp"
#include "app/cli/command_request.hpp"
#include "app/cli/picture_cache.hpp"
#include "app/server/page_server.hpp"

namespace tarvelo {

// The largest picture the page may ask for, and the most values (points
// times hours) of a map's JSON, some 50 MB.
inline constexpr PictureSize kMostPagePicture{4096, 4096};
inline constexpr std::size_t kMostPageMapValues = 2'000'000;

// How many pixels of pictures are drawn at once, and how many requests may
// wait for their turn: what keeps the server's memory bounded whatever the
// load. A picture larger than the whole budget is drawn alone.
class DrawingGate {
public:
    DrawingGate(std::size_t mostPixels, std::size_t mostWaiting) : mostPixels_(mostPixels), mostWaiting_(mostWaiting) {}

    // Waits for room for a picture of that many pixels; false at once when
    // too many already wait.
    bool enter(std::size_t pixels);
    void leave(std::size_t pixels);

private:
    std::mutex lock_;
    std::condition_variable left_;
    std::size_t mostPixels_;
    std::size_t mostWaiting_;
    std::size_t drawing_ = 0;
    std::size_t waiting_ = 0;
};

// Two of the largest pictures at once.
inline constexpr std::size_t kPagePixelBudget = std::size_t{2} * 4096 * 4096;
inline constexpr std::size_t kMostWaitingPictures = 32;

// What the page's API answers from. The context is the program's as read at
// the start (or the last reload): stations, configuration and solar tables,
// so that no request reads a file.
struct PageApiSetting {
    const std::vector<Command>* commands;
    std::function<std::shared_ptr<const CommandContext>()> state;
    PictureCache* maps = nullptr;   // where map pictures are kept, when they are
    DrawingGate* drawing = nullptr;  // how many pictures are drawn at once, when limited
};

// What a request under /api/ asks one of the commands: its typed request,
// and the picture type ("png", "svg") when it asks for the picture.
struct PageQuestion {
    const Command* command;
    CommandRequest request;
    std::string picture;
};

// The question, or the reply that refuses it: 400 for text that is not
// UTF-8 or holds a NUL, a parameter given twice or one the command does not
// take, 404 for an address that is no command's. Nothing is computed.
std::variant<PageQuestion, server::ApiReply> readPageQuestion(const server::ApiRequest& request,
                                                             const std::vector<Command>& commands);

// The answer to one request under /api/.
server::ApiReply answerPageApi(const server::ApiRequest& request, const PageApiSetting& setting);

// The context a server answers from: the configuration read, and its solar
// tables too, from the context the program started with; notes about the
// country file, read at its first use, go to notes.
std::shared_ptr<const CommandContext> loadPageState(const CommandContext& started, std::ostream& notes);

// commands is the program's list, which may be filled after this call.
Command addServeCommand(CLI::App& program, const CommandContext& context, const std::vector<Command>& commands);

}  // namespace tarvelo
