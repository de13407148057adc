// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_place.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

namespace tarvelo::platform {

namespace {

// The system follows at most this many links in a row, and so does this.
constexpr int kMostLinksFollowed = 40;

// The parts of path still to be looked at, the first last, so that a link's
// parts can take its place at the back.
void pushParts(std::vector<std::string>& todo, const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

std::optional<std::string> currentFolder() {
    std::string folder(PATH_MAX, '\0');
    if (::getcwd(folder.data(), folder.size()) == nullptr) return std::nullopt;
    folder.resize(folder.find('\0'));
    return folder == "/" ? std::string() : folder;
}

std::string parentOf(const std::string& place) { return place.substr(0, place.rfind('/')); }

}  // namespace

std::optional<std::string> resolvedPlace(const std::string& path) {
    // The place so far, absolute, without its final slash: "" is the root.
    std::string place;
    if (path.empty() || path.front() != '/') {
        const std::optional<std::string> folder = currentFolder();
        if (!folder) return std::nullopt;
        place = *folder;
    }
    std::vector<std::string> todo;
    pushParts(todo, path);
    bool missing = false;  // a part was not there: the rest cannot be looked at
    int followed = 0;
    while (!todo.empty()) {
        const std::string part = std::move(todo.back());
        todo.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            place = parentOf(place);
            continue;
        }
        const std::string next = place + "/" + part;
        struct stat entry {};
        if (!missing && ::lstat(next.c_str(), &entry) != 0) {
            if (errno != ENOENT) return std::nullopt;
            missing = true;
        }
        if (!missing && S_ISLNK(entry.st_mode)) {
            if (++followed > kMostLinksFollowed) {
                errno = ELOOP;
                return std::nullopt;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
            if (length < 0) return std::nullopt;
            target.resize(static_cast<std::size_t>(length));
            if (!target.empty() && target.front() == '/') place.clear();
            pushParts(todo, target);
            continue;
        }
        place = next;
    }
    return place.empty() ? "/" : place;
}

}  // namespace tarvelo::platform
