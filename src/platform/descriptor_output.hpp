// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output stream on a file descriptor that finishes every write it starts:
// a write cut short by a signal, or taking only part of the bytes, goes on
// with the rest, so a transcript on a slow pipe arrives whole. The first
// write that fails for good is remembered, and what follows is dropped.

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <vector>

namespace tarvelo::platform {

// Writes all the bytes, resuming after EINTR, partial writes and EAGAIN.
// 0 on success, else the errno of the failed write.
int writeAll(int fd, const char* data, std::size_t size);

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd, std::size_t capacity = 64 * 1024);
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    // The errno of the write that failed, 0 while every write succeeded.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Sends what is buffered; false once a write has failed.
    bool drain();

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

class DescriptorStream : public std::ostream {
public:
    explicit DescriptorStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }
    int error() const { return buffer_.error(); }

private:
    DescriptorBuffer buffer_;
};

}  // namespace tarvelo::platform
