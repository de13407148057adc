// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/output_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/inputs/usage_error.hpp"
#include "console/program_end.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tarvelo-output-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // Names in the folder: a temporary file left behind would show here.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) result.push_back(entry.path().filename());
        std::sort(result.begin(), result.end());
        return result;
    }
    // As a command writes its -o: the target checked first, then written.
    int write(const std::string& text, const std::string& path) {
        const std::unique_ptr<OutputFiles> outputs = diskOutputs();
        try {
            outputs->add("-o", path);
        } catch (const SystemRefusal& refusal) {
            reportLine(err, "tarvelo", refusal.what());
            return kExitFailure;
        }
        return outputs->write({text}, out, err);
    }

    fs::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(OutputFileTest, ReplacesTheFileWholeAndKeepsItsMode) {
    const fs::path file = folder / "report.csv";
    writeFile(file, "old contents that are longer than the new\n");
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(write("new\n", file), 0);
    EXPECT_EQ(contents(file), "new\n");
    struct stat status {};
    ::stat(file.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"report.csv"});
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

// Renaming over a pipe or a device would put a plain file in its place;
// the text goes through it instead.
TEST_F(OutputFileTest, APipeIsWrittenThroughNotReplaced) {
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reading end is open first, so that the writer neither waits nor
    // fails; the short text fits the pipe's buffer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(write("through the pipe\n", pipe), 0);
    char received[64] = {};
    const ssize_t length = ::read(reader, received, sizeof received - 1);
    ::close(reader);
    EXPECT_EQ(std::string(received, length > 0 ? static_cast<std::size_t>(length) : 0), "through the pipe\n");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    EXPECT_EQ(names(), std::vector<std::string>{"pipe"});
}

TEST_F(OutputFileTest, ASymbolicLinkStaysALinkToTheNewText) {
    const fs::path target = folder / "target.csv";
    const fs::path link = folder / "link.csv";
    writeFile(target, "old\n");
    fs::create_symlink(target.filename(), link);
    EXPECT_EQ(write("new\n", link), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "new\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"link.csv", "target.csv"}));
}

// A link whose file is not there yet gets the file, as with a redirection,
// and stays a link.
TEST_F(OutputFileTest, LinkToAMissingFileMakesThatFile) {
    fs::create_directory(folder / "reports");
    fs::create_symlink("reports/today.csv", folder / "latest");
    EXPECT_EQ(write("new\n", folder / "latest"), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "latest")));
    EXPECT_EQ(contents(folder / "reports" / "today.csv"), "new\n");
}

TEST_F(OutputFileTest, ReadOnlyFileStaysAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    const fs::path file = folder / "kept.txt";
    writeFile(file, "old\n");
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(write("new\n", file), 1);
    EXPECT_EQ(err.str(), "tarvelo: -o \"" + file.string() + "\": cannot be written: Permission denied\n");
    EXPECT_EQ(contents(file), "old\n");
}

// The temporary file's name is longer than the target's: a name near the
// longest allowed must still be written.
TEST_F(OutputFileTest, LongestNamesCanBeWritten) {
    const std::string name(NAME_MAX, 'n');
    EXPECT_EQ(write("text\n", folder / name), 0) << err.str();
    EXPECT_EQ(contents(folder / name), "text\n");
    EXPECT_EQ(names(), std::vector<std::string>{name});
}

TEST_F(OutputFileTest, NewFileGetsTheModeOfTheUmask) {
    const mode_t previous = ::umask(022);
    EXPECT_EQ(write("text\n", folder / "new.json"), 0);
    ::umask(previous);
    struct stat status {};
    ::stat((folder / "new.json").c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(OutputFileTest, EmptyPathOrDashMeansStandardOutput) {
    EXPECT_EQ(write("one\n", ""), 0);
    EXPECT_EQ(write("two\n", "-"), 0);
    EXPECT_EQ(out.str(), "one\ntwo\n");
    EXPECT_TRUE(names().empty());
}

// "-o /dev/stdout >> log" must add to the log, not replace it with a new
// file or write over its start.
TEST_F(OutputFileTest, StandardOutputByAnyNameIsStandardOutput) {
    const fs::path log = folder / "log.txt";
    writeFile(log, "kept\n");
    const int appended = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appended, 0);
    std::cout.flush();
    const int savedOutput = ::dup(STDOUT_FILENO);
    ::dup2(appended, STDOUT_FILENO);
    const int status = write("text\n", "/dev/stdout");
    const int sameFile = write("more\n", log);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    ::close(appended);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(sameFile, 0) << err.str();
    EXPECT_EQ(out.str(), "text\nmore\n");
    EXPECT_EQ(contents(log), "kept\n");
    EXPECT_EQ(names(), std::vector<std::string>{"log.txt"});
}

TEST_F(OutputFileTest, StandardOutputThatCannotBeWrittenIsAFailure) {
    out.setstate(std::ios::badbit);
    EXPECT_EQ(write("text\n", ""), 1);
    EXPECT_EQ(err.str(), "tarvelo: cannot write to standard output\n");
}

TEST_F(OutputFileTest, MissingFolderOrFolderInTheWayFailsWithTheName) {
    const fs::path missing = folder / "no" / "such" / "file.txt";
    EXPECT_EQ(write("text\n", missing), 1);
    EXPECT_EQ(err.str(), "tarvelo: -o \"" + missing.string() + "\": cannot be written: No such file or directory\n");

    fs::create_directory(folder / "taken");
    err.str("");
    EXPECT_EQ(write("text\n", folder / "taken"), 1);
    EXPECT_NE(err.str().find("taken\": cannot be written: Is a directory"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
    EXPECT_EQ(names(), std::vector<std::string>{"taken"});
}

// A write that fails half-way (here the file-size limit; in use a full disk)
// must leave the old file as it was and no temporary file behind.
TEST_F(OutputFileTest, FailedWriteLeavesTheExistingFileUntouched) {
    const fs::path file = folder / "report.txt";
    writeFile(file, "old\n");
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int status = write(std::string(1000, 'x'), file);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "tarvelo: -o \"" + file.string() + "\": cannot be written: File too large\n");
    EXPECT_EQ(contents(file), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"report.txt"});
}

// A run's outputs are all written or none: a device that fails after the
// first file was made whole leaves that file as it was.
TEST_F(OutputFileTest, AFailingOutputLeavesTheOthersAsTheyWere) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const fs::path file = folder / "report.txt";
    writeFile(file, "old\n");
    const std::unique_ptr<OutputFiles> outputs = diskOutputs();
    outputs->add("-o", file);
    outputs->add("--plot", "/dev/full");
    EXPECT_EQ(outputs->write({"new\n", "picture"}, out, err), 1);
    EXPECT_EQ(err.str(), "tarvelo: --plot \"/dev/full\": cannot be written: No space left on device\n");
    EXPECT_EQ(contents(file), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"report.txt"});
}

// What a redirection would refuse is refused before anything is written,
// and waiting for a reader that never comes is not an answer.
TEST_F(OutputFileTest, TargetsThatCannotBeWrittenAreRefusedAtOnce) {
    fs::create_symlink("loop", folder / "loop");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {folder / "loop", "Too many levels of symbolic links"},
        {folder / "fifo", "a named pipe without a reader"},
        {folder / std::string(NAME_MAX + 1, 'n'), "File name too long"},
        {folder, "Is a directory"},
    };
    for (const auto& [path, why] : cases) {
        const std::unique_ptr<OutputFiles> outputs = diskOutputs();
        try {
            outputs->add("-o", path);
            ADD_FAILURE() << path << " was taken";
        } catch (const SystemRefusal& refusal) {
            EXPECT_EQ(refusal.what(), "-o \"" + path.string() + "\": cannot be written: " + why);
        }
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "loop")));
}

}  // namespace
}  // namespace tarvelo
