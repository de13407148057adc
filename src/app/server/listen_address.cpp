// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/server/listen_address.hpp"

#include <arpa/inet.h>

#include <stdexcept>

#include "app/inputs/number_text.hpp"

namespace tarvelo::server {
namespace {

int parsePort(std::string_view text) {
    const std::optional<int> port = wholeNumber(text);
    if (!port || *port > 65535) throw std::invalid_argument("the port must be a number from 0 to 65535");
    return *port;
}

bool isIpv6Literal(std::string_view host) { return host.find(':') != std::string_view::npos; }

}  // namespace

ListenAddress parseListenAddress(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return ListenAddress{std::string(kDefaultListenHost), parsePort(text)};
    std::string_view host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    } else if (isIpv6Literal(host)) {
        throw std::invalid_argument("an IPv6 address is written in brackets, as [::1]:8731");
    }
    if (host.empty()) throw std::invalid_argument("the host is missing before the colon");
    return ListenAddress{std::string(host), parsePort(text.substr(colon + 1))};
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string hostAndPort(std::string_view host, int port) {
    const std::string shown = isIpv6Literal(host) ? "[" + std::string(host) + "]" : std::string(host);
    return shown + ":" + std::to_string(port);
}

}  // namespace tarvelo::server
