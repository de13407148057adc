// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/server/page_server.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "app/server/page_assets.hpp"
#include "platform/signals.hpp"

namespace tarvelo::server {
namespace {

using Clock = std::chrono::steady_clock;

// The page loads its script, style, pictures and data from its own origin
// only: no inline script, nothing from another site, no framing.
constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
constexpr std::string_view kPlainText = "text/plain; charset=utf-8";
// One connection carries this many requests at most, so that a client
// cannot keep a thread for ever.
constexpr int kRequestsPerConnection = 100;
// A kept-alive connection has a thread to itself while it lasts, so the
// threads are as many as the clients expected at once (a browser opens up
// to six); a connection beyond them waits for one to end. Those waiting
// on their clients cost no processor time.
constexpr std::size_t kWorkers = 64;
// How often a waiting thread looks whether the server is stopping.
constexpr auto kStopCheck = std::chrono::milliseconds(50);
// After a refusal the client may still be sending. What arrives meanwhile
// is read and dropped for this long before the close, so that the client
// gets the refusal rather than a reset that would discard it.
constexpr auto kLinger = std::chrono::milliseconds(200);

std::string_view assetType(std::string_view name) {
    if (name.ends_with(".html")) return "text/html; charset=utf-8";
    if (name.ends_with(".css")) return "text/css; charset=utf-8";
    if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
    if (name.ends_with(".svg")) return "image/svg+xml; charset=utf-8";
    return "application/octet-stream";
}

const PageAsset* assetAt(std::string_view path) {
    const std::string_view name = path == "/" ? "index.html" : path.substr(1);
    if (path.empty() || path.front() != '/' || (path != "/" && name == "index.html")) return nullptr;
    for (const PageAsset& asset : pageAssets())
        if (asset.name == name) return &asset;
    return nullptr;
}

std::string_view reasonPhrase(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    default: return "Error";
    }
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

enum class Wait { ready, timeout, stopping, failed };

// Waits for the descriptor's events until the deadline, or until stopping
// turns true when one is given.
Wait waitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>* stopping) {
    for (;;) {
        if (stopping != nullptr && *stopping) return Wait::stopping;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return Wait::timeout;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::min(left, kStopCheck).count()));
        if (n > 0) return Wait::ready;  // a hangup or error too: the next read or write reports it
        if (n < 0 && errno != EINTR) return Wait::failed;
    }
}

// One accepted connection: the bytes read ahead of the library, which reads
// the request through it, and the time limits of each request.
class Connection final : public httplib::Stream {
public:
    enum class Head { complete, tooLarge, missing };

    Connection(int fd, const ServerTimes& times) : fd_(fd), times_(times) {
        const int yes = 1;
        // The head and the body of a reply go out in separate writes; with
        // Nagle's rule the second would wait for the client's delayed ACK.
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~Connection() override { ::close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Reads until the buffered bytes begin with a whole request head: the
    // first request's within the head time of the connection's start, a
    // later one's first byte within the idle time.
    Head readHead(const std::atomic<bool>& stopping, bool first) {
        buffered_.erase(0, taken_);
        taken_ = 0;
        if (buffered_.empty() && !first &&
            waitFor(fd_, POLLIN, Clock::now() + times_.idle, &stopping) != Wait::ready)
            return Head::missing;
        deadline_ = Clock::now() + times_.head;
        for (;;) {
            const std::size_t end = headEnd();
            if (end != std::string::npos && end <= kHeadLimit) return Head::complete;
            if (buffered_.size() > kHeadLimit) return Head::tooLarge;
            if (waitFor(fd_, POLLIN, deadline_, &stopping) != Wait::ready) return Head::missing;
            // Never more than one byte past the limit: that is enough to know.
            char chunk[4096];
            const ssize_t n = receive(chunk, std::min(sizeof chunk, kHeadLimit + 1 - buffered_.size()));
            if (n <= 0) return Head::missing;
            buffered_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    std::string_view method() const {
        const std::string_view head(buffered_);
        return head.substr(0, head.find(' '));
    }

    // The value of the head's field, or nullopt when it has none. A field
    // given twice counts as bad, as a request that means two things is.
    enum class Field { absent, present, repeated };
    Field field(std::string_view name, std::string& value) const {
        const std::string head = lowercase(buffered_.substr(0, headEnd()));
        const std::string key = "\n" + lowercase(std::string(name)) + ":";
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return Field::absent;
        if (head.find(key, at + 1) != std::string::npos) return Field::repeated;
        const std::size_t start = at + key.size();
        value = buffered_.substr(start, head.find('\n', start) - start);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        return Field::present;
    }

    // The library reads no body of a GET or HEAD; what a client sent along
    // is dropped here, so that the next request starts where it should.
    bool skip(std::size_t length) {
        char sink[kPayloadLimit];
        while (length > 0) {
            const ssize_t n = read(sink, std::min(length, sizeof sink));
            if (n <= 0) return false;
            length -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // Answers without the library and closes, for a request it should not see.
    void refuse(int status, std::string_view reason, std::string_view extraHeaders = {}) {
        const std::string body = "tarvelo: " + lowercase(std::string(reason)) + "\n";
        std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
        reply += "Content-Type: " + std::string(kPlainText) + "\r\n";
        reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        reply += "X-Content-Type-Options: nosniff\r\n";
        reply += "Content-Security-Policy: " + std::string(kContentSecurityPolicy) + "\r\n";
        reply += std::string(extraHeaders) + "Connection: close\r\n\r\n" + body;
        for (std::size_t sent = 0; sent < reply.size();) {
            const ssize_t n = write(reply.data() + sent, reply.size() - sent);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd_, SHUT_WR);
        const auto lingerEnd = Clock::now() + kLinger;
        char sink[4096];
        while (waitFor(fd_, POLLIN, lingerEnd, nullptr) == Wait::ready && receive(sink, sizeof sink) > 0) {
        }
    }

    bool is_readable() const override {
        return taken_ < buffered_.size() || waitFor(fd_, POLLIN, deadline_, nullptr) == Wait::ready;
    }
    bool is_writable() const override {
        return waitFor(fd_, POLLOUT, Clock::now() + times_.write, nullptr) == Wait::ready;
    }

    // The buffered bytes first; then the socket, until the request's
    // deadline, which covers its body too.
    ssize_t read(char* ptr, size_t size) override {
        if (taken_ < buffered_.size()) {
            const std::size_t n = std::min(size, buffered_.size() - taken_);
            std::memcpy(ptr, buffered_.data() + taken_, n);
            taken_ += n;
            return static_cast<ssize_t>(n);
        }
        if (waitFor(fd_, POLLIN, deadline_, nullptr) != Wait::ready) return -1;
        return receive(ptr, size);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (waitFor(fd_, POLLOUT, Clock::now() + times_.write, nullptr) != Wait::ready) return -1;
        }
    }

    // The handlers never ask who is connected.
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return fd_; }

private:
    // Where the head ends in the buffered bytes (after its empty line), or npos.
    std::size_t headEnd() const {
        const std::size_t crlf = buffered_.find("\r\n\r\n");
        const std::size_t lf = buffered_.find("\n\n");
        const std::size_t end = std::min(crlf == std::string::npos ? crlf : crlf + 4, lf == std::string::npos ? lf : lf + 2);
        return end;
    }

    ssize_t receive(char* ptr, std::size_t size) {
        for (;;) {
            const ssize_t n = ::recv(fd_, ptr, size, MSG_DONTWAIT);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    int fd_;
    ServerTimes times_;
    std::string buffered_;  // read from the socket and not yet given to the library, from taken_ on
    std::size_t taken_ = 0;
    Clock::time_point deadline_ = Clock::now();
};

// The length of the request's body, at most kPayloadLimit; nullopt after
// refusing a body that is too long, of no stated length or of two.
std::optional<std::size_t> bodyLength(Connection& connection) {
    std::string value;
    if (connection.field("Transfer-Encoding", value) != Connection::Field::absent) {
        connection.refuse(411, "Length Required");
        return std::nullopt;
    }
    switch (connection.field("Content-Length", value)) {
    case Connection::Field::absent: return 0;
    case Connection::Field::repeated: break;
    case Connection::Field::present: {
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (error == std::errc::result_out_of_range || (error == std::errc() && length > kPayloadLimit)) {
            connection.refuse(413, "Payload Too Large");
            return std::nullopt;
        }
        if (error == std::errc() && end == value.data() + value.size() && !value.empty()) return length;
        break;
    }
    }
    connection.refuse(400, "Bad Request");
    return std::nullopt;
}

// The library's server with the connection handling above in place of its
// own, which would let a request head grow without limit, wait for each
// byte afresh and take any method to its routing.
class GuardedServer final : public httplib::Server {
public:
    GuardedServer(const ServerTimes& times, const std::atomic<bool>& stopping) : times_(times), stopping_(stopping) {}

private:
    bool process_and_close_socket(socket_t sock) override {
        Connection connection(sock, times_);
        for (int served = 0; served < kRequestsPerConnection; ++served) {
            switch (connection.readHead(stopping_, served == 0)) {
            case Connection::Head::missing: return true;
            case Connection::Head::tooLarge:
                connection.refuse(431, "Request Header Fields Too Large");
                return true;
            case Connection::Head::complete: break;
            }
            const std::string_view method = connection.method();
            if (method != "GET" && method != "HEAD") {
                connection.refuse(405, "Method Not Allowed", "Allow: GET, HEAD\r\n");
                return true;
            }
            const std::optional<std::size_t> body = bodyLength(connection);
            if (!body) return true;
            const bool last = served + 1 == kRequestsPerConnection || stopping_;
            bool closed = false;
            if (!process_request(connection, last, closed, [](httplib::Request&) {}) || closed || last ||
                !connection.skip(*body))
                return true;
        }
        return true;
    }

    ServerTimes times_;
    const std::atomic<bool>& stopping_;
};

}  // namespace

struct PageServer::State {
    State(ApiHandler handler, const ServerTimes& times) : api(std::move(handler)), http(times, stopping) {}

    void route(const httplib::Request& request, httplib::Response& response) const {
        if (const PageAsset* asset = assetAt(request.path)) {
            response.set_content(std::string(asset->bytes), std::string(assetType(asset->name)));
            return;
        }
        if (!request.path.starts_with("/api/")) {
            response.status = 404;
            return;
        }
        ApiRequest call{request.path, {request.params.begin(), request.params.end()}};
        ApiReply reply = api(call);
        response.status = reply.status;
        response.set_content(std::move(reply.body), reply.contentType);
    }

    bool hostAllowed(const httplib::Request& request) const {
        const std::string host = lowercase(request.get_header_value("Host"));
        return std::find(allowedHosts.begin(), allowedHosts.end(), host) != allowedHosts.end();
    }

    void configure() {
        // The library's own socket options add SO_REUSEPORT, with which a
        // second server would share the port silently; SO_REUSEADDR alone
        // only lets a restart bind while old connections linger.
        http.set_socket_options([](socket_t sock) {
            const int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        http.set_payload_max_length(kPayloadLimit);
        http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            if (hostAllowed(request)) return httplib::Server::HandlerResponse::Unhandled;
            response.status = 403;
            response.set_content("tarvelo: this server answers only requests addressed to it by its own address\n",
                                 std::string(kPlainText));
            return httplib::Server::HandlerResponse::Handled;
        });
        http.Get(".*", [this](const httplib::Request& request, httplib::Response& response) { route(request, response); });
        http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            response.status = 500;
            response.set_content("tarvelo: internal error\n", std::string(kPlainText));
        });
        http.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& response) {
                if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
                response.set_content("tarvelo: " + lowercase(std::string(reasonPhrase(response.status))) + "\n",
                                     std::string(kPlainText));
                return httplib::Server::HandlerResponse::Handled;
            }));
        http.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Content-Type-Options", "nosniff");
            response.set_header("Content-Security-Policy", std::string(kContentSecurityPolicy));
        });
    }

    ApiHandler api;
    std::atomic<bool> stopping{false};
    std::atomic<bool> listenerEnded{false};
    GuardedServer http;
    ListenAddress address;
    int port = 0;
    std::vector<std::string> allowedHosts;
    std::thread listener;
    int stoppedPipe[2] = {-1, -1};
};

PageServer::PageServer(ApiHandler api, ServerTimes times) : state_(std::make_unique<State>(std::move(api), times)) {
    state_->configure();
    if (::pipe2(state_->stoppedPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
}

PageServer::~PageServer() {
    stop();
    ::close(state_->stoppedPipe[0]);
    ::close(state_->stoppedPipe[1]);
}

void PageServer::start(const ListenAddress& address) {
    State& s = *state_;
    errno = 0;
    const int port = address.port == 0 ? s.http.bind_to_any_port(address.host)
                                       : (s.http.bind_to_port(address.host, address.port) ? address.port : -1);
    if (port <= 0) {
        const int error = errno;
        throw ListenError("cannot listen on " + hostAndPort(address.host, address.port) + ": " +
                          (error != 0 ? std::strerror(error) : "the address is not one of this machine's"));
    }
    s.address = address;
    s.port = port;
    s.allowedHosts = {lowercase(hostAndPort(address.host, port)), hostAndPort("localhost", port),
                      hostAndPort("127.0.0.1", port), hostAndPort("::1", port)};
    {
        const platform::RequestSignalsHeld held;
        s.listener = std::thread([&s] {
            s.http.listen_after_bind();
            s.listenerEnded = true;
            [[maybe_unused]] const ssize_t written = ::write(s.stoppedPipe[1], "x", 1);
        });
    }
    // Until the library marks itself running, stop() would not reach it.
    while (!s.http.is_running() && !s.listenerEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int PageServer::port() const { return state_->port; }

std::string PageServer::url() const { return "http://" + hostAndPort(state_->address.host, state_->port) + "/"; }

void PageServer::stop() {
    State& s = *state_;
    if (!s.listener.joinable()) return;
    s.stopping = true;
    s.http.stop();
    s.listener.join();
}

int PageServer::stoppedDescriptor() const { return state_->stoppedPipe[0]; }

bool PageServer::waitForStopRequest() const {
    for (;;) {
        switch (platform::waitForInput(stoppedDescriptor())) {
        case platform::WaitResult::interrupted: return true;
        case platform::WaitResult::ready:
        case platform::WaitResult::hangup: return false;
        case platform::WaitResult::signal:
        case platform::WaitResult::timeout: break;
        }
    }
}

}  // namespace tarvelo::server
