// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a request target as a browser sends it, /api/NAME?QUERY,
// decoded as the server decodes it, read into the typed request of a command.
// Invariants: nothing is thrown; a request is either a command's question,
// every parameter given once, or a refusal (400 or 404) whose body is JSON
// with its error in one line of UTF-8 that names no file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/cli/command_line.hpp"
#include "app/cli/serve_command.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX and, in a query, + for a space, as URLs are decoded.
std::string decoded(std::string_view text, bool query) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int high = at + 2 < text.size() && text[at] == '%' ? hexDigit(text[at + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[at + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            at += 2;
        } else {
            result += query && text[at] == '+' ? ' ' : text[at];
        }
    }
    return result;
}

server::ApiRequest requestOf(std::string_view target) {
    const std::size_t mark = target.find('?');
    server::ApiRequest request{decoded(target.substr(0, mark), false), {}};
    if (mark == std::string_view::npos) return request;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (!pair.empty())
            request.parameters.emplace_back(decoded(pair.substr(0, equals), true),
                                            equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1), true));
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ProgramCommands program;
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    const server::ApiRequest request = requestOf(target);
    const std::variant<PageQuestion, server::ApiReply> question = readPageQuestion(request, program.commands());
    if (const auto* asked = std::get_if<PageQuestion>(&question)) {
        require(asked->command != nullptr && static_cast<bool>(asked->command->answer));
        require(asked->picture.empty() || asked->picture == "png" || asked->picture == "svg");
        for (std::size_t first = 0; first < request.parameters.size(); ++first)
            for (std::size_t second = first + 1; second < request.parameters.size(); ++second)
                require(request.parameters[first].first != request.parameters[second].first);
        return 0;
    }
    const server::ApiReply& reply = std::get<server::ApiReply>(question);
    require(reply.status == 400 || reply.status == 404);
    const nlohmann::json body = nlohmann::json::parse(reply.body);
    const std::string error = body.at("error").get<std::string>();
    fuzzing::requireOneLine(error + "\n");
    // No place of the server's own, such as its temporary folder, only what the request said.
    require(error.find("/tmp") == std::string::npos || target.find("/tmp") != std::string_view::npos);
    return 0;
}
