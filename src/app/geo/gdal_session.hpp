// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every use of GDAL here needs: its drivers registered once, its error
// messages kept for the caller instead of printed, and its in-memory files,
// which let a file be made by GDAL and handed over as bytes, so that the
// program's own output rules put it in place.

#include <string>

namespace tarvelo {

// Registers GDAL's drivers on first use, and keeps GDAL's messages on this
// thread out of standard error for as long as it lives.
class GdalSession {
public:
    GdalSession();
    ~GdalSession();
    GdalSession(const GdalSession&) = delete;
    GdalSession& operator=(const GdalSession&) = delete;

    // A name under /vsimem/ that no other call, on any thread, is given.
    static std::string memoryFileName(const std::string& extension);

    // Raises a runtime_error with GDAL's last message on this thread.
    [[noreturn]] static void fail(const std::string& what);
};

// The in-memory file's bytes, which are then deleted.
std::string takeMemoryFile(const std::string& name);

}  // namespace tarvelo
