// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/server/listen_address.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvelo::server {
namespace {

TEST(ListenAddress, HostAndPortAreReadAsAnAddressBarWritesThem) {
    struct Case {
        const char* text;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:8731", "127.0.0.1", 8731},
        {"0", "127.0.0.1", 0},
        {"9000", "127.0.0.1", 9000},
        {"localhost:80", "localhost", 80},
        {"[::1]:8731", "::1", 8731},
        {"192.168.1.20:65535", "192.168.1.20", 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ListenAddress address = parseListenAddress(c.text);
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(hostAndPort(address.host, address.port), c.text[0] == '[' || std::string(c.text).find(':') != std::string::npos
                                                              ? std::string(c.text)
                                                              : "127.0.0.1:" + std::string(c.text));
    }
    for (const char* bad : {"", "host:", ":80", "127.0.0.1:65536", "127.0.0.1:-1", "127.0.0.1:80x", "::1:80", "[]:80"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseListenAddress(bad), std::invalid_argument);
    }
}

TEST(ListenAddress, OnlyThisMachinesAddressesAreLoopback) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (const char* host : {"0.0.0.0", "::", "192.168.1.20", "128.0.0.1", "example.org", "localhost.example.org"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace tarvelo::server
