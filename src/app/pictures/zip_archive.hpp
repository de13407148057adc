// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ZIP archive of whole files, each stored as it is: what a KMZ is. The
// files it holds are PNGs, already deflated, and a small KML beside them,
// so compressing again would gain little. Every file is dated 1980-01-01,
// ZIP's first day, so that the same files always make the same archive.

#include <string>
#include <vector>

namespace tarvelo {

struct ArchivedFile {
    std::string name;  // with '/' between folders
    std::string bytes;
};

// Raises a runtime_error for an archive beyond ZIP's 4 GB or 65535 files.
std::string zipArchive(const std::vector<ArchivedFile>& files);

}  // namespace tarvelo
