// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the bytes a client sent, as the server buffers them
// (at most kBufferLimit), judged before the HTTP library sees any.
// Invariants: nothing is thrown; a refusal has one of the statuses the
// server refuses with; a request leaves the bytes beginning with a whole
// head of GET or HEAD within the limit, with no NUL and no Range field,
// which is judged a request again as it stands.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/server/request_head.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo::server;
using tarvelo::fuzzing::require;

namespace {

bool hasRangeField(std::string_view head) {
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("\r\nrange:") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), std::min(size, kBufferLimit));
    const HeadVerdict verdict = examineHead(bytes);
    switch (verdict.kind) {
    case HeadVerdict::Kind::incomplete: break;
    case HeadVerdict::Kind::refusal:
        require(verdict.status == 400 || verdict.status == 405 || verdict.status == 411 || verdict.status == 413 ||
                verdict.status == 431);
        require(!verdict.reason.empty());
        break;
    case HeadVerdict::Kind::request: {
        const std::size_t end = bytes.find("\r\n\r\n");
        require(end != std::string::npos && end + 4 <= kHeadLimit);
        const std::string_view head = std::string_view(bytes).substr(0, end + 4);
        require(head.starts_with("GET ") || head.starts_with("HEAD "));
        require(head.find('\0') == std::string_view::npos);
        require(!hasRangeField(head));
        std::string again(head);
        require(examineHead(again).kind == HeadVerdict::Kind::request && again == head);
        break;
    }
    }
    return 0;
}
