// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/zip_archive.hpp"

#include <zlib.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tarvelo {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint16_t kVersion = 20;       // 2.0: what readers need for stored files
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kFirstDay = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, midnight

void append16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xffu));
    bytes.push_back(static_cast<char>(value >> 8));
}

void append32(std::string& bytes, std::uint32_t value) {
    append16(bytes, static_cast<std::uint16_t>(value & 0xffffu));
    append16(bytes, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t size32(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error("the archive is too large for ZIP");
    return static_cast<std::uint32_t>(size);
}

std::uint32_t crcOf(const std::string& bytes) {
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), piece);
        at += piece;
    }
    return static_cast<std::uint32_t>(crc);
}

// What the local header and the central directory's entry share: from the
// version needed to the name's length, and no extra field.
void appendEntryFields(std::string& bytes, const ArchivedFile& file, std::uint32_t crc) {
    append16(bytes, kVersion);
    append16(bytes, kUtf8Names);
    append16(bytes, kStored);
    append16(bytes, 0);  // the time, midnight
    append16(bytes, kFirstDay);
    append32(bytes, crc);
    append32(bytes, size32(file.bytes.size()));  // compressed, which stored is not
    append32(bytes, size32(file.bytes.size()));
    append16(bytes, static_cast<std::uint16_t>(file.name.size()));
    append16(bytes, 0);
}

}  // namespace

std::string zipArchive(const std::vector<ArchivedFile>& files) {
    if (files.size() > std::numeric_limits<std::uint16_t>::max()) throw std::runtime_error("too many files for ZIP");
    std::string archive;
    std::string directory;
    for (const ArchivedFile& file : files) {
        const std::uint32_t offset = size32(archive.size());
        const std::uint32_t crc = crcOf(file.bytes);
        append32(archive, kLocalHeader);
        appendEntryFields(archive, file, crc);
        archive += file.name;
        archive += file.bytes;
        append32(directory, kCentralHeader);
        append16(directory, kVersion);  // made by
        appendEntryFields(directory, file, crc);
        append16(directory, 0);  // comment
        append16(directory, 0);  // disk
        append16(directory, 0);  // internal attributes
        append32(directory, 0);  // external attributes
        append32(directory, offset);
        directory += file.name;
    }
    const std::uint32_t directoryOffset = size32(archive.size());
    archive += directory;
    append32(archive, kEndOfCentralDirectory);
    append16(archive, 0);  // this disk
    append16(archive, 0);  // the directory's disk
    append16(archive, static_cast<std::uint16_t>(files.size()));
    append16(archive, static_cast<std::uint16_t>(files.size()));
    append32(archive, size32(directory.size()));
    append32(archive, directoryOffset);
    append16(archive, 0);  // comment
    size32(archive.size());
    return archive;
}

}  // namespace tarvelo
