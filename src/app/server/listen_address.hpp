// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the page is served: `--listen HOST:PORT`, `--listen PORT` on the
// default host, `[::1]:PORT` for an IPv6 address. Port 0 asks the system
// for any free port.

#include <string>
#include <string_view>

namespace tarvelo::server {

inline constexpr std::string_view kDefaultListenHost = "127.0.0.1";
inline constexpr int kDefaultListenPort = 8731;

struct ListenAddress {
    std::string host = std::string(kDefaultListenHost);  // as bind takes it: no brackets
    int port = kDefaultListenPort;
};

// Throws std::invalid_argument with what is wrong with the text.
ListenAddress parseListenAddress(std::string_view text);

// True for 127.0.0.0/8, ::1 and localhost: only this machine can connect.
bool isLoopbackHost(std::string_view host);

// HOST:PORT as an address bar shows it, brackets around an IPv6 address.
std::string hostAndPort(std::string_view host, int port);

}  // namespace tarvelo::server
