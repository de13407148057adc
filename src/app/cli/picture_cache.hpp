// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map pictures the page has asked for, by their whole request, so that
// stepping through the hours a second time is instant. The total size is
// bounded: the least recently used picture goes first. Safe to use from
// several threads at once; a picture that is being drawn is waited for, not
// drawn a second time, when the page and its prefetching ask for it
// together.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace tarvelo {

inline constexpr std::size_t kPictureCacheBytes = std::size_t{256} << 20;

class PictureCache {
public:
    using Draw = std::function<std::optional<std::string>()>;

    explicit PictureCache(std::size_t mostBytes = kPictureCacheBytes) : mostBytes_(mostBytes) {}

    // The picture kept for the key, or the one draw makes, which is kept.
    // Nothing when draw fails in this call; a picture larger than the whole
    // bound is given but not kept.
    std::optional<std::string> findOrDraw(const std::string& key, const Draw& draw);
    std::size_t bytes() const;

private:
    struct Entry {
        std::string key;
        std::string bytes;
    };

    // Both with the lock held.
    std::optional<std::string> found(const std::string& key);
    void keep(const std::string& key, const std::string& bytes);

    mutable std::mutex lock_;
    std::condition_variable drawn_;
    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // the most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::set<std::string> drawing_;
};

}  // namespace tarvelo
