// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TZ set for the length of a test, and as it was afterwards, so that what
// takes the system's time zone is tested in a zone of the test's choosing.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tarvelo::testing {

class ZoneVariable {
public:
    explicit ZoneVariable(const char* value) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", value, 1);
        ::tzset();
    }
    ~ZoneVariable() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ZoneVariable(const ZoneVariable&) = delete;
    ZoneVariable& operator=(const ZoneVariable&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace tarvelo::testing
