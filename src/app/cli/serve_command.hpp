// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tarvelo serve [--listen HOST:PORT]`: the local web page, whose questions
// are the commands' own. Each address under /api/ runs a command as its
// command line would: /api/path?to=JO01&ssn=100 is `tarvelo path JO01
// --ssn 100 --format json`, /api/bands.svg the same with --plot, so that a
// request and a command line always agree, in their answers and in their
// messages.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/command.hpp"
#include "app/cli/picture_cache.hpp"
#include "app/server/page_server.hpp"

namespace tarvelo {

// Runs `tarvelo ARGUMENTS...` (the program's name first) as main does,
// writing to out and err, and gives its exit status.
using CommandLineRunner =
    std::function<int(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)>;

// What the page's API needs from the program around it.
struct PageApiSetting {
    CommandLineRunner run;
    std::function<Stations()> stations;  // the stations in use
    std::string configurationFile;       // given to each command, empty for none
    std::string pictureFolder;           // a private folder for the pictures' files
    PictureCache* maps = nullptr;        // where map pictures are kept, when they are
};

// The answer to one request under /api/.
server::ApiReply answerPageApi(const server::ApiRequest& request, const PageApiSetting& setting);

Command addServeCommand(CLI::App& program, const CommandContext& context, CommandLineRunner run);

}  // namespace tarvelo
