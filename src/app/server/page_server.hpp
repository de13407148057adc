// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local web page's HTTP server. It serves the page compiled into the
// program at /, its style and script beside it, and hands every address
// under /api/ to the handler it is given; nothing reaches the file system.
//
// It is meant for a browser on this machine, and keeps to that:
// - a request reaches the library only once its head is whole, within
//   kHeadLimit and well formed (request_head.hpp), so a long one costs no
//   memory and a malformed one ends its connection; only GET and HEAD are
//   served (405 otherwise), a request body is small (413 past
//   kPayloadLimit), and a Range is answered with the whole resource;
// - the Host header must name this server (the listen address, localhost,
//   127.0.0.1 or [::1], with the port): a page of another site that gets
//   its own name resolved to 127.0.0.1 (DNS rebinding) is refused with 403;
// - a connection holds a thread only from a whole request head to the end
//   of its reply: clients that send slowly, or keep an idle connection,
//   wait without one, each request head must arrive within a time limit,
//   and when the connections reach what the process may open, the one that
//   kept the server waiting longest is closed;
// - the listen backlog is the longest the system takes (SOMAXCONN);
// - every reply says its Content-Type with a charset where it is text,
//   X-Content-Type-Options: nosniff, and a Content-Security-Policy that lets
//   the page load only from its own origin;
// - a second server on a port in use fails instead of sharing it.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/server/listen_address.hpp"
#include "app/server/request_head.hpp"

namespace tarvelo::server {

// What an address under /api/ is asked: its path, decoded, and the query's
// parameters, decoded, each as often as it was given.
struct ApiRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> parameters;
};

struct ApiReply {
    int status = 200;
    std::string contentType;  // text types with their charset
    std::string body;
};

using ApiHandler = std::function<ApiReply(const ApiRequest&)>;

struct ServerTimes {
    // From the first byte of a request to the end of its head.
    std::chrono::milliseconds head{5000};
    // A kept-alive connection's wait for its next request.
    std::chrono::milliseconds idle{5000};
    // Each wait for the client to take more of the reply; while other
    // requests wait for a thread, or the server stops, a quarter of a second.
    std::chrono::milliseconds write{5000};
    // From the start of a reply to its end: a stop waits no longer for it.
    std::chrono::milliseconds reply{10000};
};

// "cannot listen on HOST:PORT: REASON"
class ListenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PageServer {
public:
    explicit PageServer(ApiHandler api, ServerTimes times = {});
    ~PageServer();  // stops as stop() does
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Binds the address and serves on threads of its own. The threads hold
    // the break and termination signals back, so that they reach the
    // caller's thread. Throws ListenError.
    void start(const ListenAddress& address);

    int port() const;          // the bound port, a free one when 0 was asked
    std::string url() const;   // http://127.0.0.1:8731/

    // Stops taking connections, closes those waiting for their client,
    // finishes the requests in flight and ends the threads.
    void stop();

    // Stops as stop() does, but a request still running after the grace
    // is not waited for: the process then ends at once with status 0, as a
    // server asked to end must, whatever its requests do.
    void stopWithin(std::chrono::milliseconds grace);

    // Waits until SIGINT, SIGTERM or SIGHUP asks the program to end (true),
    // or until the server stops on its own (false). The calling thread
    // holds those signals back from then on and takes them itself, so that
    // the requests in flight, which stop() lets finish, see no request to
    // end the program. Given hangup, SIGHUP calls it instead and the wait
    // goes on.
    bool waitForStopRequest(const std::function<void()>& hangup = {}) const;

    // Becomes readable when the server stopped on its own: a failure of the
    // listening socket. Until start() it is never readable.
    int stoppedDescriptor() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarvelo::server
