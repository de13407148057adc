// SPDX-License-Identifier: GPL-3.0-or-later
// `tarvelo serve` under load on loopback, as a person starts it, in turns:
// - 64 clients of 200 requests each, mixing /api/path, /api/bands and
//   /api/map.png, each on one kept-alive connection: none may fail;
// - 200 slow clients, each sending its request heads a byte at a time on a
//   kept-alive connection, while another client must be answered within a
//   second, each time;
// - 1000 clients at once, each to be answered, and 500 at once to a server
//   allowed 150 descriptors;
// - 8 large maps at once, the server's resident memory sampled and kept
//   under 1.5 GB;
// - SIGTERM while requests are in flight: they are answered, and the
//   server ends with status 0 within 10 s.
// The latencies' p50 and p99 are reported, and the memory's peak.
//
//   tarvelo_load_test PROGRAM [CLIENTS [REQUESTS]]
//
// TARVELO_LOAD_MEMORY_MB is the memory limit in megabytes, 1536 unless
// given; 0 leaves it unchecked, as under the sanitizers, whose own
// bookkeeping would count: the maps are then small, as they are there for
// the memory, and the sanitizers' pace would make the largest slow.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Server {
    pid_t pid = -1;
    int port = 0;
};

// Starts `PROGRAM serve --listen 0`, with at most that many descriptors
// when given, and reads its port off the line it writes.
Server startServer(const char* program, rlim_t descriptors = 0) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    char serve[] = "serve";
    char listen[] = "--listen";
    char any[] = "0";
    char* arguments[] = {const_cast<char*>(program), serve, listen, any, nullptr};
    Server server;
    server.pid = ::fork();
    if (server.pid < 0) return {};
    if (server.pid == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        if (descriptors > 0) {
            const rlimit files{descriptors, descriptors};
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
        ::execve(program, arguments, environ);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string line;
    for (char c; line.find('\n') == std::string::npos && ::read(pipeEnds[0], &c, 1) == 1;) line += c;
    ::close(pipeEnds[0]);
    const std::size_t colon = line.rfind(':');
    if (line.find("serving on") != std::string::npos && colon != std::string::npos)
        server.port = std::stoi(line.substr(colon + 1));
    return server;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::mutex reportLock;
std::vector<std::string> failures;

void fail(const std::string& what) {
    const std::lock_guard guard(reportLock);
    failures.push_back(what);
}

std::string outcome(const httplib::Result& result) {
    return result ? "status " + std::to_string(result->status) : httplib::to_string(result.error());
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// --- Kept-alive clients of many requests --------------------------------------

struct Request {
    std::string route;
    std::string target;
};

// Paths and bands to the presets, and in every tenth request one of the
// day's 24 maps, which the cache then keeps.
Request requestOf(int client, int number) {
    const std::string common = "ssn=100&date=6-21";
    const std::string preset = std::to_string((client + number) % 15 + 1);
    if (number % 10 == 9)
        return {"map.png", "/api/map.png?" + common + "&hour=" + std::to_string((client + number) % 24) +
                               "&size=600x350"};
    if (number % 2 == 0) return {"path", "/api/path?" + common + "&to=" + preset};
    return {"bands", "/api/bands?" + common + "&to=" + preset};
}

void keptAliveClients(int port, int clients, int requests) {
    std::mutex lock;
    std::map<std::string, std::vector<double>> latencies;  // milliseconds, by route
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            httplib::Client connection("127.0.0.1", port);
            connection.set_keep_alive(true);
            connection.set_read_timeout(30, 0);
            std::map<std::string, std::vector<double>> mine;
            for (int number = 0; number < requests; ++number) {
                const Request request = requestOf(client, number);
                const auto start = Clock::now();
                const auto result = connection.Get(request.target);
                if (!result || result->status != 200) {
                    fail(request.target + ": " + outcome(result));
                    continue;
                }
                mine[request.route].push_back(millisecondsSince(start));
            }
            const std::lock_guard guard(lock);
            for (auto& [route, values] : mine) latencies[route].insert(latencies[route].end(), values.begin(), values.end());
        });
    }
    for (std::thread& thread : threads) thread.join();
    const double seconds = millisecondsSince(begin) / 1000.0;
    std::vector<double> every;
    for (const auto& [route, values] : latencies) every.insert(every.end(), values.begin(), values.end());
    latencies["(all)"] = every;
    std::printf("%d kept-alive clients x %d requests in %.1f s, %.0f requests/s\n", clients, requests, seconds,
                static_cast<double>(every.size()) / seconds);
    for (const auto& [route, values] : latencies)
        std::printf("  %-8s %6zu requests  p50 %8.2f ms  p99 %8.2f ms\n", route.c_str(), values.size(),
                    percentile(values, 0.5), percentile(values, 0.99));
    if (every.empty()) fail("no request was answered");
}

// --- Slow clients ---------------------------------------------------------------

// Each slow client sends its head a byte every tick, over about two
// seconds, reads its reply, and starts again on the same connection.
void slowClients(int port, int count) {
    const std::string head = "GET /api/path?ssn=100&date=6-21&to=3 HTTP/1.1\r\nHost: 127.0.0.1:" +
                             std::to_string(port) + "\r\nX-Slow: 1\r\n\r\n";
    const auto tick = 2000ms / head.size();
    struct Slow {
        int fd;
        std::size_t sent;
    };
    std::vector<Slow> slow;
    for (int i = 0; i < count; ++i) {
        const int fd = connectTo(port);
        if (fd < 0) {
            fail("a slow client could not connect");
            continue;
        }
        // Spread over the head, so that some finish theirs at any time.
        slow.push_back({fd, static_cast<std::size_t>(i) % head.size()});
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        char sink[65536];
        while (!done) {
            for (Slow& each : slow) {
                while (::recv(each.fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
                }
                ::send(each.fd, head.data() + each.sent, 1, MSG_NOSIGNAL);
                each.sent = (each.sent + 1) % head.size();
            }
            std::this_thread::sleep_for(tick);
        }
    });
    std::this_thread::sleep_for(1s);
    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10, 0);
        const auto start = Clock::now();
        const auto result = client.Get("/api/bands?ssn=100&date=6-21&to=" + std::to_string(i % 15 + 1));
        const double elapsed = millisecondsSince(start);
        latencies.push_back(elapsed);
        if (!result || result->status != 200) fail("beside the slow clients: " + outcome(result));
        if (elapsed >= 1000.0) fail("beside the slow clients, a request took " + std::to_string(elapsed) + " ms");
        std::this_thread::sleep_for(100ms);
    }
    done = true;
    trickle.join();
    for (const Slow& each : slow) ::close(each.fd);
    std::printf("%d slow clients: another client's p50 %.2f ms, worst %.2f ms\n", count, percentile(latencies, 0.5),
                percentile(latencies, 1.0));
}

// --- Many clients at once ----------------------------------------------------------

// Every client connects and sends its request before any reply is read.
void clientsAtOnce(int port, int count) {
    const auto begin = Clock::now();
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        const int fd = connectTo(port);
        if (fd < 0) {
            fail("client " + std::to_string(i) + " of many could not connect");
            continue;
        }
        const std::string target = i % 2 == 0 ? "/" : "/api/bands?ssn=100&date=6-21&to=" + std::to_string(i % 15 + 1);
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\nConnection: close\r\n\r\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        fds.push_back(fd);
    }
    std::vector<std::string> replies(fds.size());
    std::vector<bool> ended(fds.size(), false);
    std::size_t open = fds.size();
    const auto deadline = Clock::now() + 30s;
    while (open > 0 && Clock::now() < deadline) {
        std::vector<pollfd> polled;
        for (std::size_t i = 0; i < fds.size(); ++i) polled.push_back({ended[i] ? -1 : fds[i], POLLIN, 0});
        ::poll(polled.data(), polled.size(), 100);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (polled[i].revents == 0) continue;
            char chunk[65536];
            const ssize_t n = ::recv(fds[i], chunk, sizeof chunk, 0);
            if (n > 0) {
                replies[i].append(chunk, static_cast<std::size_t>(n));
            } else {
                ended[i] = true;
                --open;
            }
        }
    }
    int answered = 0;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        ::close(fds[i]);
        if (replies[i].starts_with("HTTP/1.1 200 ")) ++answered;
    }
    std::printf("%d clients at once: %d answered in %.0f ms\n", count, answered, millisecondsSince(begin));
    if (answered != count) fail(std::to_string(count - answered) + " of " + std::to_string(count) + " clients at once unanswered");
}

// --- Large maps and memory ------------------------------------------------------------

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

// The maps asked for at once, each of another hour so that none comes from
// the cache; the peak of the server's resident memory meanwhile, which must
// stay under limitMegabytes (0: not checked).
void largeMaps(const Server& server, int count, const std::string& size, long limitMegabytes) {
    std::atomic<bool> done{false};
    long peak = 0;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, residentKilobytes(server.pid));
            std::this_thread::sleep_for(20ms);
        }
    });
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port);
            client.set_read_timeout(60, 0);
            const auto result = client.Get("/api/map.png?ssn=100&date=3-21&hour=" + std::to_string(i) + "&size=" + size);
            if (!result || result->status != 200) fail("large map: " + outcome(result));
        });
    }
    for (std::thread& thread : threads) thread.join();
    done = true;
    sampler.join();
    std::printf("%d maps of %s at once in %.0f ms: the server's memory peaked at %ld MB\n", count, size.c_str(),
                millisecondsSince(begin), peak / 1024);
    if (limitMegabytes > 0 && peak / 1024 >= limitMegabytes)
        fail("the server's memory reached " + std::to_string(peak / 1024) + " MB");
}

// --- The end while requests are in flight ----------------------------------------------

bool stopsWithRequestsInFlight(const Server& server) {
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    constexpr int kInFlight = 8;
    for (int i = 0; i < kInFlight; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port);
            client.set_read_timeout(30, 0);
            const auto result = client.Get("/api/map.png?ssn=100&date=9-21&hour=" + std::to_string(i) + "&size=1600x1000");
            if (result && result->status == 200) ++answered;
            else fail("in flight at SIGTERM: " + outcome(result));
        });
    }
    std::this_thread::sleep_for(300ms);
    const auto signalled = Clock::now();
    ::kill(server.pid, SIGTERM);
    int status = 0;
    ::waitpid(server.pid, &status, 0);
    const double stopping = millisecondsSince(signalled);
    for (std::thread& thread : threads) thread.join();
    std::printf("SIGTERM with %d requests in flight: %d answered, the server ended in %.0f ms\n", kInFlight,
                answered.load(), stopping);
    if (stopping > 10000.0) fail("the server took over 10 s to stop");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void allowDescriptors(rlim_t wanted) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < wanted) {
        files.rlim_cur = std::min(wanted, files.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvelo_load_test PROGRAM [CLIENTS [REQUESTS]]\n");
        return 2;
    }
    const int clients = argc > 2 ? std::stoi(argv[2]) : 64;
    const int requests = argc > 3 ? std::stoi(argv[3]) : 200;
    allowDescriptors(4096);
    const Server server = startServer(argv[1]);
    if (server.port == 0) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    keptAliveClients(server.port, clients, requests);
    slowClients(server.port, 200);
    clientsAtOnce(server.port, 1000);
    const char* given = std::getenv("TARVELO_LOAD_MEMORY_MB");
    const long limit = given != nullptr ? std::atol(given) : 1536;
    // As many pixels as the server draws at once: the eight are drawn together.
    largeMaps(server, 8, limit > 0 ? "2048x2048" : "1024x1024", limit);
    const bool stoppedCleanly = stopsWithRequestsInFlight(server);
    // A server allowed few descriptors: the clients beyond them wait in the
    // backlog, and none is cut for being new.
    const Server limited = startServer(argv[1], 150);
    if (limited.port == 0) fail("the server with 150 descriptors did not start");
    else clientsAtOnce(limited.port, 500);
    ::kill(limited.pid, SIGTERM);
    ::waitpid(limited.pid, nullptr, 0);
    if (!stoppedCleanly) std::printf("the server did not stop with status 0\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(failures.size(), 10); ++i)
        std::printf("failed: %s\n", failures[i].c_str());
    if (failures.size() > 10) std::printf("failed: %zu more\n", failures.size() - 10);
    return failures.empty() && stoppedCleanly ? 0 : 1;
}
