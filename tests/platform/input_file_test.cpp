// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tarvelo::platform {
namespace {

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/input_file_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + folder_).c_str()), 0); }
    std::string folder_;
};

TEST_F(InputFileTest, ReadsARegularFileUpToTheLimit) {
    std::ofstream(folder_ + "/small") << "12345";
    EXPECT_EQ(readInputFile(folder_ + "/small", 5).text, "12345");
    EXPECT_EQ(readInputFile(folder_ + "/small", 4).refusal, InputRefusal::tooLarge);
    const InputFile absent = readInputFile(folder_ + "/absent", 5);
    EXPECT_EQ(absent.refusal, InputRefusal::system);
    EXPECT_EQ(absent.error, ENOENT);
}

// A named pipe without a writer would wait for ever; a device never ends.
TEST_F(InputFileTest, RefusesAtOnceWhatIsNoFile) {
    const std::string fifo = folder_ + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readInputFile(fifo, 100).refusal, InputRefusal::notAFile);
    EXPECT_EQ(readInputFile("/dev/zero", 100).refusal, InputRefusal::notAFile);
    const InputFile folder = readInputFile(folder_, 100);
    EXPECT_EQ(folder.refusal, InputRefusal::notAFile);
    EXPECT_TRUE(folder.folder);
}

// A shell's <(...) is an unnamed pipe whose writer is there.
TEST_F(InputFileTest, ReadsAShellsPipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "FN42\n", 5), 5);
    ::close(ends[1]);
    const InputFile piped = readInputFile("/dev/fd/" + std::to_string(ends[0]), 100);
    ::close(ends[0]);
    EXPECT_EQ(piped.refusal, InputRefusal::none);
    EXPECT_EQ(piped.text, "FN42\n");
}

}  // namespace
}  // namespace tarvelo::platform
