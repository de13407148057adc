// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pending_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvelo::platform {
namespace {

class PendingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pending_file_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        folderFd_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folderFd_, 0);
    }
    void TearDown() override {
        ::close(folderFd_);
        for (const std::string& name : entries()) ::unlink((folder_ + "/" + name).c_str());
        ::rmdir(folder_.c_str());
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder_.c_str());
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
        ::closedir(dir);
        return names;
    }
    std::string contents(const std::string& name) const {
        std::ifstream file(folder_ + "/" + name);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void put(const std::string& name, const std::string& text) const { std::ofstream(folder_ + "/" + name) << text; }

    std::string folder_;
    int folderFd_ = -1;
};

TEST_F(PendingFileTest, NothingHasANameUntilTheFileIsWhole) {
    PendingFile file(folderFd_, "out.txt");
    ASSERT_EQ(file.write("whole\n", 0644), 0);
    EXPECT_FALSE(file.named());
    EXPECT_TRUE(entries().empty());
    ASSERT_EQ(file.commit(PendingFile::Existing::replace), 0);
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(contents("out.txt"), "whole\n");
}

TEST_F(PendingFileTest, ReplacesAFileOrKeepsIt) {
    put("there.txt", "old\n");
    {
        PendingFile kept(folderFd_, "there.txt");
        ASSERT_EQ(kept.write("new\n", 0644), 0);
        EXPECT_EQ(kept.commit(PendingFile::Existing::keep), EEXIST);
    }
    EXPECT_EQ(contents("there.txt"), "old\n");
    PendingFile replacing(folderFd_, "there.txt");
    ASSERT_EQ(replacing.write("new\n", 0644), 0);
    ASSERT_EQ(replacing.commit(PendingFile::Existing::replace), 0);
    EXPECT_EQ(contents("there.txt"), "new\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"there.txt"});
}

TEST_F(PendingFileTest, ADiscardedFileLeavesNothing) {
    { PendingFile file(folderFd_, "gone.txt"); ASSERT_EQ(file.write("text", 0644), 0); }
    EXPECT_TRUE(entries().empty());
}

TEST(TemporaryName, FitsANameHoweverLongTheFileNameIs) {
    EXPECT_EQ(temporaryName("out.txt", ".abcdef"), ".out.txt.abcdef");
    const std::string longest = temporaryName(std::string(NAME_MAX, 'n'), ".abcdef");
    EXPECT_EQ(longest.size(), static_cast<std::size_t>(NAME_MAX));
    EXPECT_EQ(longest.substr(longest.size() - 7), ".abcdef");
}

}  // namespace
}  // namespace tarvelo::platform
