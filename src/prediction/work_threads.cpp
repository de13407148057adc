// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/work_threads.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tarvelo {

int everyCore() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

IndexBlock blockOf(std::size_t size, std::size_t block, std::size_t blocks) {
    return {size * block / blocks, size * (block + 1) / blocks};
}

void forEachBlock(std::size_t size, int threads, const std::function<void(IndexBlock)>& work) {
    const std::size_t blocks =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1, std::max<std::size_t>(size, 1));
    if (blocks == 1) {
        work({0, size});
        return;
    }
    std::mutex failureMutex;
    std::exception_ptr failure;
    {
        std::vector<std::jthread> workers;
        workers.reserve(blocks);
        for (std::size_t block = 0; block < blocks; ++block) {
            workers.emplace_back([&, block] {
                try {
                    work(blockOf(size, block, blocks));
                } catch (...) {
                    const std::lock_guard lock(failureMutex);
                    if (!failure) failure = std::current_exception();
                }
            });
        }
    }
    if (failure) std::rethrow_exception(failure);
}

namespace {

// The pieces made and not yet taken, in a ring of slots: a maker claims the
// next index only while its slot is free, so that memory stays bounded
// however far ahead the makers could run.
class PieceRing {
public:
    PieceRing(std::size_t count, std::size_t slots) : count_(count), slots_(slots) {}

    // The next index to make, or nothing when all are claimed or the work stopped.
    std::optional<std::size_t> claim() {
        std::unique_lock lock(mutex_);
        slotFree_.wait(lock, [this] { return stopped_ || claimed_ >= count_ || claimed_ < taken_ + slots_.size(); });
        if (stopped_ || claimed_ >= count_) return std::nullopt;
        return claimed_++;
    }

    void put(std::size_t index, std::string piece) {
        const std::lock_guard lock(mutex_);
        slots_[index % slots_.size()] = std::move(piece);
        pieceMade_.notify_all();
    }

    // The piece of the index next in order, once made; nothing once stopped.
    std::optional<std::string> next() {
        std::unique_lock lock(mutex_);
        std::optional<std::string>& slot = slots_[taken_ % slots_.size()];
        pieceMade_.wait(lock, [this, &slot] { return stopped_ || slot.has_value(); });
        if (stopped_) return std::nullopt;
        std::optional<std::string> piece = std::move(slot);
        slot.reset();
        ++taken_;
        slotFree_.notify_all();
        return piece;
    }

    void stop(std::exception_ptr failure) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = failure;
        stopped_ = true;
        slotFree_.notify_all();
        pieceMade_.notify_all();
    }

    std::exception_ptr failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    std::mutex mutex_;
    std::condition_variable slotFree_;
    std::condition_variable pieceMade_;
    std::size_t count_;
    std::vector<std::optional<std::string>> slots_;
    std::size_t claimed_ = 0;
    std::size_t taken_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// Enough pieces in hand that no maker waits on a slow one before it.
constexpr std::size_t kSlotsPerThread = 4;

}  // namespace

void inOrderChunks(std::size_t count, int threads, const std::function<std::string(std::size_t)>& make,
                   const std::function<void(std::string&)>& take) {
    const std::size_t makers = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), count);
    if (makers <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            std::string piece = make(index);
            take(piece);
        }
        return;
    }
    PieceRing ring(count, makers * kSlotsPerThread);
    {
        std::vector<std::jthread> workers;
        workers.reserve(makers);
        for (std::size_t maker = 0; maker < makers; ++maker) {
            workers.emplace_back([&ring, &make] {
                try {
                    while (const std::optional<std::size_t> index = ring.claim()) ring.put(*index, make(*index));
                } catch (...) {
                    ring.stop(std::current_exception());
                }
            });
        }
        try {
            for (std::size_t index = 0; index < count; ++index) {
                std::optional<std::string> piece = ring.next();
                if (!piece) break;
                take(*piece);
            }
        } catch (...) {
            ring.stop(std::current_exception());
        }
        ring.stop(nullptr);  // lets the makers go, whatever ended the taking
    }
    if (const std::exception_ptr failure = ring.failure()) std::rethrow_exception(failure);
}

}  // namespace tarvelo
