// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/server/page_server.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <memory>

#include "app/server/page_assets.hpp"

namespace tarvelo::server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr ServerTimes kShortTimes{500ms, 500ms, 500ms};

std::atomic<bool> slowStarted{false};

// A reply larger than the socket buffers hold, as a map picture may be.
const std::string kBigReply(8 << 20, 'b');

// Answers every /api/ address with its path and parameters, one per line;
// /api/slow takes its time, as a map picture may, and /api/big is large.
ApiReply echo(const ApiRequest& request) {
    if (request.path == "/api/slow") {
        slowStarted = true;
        std::this_thread::sleep_for(300ms);
    }
    if (request.path == "/api/big") return {200, "text/plain; charset=utf-8", kBigReply};
    std::string body = request.path + "\n";
    for (const auto& [name, value] : request.parameters) body += name + "=" + value + "\n";
    return {request.path == "/api/missing" ? 404 : 200, "text/plain; charset=utf-8", body};
}

class PageServerTest : public ::testing::Test {
protected:
    void SetUp() override { server.start({"127.0.0.1", 0}); }

    httplib::Client client() {
        httplib::Client c("127.0.0.1", server.port());
        c.set_url_encode(false);  // the paths below go out exactly as written
        c.set_read_timeout(5, 0);
        return c;
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }

    PageServer server{echo, kShortTimes};
};

// A connection of its own, for requests the library's client will not send.
class RawConnection {
public:
    // A small receive buffer makes a client that does not read hold the
    // server's writes up soon.
    explicit RawConnection(int port, int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()); }
    bool replyWaiting() {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }
    // Everything until the server closes, or what came within the wait.
    std::string receiveAll(std::chrono::milliseconds wait = 3s) {
        std::string received;
        const auto end = Clock::now() + wait;
        char chunk[4096];
        for (pollfd p{fd_, POLLIN, 0}; Clock::now() < end && ::poll(&p, 1, 50) >= 0;) {
            if (p.revents == 0) continue;
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            received.append(chunk, static_cast<std::size_t>(n));
        }
        return received;
    }

private:
    int fd_;
    bool connected_ = false;
};

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

void expectSafeHeaders(const httplib::Response& response) {
    EXPECT_NE(response.get_header_value("Content-Type").find("charset=utf-8"), std::string::npos)
        << response.get_header_value("Content-Type");
    EXPECT_EQ(response.get_header_value("X-Content-Type-Options"), "nosniff");
    const std::string policy = response.get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("script-src 'self'"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("http"), std::string::npos) << policy;
}

TEST_F(PageServerTest, ThePageAndItsFilesComeFromTheProgram) {
    auto c = client();
    struct Case {
        const char* path;
        const char* name;
        const char* type;
    };
    const Case cases[] = {
        {"/", "index.html", "text/html; charset=utf-8"},
        {"/?date=2026-12-24&hour=7", "index.html", "text/html; charset=utf-8"},
        {"/page.js", "page.js", "text/javascript; charset=utf-8"},
        {"/page.css", "page.css", "text/css; charset=utf-8"},
        {"/favicon.svg", "favicon.svg", "image/svg+xml; charset=utf-8"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        const auto response = c.Get(each.path);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->get_header_value("Content-Type"), each.type);
        for (const PageAsset& asset : pageAssets()) {
            if (asset.name == each.name) {
                EXPECT_EQ(response->body, asset.bytes);
            }
        }
        expectSafeHeaders(*response);
    }
    const auto page = c.Get("/");
    const auto head = c.Head("/");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->body, "");
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(page->body.size()));
}

TEST_F(PageServerTest, ApiAddressesGoToTheHandlerAndNothingReachesFiles) {
    auto c = client();
    const auto api = c.Get("/api/path?from=FN20&to=JO01&label=a%20b&to=x");
    ASSERT_TRUE(api);
    EXPECT_EQ(api->status, 200);
    EXPECT_EQ(api->body, "/api/path\nfrom=FN20\nlabel=a b\nto=JO01\nto=x\n");
    expectSafeHeaders(*api);

    for (const char* path : {"/../etc/passwd", "/%2e%2e/", "/%2e%2e/etc/passwd", "//etc/passwd", "/etc/passwd",
                             "/index.html", "/page.js/", "/api/missing", "/apix"}) {
        SCOPED_TRACE(path);
        const auto response = c.Get(path);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 404);
        EXPECT_EQ(response->body.find("root:"), std::string::npos);
        expectSafeHeaders(*response);
    }
}

TEST_F(PageServerTest, OnlyGetAndHeadAreServed) {
    auto c = client();
    const httplib::Result results[] = {
        c.Post("/", "a=1", "application/x-www-form-urlencoded"),
        c.Put("/api/path", "{}", "application/json"),
        c.Patch("/", "x", "text/plain"),
        c.Delete("/"),
        c.Options("/"),
    };
    for (const auto& result : results) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 405);
        EXPECT_EQ(result->get_header_value("Allow"), "GET, HEAD");
        expectSafeHeaders(*result);
    }
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.send("BREW / HTTP/1.1\r\nHost: " + host() + "\r\n\r\n"));
    EXPECT_TRUE(raw.receiveAll().starts_with("HTTP/1.1 405 "));
}

TEST_F(PageServerTest, ARequestBodyPastTheLimitIsRefused) {
    auto c = client();
    httplib::Request request;
    request.method = "GET";
    request.path = "/";
    request.body = std::string(kPayloadLimit + 1, 'x');
    request.set_header("Content-Type", "text/plain");
    const auto refused = c.send(request);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    expectSafeHeaders(*refused);

    // A body within the limit is dropped, and the next request on the
    // connection is read from where it starts.
    const std::string body = "GET /api/smuggled HTTP/1.1\r\nHost: " + host() + "\r\n\r\n";
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.send("GET /api/a HTTP/1.1\r\nHost: " + host() + "\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body + "GET /api/b HTTP/1.1\r\nHost: " + host() +
                         "\r\nConnection: close\r\n\r\n"));
    const std::string replies = raw.receiveAll();
    EXPECT_NE(replies.find("/api/a\n"), std::string::npos);
    EXPECT_NE(replies.find("/api/b\n"), std::string::npos);
    EXPECT_EQ(replies.find("smuggled"), std::string::npos);

    for (const char* fields : {"Transfer-Encoding: chunked\r\n", "Content-Length: 1\r\nContent-Length: 2\r\n",
                               "Content-Length: x\r\n", "Content-Length: 99999999999999999999999\r\n"}) {
        SCOPED_TRACE(fields);
        RawConnection bad(server.port());
        ASSERT_TRUE(bad.send("GET / HTTP/1.1\r\nHost: " + host() + "\r\n" + fields + "\r\n"));
        const std::string reply = bad.receiveAll();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 4")) << reply;
        EXPECT_EQ(reply.find("HTTP/1.1 200"), std::string::npos);
    }
}

TEST_F(PageServerTest, AHeadPastEightKilobytesIsRefusedWith431) {
    auto c = client();
    const auto longHeader = c.Get("/", {{"X-Filler", std::string(kHeadLimit, 'a')}});
    ASSERT_TRUE(longHeader);
    EXPECT_EQ(longHeader->status, 431);
    expectSafeHeaders(*longHeader);

    const auto longLine = c.Get("/api/path?from=" + std::string(kHeadLimit, 'a'));
    ASSERT_TRUE(longLine);
    EXPECT_EQ(longLine->status, 431);

    // A head of the limit exactly is still a request, one byte more is not,
    // and a body after a head of the limit is no part of it.
    const auto headOf = [&](std::size_t length, const std::string& fields = "") {
        const std::string start = "GET / HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n" + fields + "X-Filler: ";
        return start + std::string(length - start.size() - 4, 'a') + "\r\n\r\n";
    };
    struct Case {
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {headOf(kHeadLimit), "HTTP/1.1 200 "},
        {headOf(kHeadLimit + 1), "HTTP/1.1 431 "},
        {headOf(kHeadLimit, "Content-Length: 4\r\n") + "abcd", "HTTP/1.1 200 "},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.request.size());
        RawConnection raw(server.port());
        ASSERT_TRUE(raw.send(each.request));
        EXPECT_TRUE(raw.receiveAll().starts_with(each.status));
    }
}

// A server that kept what it reads would take all 64 MB and grow by as
// much; this one answers after 8 KB, and the client stops sending.
TEST_F(PageServerTest, AnEndlessRequestLineCostsTheServerNoMemory) {
    [[maybe_unused]] const long before = residentKilobytes();  // unread under ThreadSanitizer
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.send("GET /"));
    const std::string megabyte(1 << 20, 'a');
    int sent = 0;
    while (sent < 64 && !raw.replyWaiting() && raw.send(megabyte)) ++sent;
    EXPECT_LT(sent, 64) << "megabytes sent";
    EXPECT_TRUE(raw.receiveAll().starts_with("HTTP/1.1 431 "));
#ifndef __SANITIZE_THREAD__
    // Under ThreadSanitizer its own memory for the server's threads, which
    // they take as they first run, would drown the figure.
    EXPECT_LT(residentKilobytes() - before, 32 * 1024) << sent << " MB sent";
#endif
}

TEST_F(PageServerTest, OnlyRequestsForThisServersOwnNameAreAnswered) {
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string host;
        int status;
    };
    const Case cases[] = {
        {"127.0.0.1:" + port, 200},  {"localhost:" + port, 200},    {"LocalHost:" + port, 200},
        {"[::1]:" + port, 200},      {"evil.example:" + port, 403}, {"evil.example", 403},
        {"127.0.0.1", 403},          {"127.0.0.1:1", 403},          {"127.0.0.1:" + port + ".evil.example", 403},
        {"localhost.evil:" + port, 403},
    };
    auto c = client();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.host);
        const auto response = c.Get("/api/path", {{"Host", each.host}});
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, each.status);
        expectSafeHeaders(*response);
    }
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.send("GET / HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(raw.receiveAll().starts_with("HTTP/1.1 403 "));
}

TEST_F(PageServerTest, AHeadSentByteByByteIsCutOffAtTheHeadTime) {
    RawConnection raw(server.port());
    const std::string head = "GET / HTTP/1.1\r\nHost: " + host() + "\r\nX-Slow: " + std::string(40, 'a') + "\r\n\r\n";
    const auto start = Clock::now();
    std::size_t sent = 0;
    for (; sent < head.size() && raw.send(head.substr(sent, 1)); ++sent) {
        std::this_thread::sleep_for(100ms);
        if (raw.replyWaiting()) break;
    }
    // The whole head would have taken over 6 s; the server closed at its
    // head time, without an answer.
    EXPECT_LT(sent, head.size() / 2);
    EXPECT_EQ(raw.receiveAll(), "");
    EXPECT_LT(Clock::now() - start, 3s);
}

TEST_F(PageServerTest, KeptAliveConnectionsCarrySeveralRequests) {
    auto c = client();
    c.set_keep_alive(true);
    for (int i = 0; i < 3; ++i) {
        const auto response = c.Get("/api/n?i=" + std::to_string(i));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->body, "/api/n\ni=" + std::to_string(i) + "\n");
    }
    // Two requests in one write: both are answered, in order.
    RawConnection raw(server.port());
    const std::string request = "GET /api/a HTTP/1.1\r\nHost: " + host() + "\r\n\r\n";
    ASSERT_TRUE(raw.send(request + "GET /api/b HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n\r\n"));
    const std::string replies = raw.receiveAll();
    EXPECT_LT(replies.find("/api/a\n"), replies.find("/api/b\n"));
    EXPECT_NE(replies.find("/api/b\n"), std::string::npos);
}

TEST_F(PageServerTest, ASecondServerOnTheSamePortFails) {
    PageServer second(echo);
    try {
        second.start({"127.0.0.1", server.port()});
        FAIL() << "the port was shared";
    } catch (const ListenError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot listen on " + host() + ": Address already in use");
    }
    const auto response = client().Get("/api/still");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
}

TEST_F(PageServerTest, StopFinishesTheRequestInFlightAndEndsWithinASecond) {
    int slowStatus = 0;
    std::thread caller([&] {
        if (const auto slow = client().Get("/api/slow")) slowStatus = slow->status;
    });
    // An idle kept-alive connection must not hold the stop up either, nor
    // a client that takes none of its reply.
    auto idle = client();
    idle.set_keep_alive(true);
    ASSERT_TRUE(idle.Get("/"));
    RawConnection stuck(server.port(), 4096);
    ASSERT_TRUE(stuck.send("GET /api/big HTTP/1.1\r\nHost: " + host() + "\r\n\r\n"));
    while (!slowStarted) std::this_thread::yield();
    const auto start = Clock::now();
    server.stop();
    EXPECT_LT(Clock::now() - start, 1s);
    caller.join();
    EXPECT_EQ(slowStatus, 200);
    EXPECT_FALSE(client().Get("/"));
}

// A head that could be read two ways is refused and its connection ends:
// nothing after it is taken for a request.
TEST_F(PageServerTest, AnIllFramedHeadIsRefusedAndEndsItsConnection) {
    const std::string h = "Host: " + host() + "\r\n";
    const std::string next = "GET /api/smuggled HTTP/1.1\r\n" + h + "\r\n";
    struct Case {
        const char* what;
        std::string head;
    };
    const Case cases[] = {
        {"request line without a version", "GET /api/a\r\n" + h + "\r\n"},
        {"request line with a third space", "GET /api/a HTTP/1.1 x\r\n" + h + "\r\n"},
        {"target not a path", "GET api/a HTTP/1.1\r\n" + h + "\r\n"},
        {"second Host", "GET /api/a HTTP/1.1\r\n" + h + h + "\r\n"},
        {"NUL in Host", "GET /api/a HTTP/1.1\r\nHost: " + host() + std::string(1, '\0') + "x\r\n\r\n"},
        {"space before a colon", "GET /api/a HTTP/1.1\r\n" + h + "Transfer-Encoding : chunked\r\n\r\n"},
        {"line ended by LF alone", "GET /api/a HTTP/1.1\r\n" + h + "X-A: 1\nX-B: 2\r\n\r\n"},
        {"folded line", "GET /api/a HTTP/1.1\r\n" + h + "X-A: 1\r\n folded\r\n\r\n"},
        {"field without a colon", "GET /api/a HTTP/1.1\r\n" + h + "X-A\r\n\r\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        RawConnection raw(server.port());
        ASSERT_TRUE(raw.send(each.head + next));
        const auto start = Clock::now();
        const std::string reply = raw.receiveAll();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 400 ")) << reply;
        EXPECT_EQ(reply.find("smuggled"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << "a second reply: " << reply;
        EXPECT_LT(Clock::now() - start, 400ms) << "the connection stayed open";
    }
}

// However many ranges are asked for, the reply is the resource once.
TEST_F(PageServerTest, ARangeIsAnsweredWithTheWholeResource) {
    std::string many = "bytes=0-0";
    for (int i = 1; many.size() < 7000; ++i) many += "," + std::to_string(i) + "-" + std::to_string(i);
    const std::string script(std::find_if(pageAssets().begin(), pageAssets().end(), [](const PageAsset& a) {
                                 return a.name == "page.js";
                             })->bytes);
    auto c = client();
    for (const std::string& range : {many, std::string("bytes=0-9"), std::string("bytes=-5"), std::string("bytes=x")}) {
        SCOPED_TRACE(range.substr(0, 20));
        for (const char* path : {"/page.js", "/api/ranged"}) {
            const auto response = c.Get(path, {{"Range", range}});
            ASSERT_TRUE(response);
            EXPECT_EQ(response->status, 200);
            EXPECT_TRUE(response->body == (std::string(path) == "/page.js" ? script : "/api/ranged\n"))
                << response->body.size() << " bytes";
            EXPECT_EQ(response->get_header_value("Content-Length"), std::to_string(response->body.size()));
        }
    }
}

// The slow clients hold no thread: with 200 of them sending their heads a
// byte at a time, within the head time, another client is answered at once.
TEST(PageServerLoadTest, SlowClientsLeaveTheServerToOthers) {
    PageServer server{echo, ServerTimes{5s, 5s, 5s}};
    server.start({"127.0.0.1", 0});
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->send("GET / HTTP/1.1\r\nHost: " + host + "\r\nX-Slow: "));
    }
    for (int round = 0; round < 5; ++round) {
        for (auto& each : slow) each->send("a");
        std::this_thread::sleep_for(100ms);
    }
    httplib::Client c("127.0.0.1", server.port());
    c.set_read_timeout(5, 0);
    const auto start = Clock::now();
    const auto response = c.Get("/api/quick");
    EXPECT_LT(Clock::now() - start, 1s);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
}

// Clients that take no part of their large replies hold every thread; a
// request that then waits for one cuts them short and is answered.
TEST(PageServerLoadTest, ClientsThatDoNotReadGiveWayToAWaitingRequest) {
    PageServer server{echo, ServerTimes{5s, 5s, 5s}};
    server.start({"127.0.0.1", 0});
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    std::vector<std::unique_ptr<RawConnection>> stuck;
    for (int i = 0; i < 24; ++i) {
        stuck.push_back(std::make_unique<RawConnection>(server.port(), 4096));
        ASSERT_TRUE(stuck.back()->send("GET /api/big HTTP/1.1\r\nHost: " + host + "\r\n\r\n"));
    }
    std::this_thread::sleep_for(300ms);
    httplib::Client c("127.0.0.1", server.port());
    c.set_read_timeout(5, 0);
    const auto start = Clock::now();
    const auto response = c.Get("/api/quick");
    // Well within the 5 s that each stuck reply would otherwise hold its thread.
    EXPECT_LT(Clock::now() - start, 3s);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
}

// A request that would run for ever does not keep a server that was asked
// to end: after the grace the process ends, with status 0.
TEST(PageServerStopTest, ARequestStillRunningAfterTheGraceIsNotWaitedFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = Clock::now();
    EXPECT_EXIT(
        {
            std::atomic<bool> started{false};
            PageServer server{[&](const ApiRequest&) {
                started = true;
                std::this_thread::sleep_for(60s);
                return ApiReply{};
            }};
            server.start({"127.0.0.1", 0});
            std::thread caller([port = server.port()] { httplib::Client("127.0.0.1", port).Get("/api/forever"); });
            caller.detach();
            while (!started) std::this_thread::yield();
            server.stopWithin(300ms);
            std::_Exit(3);  // not reached: the grace ends the process first
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_LT(Clock::now() - start, 10s);
}

}  // namespace
}  // namespace tarvelo::server
