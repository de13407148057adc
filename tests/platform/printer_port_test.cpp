// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_port.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tarvelo::platform {
namespace {

namespace fs = std::filesystem;

TEST(PrinterStatusMapping, OpenErrors) {
    const struct {
        int error;
        PrinterStatus status;
    } cases[] = {
        {ENOENT, PrinterStatus::unavailable}, {ENXIO, PrinterStatus::unavailable},
        {ENODEV, PrinterStatus::unavailable}, {EACCES, PrinterStatus::unavailable},
        {EBUSY, PrinterStatus::unavailable},  {EISDIR, PrinterStatus::unavailable},
        {ELOOP, PrinterStatus::unavailable},  {ENOTDIR, PrinterStatus::unavailable},
        {EIO, PrinterStatus::fault},          {EMFILE, PrinterStatus::fault},
    };
    for (const auto& c : cases) EXPECT_EQ(statusFromOpenError(c.error), c.status) << "errno " << c.error;
}

TEST(PrinterStatusMapping, WriteErrors) {
    const struct {
        int error;
        PrinterStatus status;
    } cases[] = {
        {ENOSPC, PrinterStatus::outOfPaper}, {EDQUOT, PrinterStatus::outOfPaper},
        {EIO, PrinterStatus::fault},         {EFBIG, PrinterStatus::fault},
        {EBADF, PrinterStatus::fault},       {ETIMEDOUT, PrinterStatus::timeout},
        {ENODEV, PrinterStatus::unavailable},
    };
    for (const auto& c : cases) EXPECT_EQ(statusFromWriteError(c.error), c.status) << "errno " << c.error;
}

TEST(PrinterStatusMapping, PortStatusLines) {
    const int online = LP_PSELECD | LP_PERRORP;  // selected, error line high (no error)
    const struct {
        int bits;
        PrinterStatus status;
    } cases[] = {
        {online, PrinterStatus::ready},
        {online | LP_PBUSY | LP_PACK, PrinterStatus::ready},  // busy is the deadline's business
        {online | LP_POUTPA, PrinterStatus::outOfPaper},
        {LP_PSELECD | LP_POUTPA, PrinterStatus::outOfPaper},  // paper out together with the error line
        {LP_PSELECD, PrinterStatus::fault},                   // error line low
        {LP_PERRORP, PrinterStatus::fault},                   // not selected (off line)
        {0, PrinterStatus::fault},
    };
    for (const auto& c : cases) EXPECT_EQ(statusFromPortBits(c.bits), c.status) << "status bits " << c.bits;
}

class PrinterFiles : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvelo-printer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static PrinterStatus sendAll(PrinterPort& printer, const std::string& bytes) {
        for (unsigned char b : bytes) {
            const PrinterStatus s = printer.send(b);
            if (s != PrinterStatus::ready) return s;
        }
        return PrinterStatus::ready;
    }
    fs::path dir_;
};

TEST_F(PrinterFiles, NewFileIsCreatedAtTheFirstByte) {
    const fs::path path = dir_ / "copy.txt";
    DevicePrinter printer({path.string(), true});
    EXPECT_FALSE(fs::exists(path)) << "opened before anything was printed";
    EXPECT_EQ(sendAll(printer, "MUF\r\n\f"), PrinterStatus::ready);
    EXPECT_EQ(contents(path), "MUF\r\n\f");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0644 & ~mask));
}

TEST_F(PrinterFiles, ExistingFileIsAppendedTo) {
    const fs::path path = dir_ / "copy.txt";
    std::ofstream(path) << "earlier\n";
    DevicePrinter printer({path.string(), true});
    EXPECT_EQ(sendAll(printer, "next"), PrinterStatus::ready);
    EXPECT_EQ(contents(path), "earlier\nnext");
}

TEST_F(PrinterFiles, ALinkToAFileIsFollowedLikeAnyPathTheUserNames) {
    const fs::path target = dir_ / "target.txt";
    std::ofstream(target) << "earlier\n";
    fs::create_symlink(target, dir_ / "link.txt");
    DevicePrinter printer({(dir_ / "link.txt").string(), true});
    EXPECT_EQ(sendAll(printer, "next"), PrinterStatus::ready);
    EXPECT_EQ(contents(target), "earlier\nnext");
}

TEST_F(PrinterFiles, PathsThatAreNoPrinterAreUnavailable) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const fs::path paths[] = {
        dir_,                               // a directory
        dir_ / "missing" / "copy.txt",      // its directory does not exist
        dir_ / "fifo",                      // a FIFO that nobody reads
    };
    for (const fs::path& path : paths) {
        DevicePrinter printer({path.string(), true});
        EXPECT_EQ(printer.send('x'), PrinterStatus::unavailable) << path;
        EXPECT_EQ(printer.send('x'), PrinterStatus::unavailable) << path;
    }
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A printer that stops taking bytes: a pipe whose reader holds it open but
// reads nothing, made small so that a few kilobytes fill it.
class StuckPrinterPipe : public PrinterFiles {
protected:
    void SetUp() override {
        PrinterFiles::SetUp();
        ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
        reader_ = ::open(path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader_, 0);
        capacity_ = ::fcntl(reader_, F_SETPIPE_SZ, 4096);
        ASSERT_GT(capacity_, 0);
    }
    void TearDown() override {
        ::close(reader_);
        PrinterFiles::TearDown();
    }
    fs::path path() const { return dir_ / "stuck"; }
    int reader_ = -1;
    int capacity_ = 0;
};

// Once the pipe is full the byte waits for the deadline, and the bytes before
// it stay sent.
TEST_F(StuckPrinterPipe, TimesOutAtTheDeadline) {
    const auto deadline = std::chrono::milliseconds(200);
    DevicePrinter printer({path().string(), true}, {}, deadline);
    const std::string bytes(capacity_ + 1, 'x');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sendAll(printer, bytes), PrinterStatus::timeout);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, deadline);
    EXPECT_LT(waited, deadline + std::chrono::seconds(2));

    std::string taken(bytes.size(), '\0');
    EXPECT_EQ(::read(reader_, taken.data(), taken.size()), capacity_) << "every byte before the stuck one arrived";
}

TEST_F(StuckPrinterPipe, ARequestToEndCutsTheWaitShort) {
    std::atomic<bool> stop = false;
    DevicePrinter printer({path().string(), true}, [&] { return stop.load(); }, std::chrono::seconds(10));
    std::thread asker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sendAll(printer, std::string(capacity_ + 1, 'x')), PrinterStatus::cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    asker.join();
}

TEST_F(PrinterFiles, DeviceFiles) {
    DevicePrinter full({"/dev/full"});
    EXPECT_EQ(full.send('x'), PrinterStatus::outOfPaper);
    DevicePrinter null({"/dev/null"});
    EXPECT_EQ(sendAll(null, "report\r\n"), PrinterStatus::ready);
}

// A missing printer device must read as unavailable: only a file the user
// named, outside the device directory, is created.
TEST_F(PrinterFiles, OnlyANamedFileOutsideTheDeviceDirectoryIsCreated) {
    const fs::path devices = dir_ / "dev";
    fs::create_directory(devices);
    fs::create_directory_symlink(devices, dir_ / "devices-link");
    // Links to files that do not exist yet: open() would create their targets.
    fs::create_symlink(devices / "lp4", dir_ / "missing-device-link");
    fs::create_symlink("missing-device-link", dir_ / "link-to-link");
    fs::create_symlink("dev/lp5", dir_ / "relative-link");
    fs::create_symlink("outside.txt", dir_ / "outside-link");
    const std::string defaultDevice = (devices / "lp0").string();
    const struct {
        const char* named;
        fs::path created;  // where the copy would go
        bool mayCreate;
    } cases[] = {
        {nullptr, devices / "lp0", false},  // the default device
        {"", devices / "lp0", false},
        {"dev/lp1", devices / "lp1", false},
        {"dev/../dev/lp2", devices / "lp2", false},
        {"devices-link/lp3", devices / "lp3", false},
        {"missing-device-link", devices / "lp4", false},
        {"link-to-link", devices / "lp4", false},
        {"relative-link", devices / "lp5", false},
        {"outside-link", dir_ / "outside.txt", true},
        {"copy.txt", dir_ / "copy.txt", true},
        {"devices.txt", dir_ / "devices.txt", true},  // a name that only begins like the directory
    };
    const fs::path saved = fs::current_path();
    fs::current_path(dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named ? c.named : "(not set)");
        const PrinterTarget target = choosePrinter(c.named, defaultDevice, devices.string());
        EXPECT_EQ(target.mayCreate, c.mayCreate);
        DevicePrinter printer(target);
        EXPECT_EQ(printer.send('x'), c.mayCreate ? PrinterStatus::ready : PrinterStatus::unavailable);
        EXPECT_EQ(fs::exists(c.created), c.mayCreate);
    }
    fs::current_path(saved);
}

TEST(PrinterPath, EnvironmentNamesThePrinter) {
    EXPECT_EQ(choosePrinter(nullptr).path, "/dev/lp0");
    EXPECT_EQ(choosePrinter("").path, "/dev/lp0");
    EXPECT_EQ(choosePrinter("/tmp/print.txt").path, "/tmp/print.txt");
    EXPECT_FALSE(choosePrinter("/dev/lp1").mayCreate);
}

}  // namespace
}  // namespace tarvelo::platform
