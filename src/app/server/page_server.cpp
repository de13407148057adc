// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/server/page_server.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "app/server/page_assets.hpp"
#include "app/server/request_head.hpp"
#include "platform/signals.hpp"

// The library reads and answers each request through
// Server::process_request, given a Stream of this program's own: the
// connections are read, limited and timed here (see request_head.hpp for
// why), which its public interface has no place for. That member is
// protected and its behaviour is the library's to change (later versions
// take other arguments), so the build takes this version only; the tests of
// page_server_test check the protections it carries.
static_assert(std::string_view(CPPHTTPLIB_VERSION) == "0.11.4",
              "the server is built and tested against cpp-httplib 0.11.4");

namespace tarvelo::server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The page loads its script, style, pictures and data from its own origin
// only: no inline script, nothing from another site, no framing.
constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
constexpr std::string_view kPlainText = "text/plain; charset=utf-8";
// One connection carries this many requests at most.
constexpr int kRequestsPerConnection = 100;
// The threads that answer requests. A connection holds one only from a
// whole request head to the end of its reply: waiting for a client, idle or
// slow, costs a place in the waiting room and no thread.
constexpr std::size_t kWorkers = 16;
// Connections open at once at most; past it, or past the descriptors the
// process may open, the one that has kept the server waiting longest goes.
constexpr std::size_t kConnectionLimit = 4096;
// Descriptors kept free of connections, for files, pipes and pictures.
constexpr std::size_t kDescriptorReserve = 64;
// While requests wait for a thread, or the server is stopping, a client
// that takes no part of its reply for this long loses its connection.
constexpr auto kBusyWriteWait = 250ms;
// After a refusal the client may still be sending. What arrives meanwhile
// is read and dropped for this long before the close, so that the client
// gets the refusal rather than a reset that would discard it.
constexpr auto kLinger = 200ms;
// A connection is closed to make room only once it has kept the server
// waiting this long: a burst of new clients waits in the backlog instead.
constexpr auto kSlowAfter = 1s;
// When no connection can be taken, nor one closed to make room, the
// backlog keeps the next ones this long before the server looks again.
constexpr auto kFullPause = 20ms;
// How often a waiting thread looks whether the server is stopping.
constexpr auto kStopCheck = 50ms;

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

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1000));
}

// The connections the server may keep open at once: as many as the
// descriptors allow, raised to the hard limit where the soft one is lower.
std::size_t connectionCapacity() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return 256;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, kConnectionLimit + kDescriptorReserve);
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur <= 2 * kDescriptorReserve) return kDescriptorReserve;
    return std::min<std::size_t>(kConnectionLimit, files.rlim_cur - kDescriptorReserve);
}

// One accepted connection: the bytes read ahead of the library, which reads
// the request through it, and the times it is judged by.
class Connection final : public httplib::Stream {
public:
    Connection(int fd, Clock::time_point now) : fd_(fd), opened_(now), waitingSince_(now) {
        const int yes = 1;
        // The head and the body of a reply go out in separate writes; with
        // Nagle's rule the second would wait for the client's delayed ACK.
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~Connection() override { ::close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int descriptor() const { return fd_; }
    bool lingering() const { return lingerEnd_.has_value(); }
    int served() const { return served_; }

    // Since when the server waits for this client: for its first request
    // since the connection opened, for a later one since the last reply.
    Clock::time_point waitingSince() const { return waitingSince_; }

    // When the server stops waiting: the head must be whole within the
    // head time of the connection's start or of its first byte, and a
    // kept-alive connection must begin its next request within the idle time.
    Clock::time_point deadline(const ServerTimes& times) const {
        if (lingerEnd_) return *lingerEnd_;
        if (served_ == 0) return opened_ + times.head;
        if (headStart_) return *headStart_ + times.head;
        return waitingSince_ + times.idle;
    }

    // Reads what the client sent, up to kBufferLimit buffered; false at the
    // end of the connection (what came before it may still be a request)
    // or a failure. A lingering connection's bytes are dropped.
    bool receive() {
        char chunk[4096];
        for (;;) {
            const std::size_t room = lingering() ? sizeof chunk : std::min(sizeof chunk, kBufferLimit - buffered_.size());
            if (room == 0) return true;
            const ssize_t n = ::recv(fd_, chunk, room, MSG_DONTWAIT);
            if (n > 0) {
                if (!headStart_) headStart_ = Clock::now();
                if (!lingering()) buffered_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) return false;
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }

    HeadVerdict examine() { return examineHead(buffered_); }

    // Answers without the library, closes the sending side and lingers.
    void refuse(const HeadVerdict& verdict) {
        const std::string reason(verdict.reason);
        const std::string body = "tarvelo: " + lowercase(reason) + "\n";
        std::string reply = "HTTP/1.1 " + std::to_string(verdict.status) + " " + reason + "\r\n";
        reply += "Content-Type: " + std::string(kPlainText) + "\r\n";
        reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        reply += "X-Content-Type-Options: nosniff\r\n";
        reply += "Content-Security-Policy: " + std::string(kContentSecurityPolicy) + "\r\n";
        reply += std::string(verdict.extraHeaders) + "Connection: close\r\n\r\n" + body;
        // A fresh socket's send buffer takes a refusal whole.
        [[maybe_unused]] const ssize_t sent = ::send(fd_, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(fd_, SHUT_WR);
        buffered_.clear();
        lingerEnd_ = Clock::now() + kLinger;
    }

    // Before the library reads a request: when its reply must have gone,
    // and whether to stop waiting early for a slow reader because requests
    // wait for this thread or the server is stopping.
    void beginReply(const ServerTimes& times, const std::atomic<std::size_t>& othersWaiting,
                    const std::atomic<bool>& stopping) {
        times_ = times;
        othersWaiting_ = &othersWaiting;
        stopping_ = &stopping;
        replyDeadline_ = Clock::now() + times.reply;
    }

    // After the reply: the next request is waited for from now.
    void endReply() {
        ++served_;
        taken_ = 0;
        headStart_.reset();
        if (!buffered_.empty()) headStart_ = Clock::now();
        waitingSince_ = Clock::now();
    }

    bool is_readable() const override { return taken_ < buffered_.size(); }
    bool is_writable() const override { return waitWritable(Clock::now()); }

    // The library reads the head that examine() found whole, and no more.
    ssize_t read(char* ptr, size_t size) override {
        if (taken_ >= buffered_.size()) return -1;
        const std::size_t n = std::min(size, buffered_.size() - taken_);
        std::memcpy(ptr, buffered_.data() + taken_, n);
        taken_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (Clock::time_point progress = Clock::now();;) {
            const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!waitWritable(progress)) return -1;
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

    // The bytes the library took are the last request's; the rest stays.
    void dropTaken() {
        buffered_.erase(0, taken_);
        taken_ = 0;
    }

private:
    // Waits for room to write: within the write time of the last progress,
    // within the reply's deadline, and only briefly while others wait.
    bool waitWritable(Clock::time_point progress) const {
        for (;;) {
            const auto now = Clock::now();
            const bool hurry = (othersWaiting_ != nullptr && *othersWaiting_ > 0) || (stopping_ != nullptr && *stopping_);
            const auto limit = std::min(progress + (hurry ? std::chrono::milliseconds(kBusyWriteWait) : times_.write),
                                        replyDeadline_);
            if (now >= limit) return false;
            pollfd p{fd_, POLLOUT, 0};
            const int n = ::poll(&p, 1, std::min(millisecondsUntil(limit), static_cast<int>(kStopCheck.count())));
            if (n > 0) return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
            if (n < 0 && errno != EINTR) return false;
        }
    }

    int fd_;
    Clock::time_point opened_;
    Clock::time_point waitingSince_;
    std::optional<Clock::time_point> headStart_;
    std::optional<Clock::time_point> lingerEnd_;
    std::string buffered_;  // read from the socket and not yet given to the library, from taken_ on
    std::size_t taken_ = 0;
    int served_ = 0;
    ServerTimes times_;
    const std::atomic<std::size_t>* othersWaiting_ = nullptr;
    const std::atomic<bool>* stopping_ = nullptr;
    Clock::time_point replyDeadline_;
};

using ConnectionPointer = std::unique_ptr<Connection>;

// The library's server, asked to read and answer one request at a time
// from a connection whose head is already whole.
class RequestReader final : public httplib::Server {
public:
    // False when the connection is to be closed after the reply.
    bool answer(Connection& connection, bool last) {
        bool closed = false;
        const bool kept = process_request(connection, last, closed, [](httplib::Request&) {});
        return kept && !closed && !last;
    }
};

// Binds HOST:PORT and listens, with a backlog as long as the system takes.
// SO_REUSEADDR only lets a restart bind while old connections linger; a
// second server on the port fails.
int listenOn(const ListenAddress& address) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(address.port);
    const std::string where = "cannot listen on " + hostAndPort(address.host, address.port) + ": ";
    if (::getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found) != 0)
        throw ListenError(where + "the address is not one of this machine's");
    int error = EADDRNOTAVAIL;
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        const int fd = ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, each->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, each->ai_addr, each->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            ::freeaddrinfo(found);
            return fd;
        }
        error = errno;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    throw ListenError(where + std::strerror(error));
}

int boundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
    return set;
}

}  // namespace

struct PageServer::State {
    State(ApiHandler handler, const ServerTimes& serverTimes) : api(std::move(handler)), times(serverTimes) {}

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
        http.set_payload_max_length(kPayloadLimit);
        // What the replies say of the connection; the limits are this file's.
        http.set_keep_alive_max_count(kRequestsPerConnection);
        http.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(times.idle).count());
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

    // The waiting room, on a thread of its own: accepts connections and
    // reads their heads, hands each whole request to a worker and takes the
    // connection back after its reply.
    void waitingRoom() {
        std::vector<ConnectionPointer> waiting;
        std::vector<pollfd> polled;
        bool listening = true;
        Clock::time_point acceptFrom = Clock::now();
        while (!stopping) {
            for (ConnectionPointer& back : takeReturned()) {
                if (!dispatchIfWhole(back)) waiting.push_back(std::move(back));
            }
            polled.clear();
            polled.push_back({wakePipe[0], POLLIN, 0});
            const bool accepting = listening && Clock::now() >= acceptFrom;
            polled.push_back({accepting ? listener : -1, POLLIN, 0});
            Clock::time_point next = accepting ? Clock::now() + 1s : std::min(Clock::now() + 1s, acceptFrom);
            for (const ConnectionPointer& each : waiting) {
                polled.push_back({each->descriptor(), POLLIN, 0});
                next = std::min(next, each->deadline(times));
            }
            if (::poll(polled.data(), polled.size(), millisecondsUntil(next)) < 0 && errno != EINTR) break;
            if (polled[0].revents != 0) drainWakePipe();
            const auto now = Clock::now();
            // Each connection polled, by its place; new ones come after.
            std::vector<ConnectionPointer> kept;
            kept.reserve(waiting.size());
            for (std::size_t i = 0; i < waiting.size(); ++i) {
                ConnectionPointer& each = waiting[i];
                const bool readable = polled[i + 2].revents != 0;
                const bool open = !readable || each->receive();
                if (each->lingering()) {
                    if (open && now < each->deadline(times)) kept.push_back(std::move(each));
                    continue;
                }
                if (readable && dispatchIfWhole(each)) continue;
                if (open && now < each->deadline(times)) kept.push_back(std::move(each));
            }
            waiting = std::move(kept);
            if (polled[1].revents != 0) {
                switch (accept(waiting, now)) {
                case Accepted::all: break;
                case Accepted::full: acceptFrom = now + kFullPause; break;
                case Accepted::failed: listening = false; break;
                }
            }
        }
        ::close(listener);
        listener = -1;
        waiting.clear();
        {
            const std::lock_guard lock(queueLock);
            closing = true;
        }
        queueReady.notify_all();
        listenerEnded = true;
        [[maybe_unused]] const ssize_t written = ::write(stoppedPipe[1], "x", 1);
    }

    enum class Accepted {
        all,     // every connection waiting in the backlog
        full,    // no room for more, and none could be made
        failed,  // the listening socket failed
    };

    // Requests queued for a worker hold their descriptors too.
    Accepted accept(std::vector<ConnectionPointer>& waiting, Clock::time_point now) {
        for (;;) {
            if (waiting.size() + busy + queued >= capacity && !cutSlowest(waiting, now)) return Accepted::full;
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0) {
                waiting.push_back(std::make_unique<Connection>(fd, now));
                continue;
            }
            switch (errno) {
            case EAGAIN:
#if EAGAIN != EWOULDBLOCK
            case EWOULDBLOCK:
#endif
                return Accepted::all;
            case EINTR:
            case ECONNABORTED:
            case EPROTO:
                continue;
            case EMFILE:
            case ENFILE:
            case ENOBUFS:
            case ENOMEM:
                // Out of descriptors or memory: the slowest client gives
                // way, or the new one waits in the backlog.
                if (!cutSlowest(waiting, now)) return Accepted::full;
                continue;
            default: return Accepted::failed;
            }
        }
    }

    // Closes the connection that has kept the server waiting longest, if
    // that has been long enough to call it slow.
    static bool cutSlowest(std::vector<ConnectionPointer>& waiting, Clock::time_point now) {
        const auto slowest = std::min_element(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
            return a->waitingSince() < b->waitingSince();
        });
        if (slowest == waiting.end() || now - (*slowest)->waitingSince() < kSlowAfter) return false;
        waiting.erase(slowest);
        return true;
    }

    // Hands the connection to a worker when its buffered bytes begin with
    // a whole request, or refuses it; true when it left the waiting room.
    bool dispatchIfWhole(ConnectionPointer& connection) {
        const HeadVerdict verdict = connection->examine();
        switch (verdict.kind) {
        case HeadVerdict::Kind::incomplete: return false;
        case HeadVerdict::Kind::refusal: connection->refuse(verdict); return false;
        case HeadVerdict::Kind::request: break;
        }
        {
            const std::lock_guard lock(queueLock);
            ready.push_back(std::move(connection));
            ++queued;
        }
        queueReady.notify_one();
        return true;
    }

    void worker() {
        for (;;) {
            ConnectionPointer connection;
            {
                std::unique_lock lock(queueLock);
                queueReady.wait(lock, [this] { return !ready.empty() || closing; });
                if (ready.empty()) return;
                connection = std::move(ready.front());
                ready.pop_front();
                --queued;
                ++busy;
            }
            connection->beginReply(times, queued, stopping);
            const bool last = connection->served() + 1 >= kRequestsPerConnection || stopping;
            const bool keep = http.answer(*connection, last);
            connection->dropTaken();
            connection->endReply();
            {
                const std::lock_guard lock(queueLock);
                --busy;
                if (keep && !stopping) returned.push_back(std::move(connection));
            }
            wake();
        }
    }

    std::vector<ConnectionPointer> takeReturned() {
        const std::lock_guard lock(queueLock);
        return std::exchange(returned, {});
    }

    void wake() { [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], "x", 1); }

    void drainWakePipe() {
        char sink[64];
        while (::read(wakePipe[0], sink, sizeof sink) > 0) {
        }
    }

    ApiHandler api;
    ServerTimes times;
    RequestReader http;
    std::atomic<bool> stopping{false};
    std::atomic<bool> listenerEnded{false};
    ListenAddress address;
    int port = 0;
    int listener = -1;
    std::size_t capacity = 0;
    std::vector<std::string> allowedHosts;
    std::thread room;
    std::vector<std::thread> workers;

    std::mutex queueLock;
    std::condition_variable queueReady;
    std::deque<ConnectionPointer> ready;       // whole requests waiting for a worker
    std::atomic<std::size_t> queued{0};        // their number, which slow readers give way to
    std::atomic<std::size_t> busy{0};          // connections with a worker
    std::vector<ConnectionPointer> returned;   // back from a worker, for the waiting room
    bool closing = false;                      // no more requests come: the workers end

    int stoppedPipe[2] = {-1, -1};
    int wakePipe[2] = {-1, -1};
};

PageServer::PageServer(ApiHandler api, ServerTimes times) : state_(std::make_unique<State>(std::move(api), times)) {
    state_->configure();
    if (::pipe2(state_->stoppedPipe, O_CLOEXEC) != 0 || ::pipe2(state_->wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create a pipe");
}

PageServer::~PageServer() {
    stop();
    for (int fd : {state_->stoppedPipe[0], state_->stoppedPipe[1], state_->wakePipe[0], state_->wakePipe[1]})
        ::close(fd);
}

void PageServer::start(const ListenAddress& address) {
    State& s = *state_;
    s.listener = listenOn(address);
    s.address = address;
    s.port = boundPort(s.listener);
    s.capacity = connectionCapacity();
    s.allowedHosts = {lowercase(hostAndPort(address.host, s.port)), hostAndPort("localhost", s.port),
                      hostAndPort("127.0.0.1", s.port), hostAndPort("::1", s.port)};
    const platform::RequestSignalsHeld held;
    for (std::size_t i = 0; i < kWorkers; ++i) s.workers.emplace_back([&s] { s.worker(); });
    s.room = std::thread([&s] { s.waitingRoom(); });
}

int PageServer::port() const { return state_->port; }

std::string PageServer::url() const { return "http://" + hostAndPort(state_->address.host, state_->port) + "/"; }

void PageServer::stop() {
    State& s = *state_;
    if (!s.room.joinable()) return;
    s.stopping = true;
    s.wake();
    s.room.join();
    for (std::thread& worker : s.workers) worker.join();
    s.workers.clear();
    s.returned.clear();
}

void PageServer::stopWithin(std::chrono::milliseconds grace) {
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    std::thread([stopped, grace] {
        std::this_thread::sleep_for(grace);
        if (!*stopped) std::_Exit(0);
    }).detach();
    stop();
    *stopped = true;
}

int PageServer::stoppedDescriptor() const { return state_->stoppedPipe[0]; }

bool PageServer::waitForStopRequest(const std::function<void()>& hangup) const {
    // The signals are taken from a descriptor rather than by a handler, so
    // that no flag is raised that a request in flight would stop for.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    if (platform::requestPending()) return true;
    const int taken = ::signalfd(-1, &signals, SFD_CLOEXEC);
    bool requested = false;
    for (;;) {
        pollfd polled[] = {{taken, POLLIN, 0}, {stoppedDescriptor(), POLLIN, 0}};
        if (::poll(polled, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[0].revents != 0) {
            signalfd_siginfo info{};
            const ssize_t n = ::read(taken, &info, sizeof info);
            if (hangup && n == static_cast<ssize_t>(sizeof info) && info.ssi_signo == SIGHUP) {
                hangup();
                continue;
            }
            requested = true;
            break;
        }
        if (polled[1].revents != 0) break;
    }
    ::close(taken);
    return requested;
}

}  // namespace tarvelo::server
