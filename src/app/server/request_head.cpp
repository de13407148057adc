// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/server/request_head.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace tarvelo::server {
namespace {

// Judges the bytes a connection has received so far: wait for more, refuse, or accept a request
// and rewrite it in place. examineHead drives it, checking the request line first, then size and
// method, then each field, then the body's length. The small predicates above it decide on
// characters, lines and names, while Framing gathers what the fields say about the body for
// bodyLength to judge after the loop. Nothing is kept between calls, so each call starts again
// from the first byte.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

HeadVerdict refusal(int status, std::string_view reason, std::string_view extraHeaders = {}) {
    return {HeadVerdict::Kind::refusal, status, reason, extraHeaders};
}

HeadVerdict badRequest() { return refusal(400, "Bad Request"); }

// The characters of a method or a field name (a token).
bool isTokenCharacter(unsigned char c) {
    return std::isalnum(c) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return isTokenCharacter(static_cast<unsigned char>(c)); });
}

// A field value's bytes: visible ASCII, space and tab, and UTF-8's upper half.
bool isFieldValue(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 bytes from 0x80 up pass; CR, LF and NUL fall below 0x20 and fail.
        return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
    });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // For "  12 " the first kept index is 2 and the last 3, so the length is 3 + 1 - 2 = 2.
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// METHOD SP /PATH SP HTTP/1.x: anything else, and the rest of the head
// cannot be trusted to be where it seems, so the connection ends.
bool isRequestLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    // Without a first space, first + 1 wraps to 0 and this search finds nothing either; the next
    // line refuses both cases before the positions are used.
    const std::size_t second = line.find(' ', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    const std::string_view target = line.substr(first + 1, second - first - 1);
    // A third space ends up in here: "GET /a b HTTP/1.1" gives "b HTTP/1.1", which matches neither
    // version.
    const std::string_view version = line.substr(second + 1);
    return isToken(line.substr(0, first)) && !target.empty() && target.front() == '/' &&
           std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7f; }) &&
           (version == "HTTP/1.1" || version == "HTTP/1.0");
}

struct Framing {
    int hosts = 0;
    int lengths = 0;
    bool transferEncoding = false;
    // A view into the examined bytes, valid only until they are rewritten. With repeated fields it
    // holds the last value, but bodyLength then refuses on the count.
    std::string_view length;
};

// The length of the body a Content-Length gives, or the refusal.
std::optional<std::size_t> bodyLength(const Framing& framing, HeadVerdict& refused) {
    if (framing.lengths == 0) return 0;
    std::size_t length = 0;
    const char* end = framing.length.data() + framing.length.size();
    const auto [stop, error] = std::from_chars(framing.length.data(), end, length);
    // A number too large for size_t is still a well-formed length if digits fill the whole value,
    // so it gets 413 and not 400.
    if (framing.lengths == 1 && error == std::errc::result_out_of_range && stop == end) {
        refused = refusal(413, "Payload Too Large");
        return std::nullopt;
    }
    // from_chars takes no sign and stops at the first non-digit: "12abc" leaves stop at 'a' and is
    // refused.
    if (framing.lengths > 1 || error != std::errc() || stop != end || framing.length.empty()) {
        refused = badRequest();
        return std::nullopt;
    }
    if (length > kPayloadLimit) {
        refused = refusal(413, "Payload Too Large");
        return std::nullopt;
    }
    return length;
}

}  // namespace

// An empty verdict leaves bytes untouched, so the call can be repeated once more have been added.
HeadVerdict examineHead(std::string& bytes) {
    const std::size_t end = bytes.find(kHeadEnd);
    const std::size_t headLength = end == std::string::npos ? end : end + kHeadEnd.size();
    const std::size_t lineEnd = bytes.find(kLineEnd);
    // Checked as soon as the first line is whole, without waiting for the rest of the head.
    if (lineEnd != std::string::npos && !isRequestLine(std::string_view(bytes).substr(0, lineEnd))) return badRequest();
    if (headLength == std::string::npos || headLength > kHeadLimit) {
        // A whole head over the limit always ends here, since bytes is at least as long as it;
        // only an unfinished head goes on to wait.
        if (bytes.size() > kHeadLimit) return refusal(431, "Request Header Fields Too Large");
        // Bytes that no head may hold need not wait for its end.
        if (bytes.find('\0') != std::string::npos) return badRequest();
        return {};
    }
    const std::string_view head = std::string_view(bytes).substr(0, headLength);
    const std::string_view method = head.substr(0, head.find(' '));
    if (method != "GET" && method != "HEAD") return refusal(405, "Method Not Allowed", "Allow: GET, HEAD\r\n");

    Framing framing;
    // A copy, not a view, because it later replaces the very bytes that head points into.
    std::string kept(head.substr(0, lineEnd + kLineEnd.size()));
    // The bound is just past the last field's line end. With no fields, as in "GET / HTTP/1.1" and
    // a blank line, at and the bound are both 16 and the loop is skipped.
    for (std::size_t at = lineEnd + kLineEnd.size(); at < end + kLineEnd.size();) {
        const std::size_t next = head.find(kLineEnd, at);
        const std::string_view line = head.substr(at, next - at);
        at = next + kLineEnd.size();
        const std::size_t colon = line.find(':');
        // No space before the colon, no folded line, no CR or LF alone.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return badRequest();
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (!isFieldValue(line.substr(colon + 1))) return badRequest();
        if (equalsIgnoringCase(name, "Host")) ++framing.hosts;
        if (equalsIgnoringCase(name, "Transfer-Encoding")) framing.transferEncoding = true;
        if (equalsIgnoringCase(name, "Content-Length")) {
            ++framing.lengths;
            framing.length = value;
        }
        // The body goes with its length; the whole resource is the answer.
        if (equalsIgnoringCase(name, "Range") || equalsIgnoringCase(name, "Content-Length")) continue;
        kept.append(line).append(kLineEnd);
    }
    if (framing.hosts > 1) return badRequest();
    // Only Content-Length can tell where a body ends here, so a transfer coding is refused even
    // beside one.
    if (framing.transferEncoding) return refusal(411, "Length Required");
    HeadVerdict refused;
    const std::optional<std::size_t> body = bodyLength(framing, refused);
    if (!body) return refused;
    if (bytes.size() < headLength + *body) return {};
    kept.append(kLineEnd);
    // Head and body give way to the kept head; bytes after them, such as the start of a next
    // request, stay behind it.
    bytes.replace(0, headLength + *body, kept);
    return {HeadVerdict::Kind::request, 0, {}, {}};
}

}  // namespace tarvelo::server
