// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/picture_cache.hpp"

namespace tarvelo {

std::optional<std::string> PictureCache::findOrDraw(const std::string& key, const Draw& draw) {
    std::unique_lock guard(lock_);
    for (;;) {
        if (std::optional<std::string> picture = found(key)) return picture;
        if (drawing_.count(key) == 0) break;
        drawn_.wait(guard);
    }
    drawing_.insert(key);
    guard.unlock();
    std::optional<std::string> picture;
    try {
        picture = draw();
    } catch (...) {
        guard.lock();
        drawing_.erase(key);
        drawn_.notify_all();
        throw;
    }
    guard.lock();
    drawing_.erase(key);
    if (picture) keep(key, *picture);
    drawn_.notify_all();
    return picture;
}

std::optional<std::string> PictureCache::found(const std::string& key) {
    const auto entry = byKey_.find(key);
    if (entry == byKey_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, entry->second);
    return entry->second->bytes;
}

void PictureCache::keep(const std::string& key, const std::string& bytes) {
    if (bytes.size() > mostBytes_) return;
    if (const auto entry = byKey_.find(key); entry != byKey_.end()) {
        bytes_ -= entry->second->bytes.size();
        entries_.erase(entry->second);
        byKey_.erase(entry);
    }
    while (bytes_ + bytes.size() > mostBytes_) {
        bytes_ -= entries_.back().bytes.size();
        byKey_.erase(entries_.back().key);
        entries_.pop_back();
    }
    bytes_ += bytes.size();
    entries_.push_front(Entry{key, bytes});
    byKey_[key] = entries_.begin();
}

std::size_t PictureCache::bytes() const {
    const std::lock_guard guard(lock_);
    return bytes_;
}

}  // namespace tarvelo
