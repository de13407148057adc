// SPDX-License-Identifier: GPL-3.0-or-later
// `tarvelo serve` under load on loopback: 64 clients of 200 requests each,
// mixing /api/path, /api/bands and /api/map.png, each client on one
// kept-alive connection of the library's own client. No request may fail;
// the latencies' p50 and p99 are reported, by route and over all.
//
//   tarvelo_load_test PROGRAM [CLIENTS [REQUESTS]]
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Server {
    pid_t pid = -1;
    int port = 0;
};

// Starts `PROGRAM serve --listen 0` and reads its port off the line it writes.
Server startServer(const char* program) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char serve[] = "serve";
    char listen[] = "--listen";
    char any[] = "0";
    char* arguments[] = {const_cast<char*>(program), serve, listen, any, nullptr};
    Server server;
    if (posix_spawn(&server.pid, program, &actions, nullptr, arguments, environ) != 0) return {};
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string line;
    for (char c; line.find('\n') == std::string::npos && ::read(pipeEnds[0], &c, 1) == 1;) line += c;
    ::close(pipeEnds[0]);
    const std::size_t colon = line.rfind(':');
    if (line.find("serving on") != std::string::npos && colon != std::string::npos)
        server.port = std::stoi(line.substr(colon + 1));
    return server;
}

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

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvelo_load_test PROGRAM [CLIENTS [REQUESTS]]\n");
        return 2;
    }
    const int clients = argc > 2 ? std::stoi(argv[2]) : 64;
    const int requests = argc > 3 ? std::stoi(argv[3]) : 200;
    const Server server = startServer(argv[1]);
    if (server.port == 0) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }

    std::mutex lock;
    std::map<std::string, std::vector<double>> latencies;  // milliseconds, by route
    std::vector<std::string> failures;
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            httplib::Client connection("127.0.0.1", server.port);
            connection.set_keep_alive(true);
            connection.set_read_timeout(30, 0);
            std::map<std::string, std::vector<double>> mine;
            for (int number = 0; number < requests; ++number) {
                const Request request = requestOf(client, number);
                const auto start = Clock::now();
                const auto result = connection.Get(request.target);
                const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!result || result->status != 200) {
                    const std::lock_guard guard(lock);
                    failures.push_back(request.target + ": " +
                                       (result ? "status " + std::to_string(result->status) : httplib::to_string(result.error())));
                    continue;
                }
                mine[request.route].push_back(elapsed);
            }
            const std::lock_guard guard(lock);
            for (auto& [route, values] : mine) latencies[route].insert(latencies[route].end(), values.begin(), values.end());
        });
    }
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    ::kill(server.pid, SIGTERM);
    int status = 0;
    ::waitpid(server.pid, &status, 0);

    std::vector<double> every;
    for (const auto& [route, values] : latencies) every.insert(every.end(), values.begin(), values.end());
    latencies["(all)"] = every;
    std::printf("%d clients x %d requests in %.1f s, %.0f requests/s\n", clients, requests, seconds,
                static_cast<double>(every.size()) / seconds);
    for (const auto& [route, values] : latencies)
        std::printf("  %-8s %6zu requests  p50 %8.2f ms  p99 %8.2f ms\n", route.c_str(), values.size(),
                    percentile(values, 0.5), percentile(values, 0.99));
    for (std::size_t i = 0; i < std::min<std::size_t>(failures.size(), 10); ++i)
        std::printf("failed: %s\n", failures[i].c_str());
    const bool stoppedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!stoppedCleanly) std::printf("the server did not stop with status 0\n");
    return failures.empty() && stoppedCleanly && !every.empty() ? 0 : 1;
}
