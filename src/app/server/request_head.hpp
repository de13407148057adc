// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the server makes of the bytes a client sent, before the HTTP library
// reads any of them. The library would take a request head of any length
// into memory, skip a line it cannot read, ignore a GET's body (which the
// next request would then start with) and answer each range asked for; so
// a head reaches it only whole, within its limit and well formed:
// - a request line of a method, an absolute path and HTTP/1.0 or 1.1;
// - fields of a name, a colon straight after it and a value, each line
//   ending in CRLF, no NUL or other control byte anywhere;
// - one Host at most; no Transfer-Encoding; one Content-Length at most, of
//   no more than kPayloadLimit.
// A Range field is dropped: the whole resource is the answer; and so are
// the body and its Content-Length.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelo::server {

// A request head (request line and header fields, with the empty line that
// ends it) longer than this is refused with 431.
inline constexpr std::size_t kHeadLimit = 8192;
// The longest body a request may bring (413 past it); it is read and dropped.
inline constexpr std::size_t kPayloadLimit = 1024;
// The most a connection buffers: a head and its body.
inline constexpr std::size_t kBufferLimit = kHeadLimit + kPayloadLimit;

struct HeadVerdict {
    enum class Kind {
        incomplete,  // more bytes are needed
        request,     // the bytes begin with a request the library may read
        refusal,     // answer with status and reason, and close
    };
    Kind kind = Kind::incomplete;
    int status = 0;
    std::string_view reason;
    std::string_view extraHeaders;  // each ending in CRLF
};

// Looks at the bytes buffered from a connection, at most kBufferLimit of
// them. For a request, the bytes are rewritten to begin with its head
// alone, Range and Content-Length fields and body dropped, and the next
// request's bytes after.
HeadVerdict examineHead(std::string& bytes);

}  // namespace tarvelo::server
