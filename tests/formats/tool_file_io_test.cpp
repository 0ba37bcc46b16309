#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "formats/tool_run.h"

namespace {

namespace fs = std::filesystem;

class ToolFileIo : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE((dir_ = qbtest::makeScratchDir("quimbo-tool-io")).empty()); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Everything in the scratch folder, so a stray temporary file shows.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            names.push_back(fs::relative(e.path(), dir_).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(ToolFileIo, WritesWholeFilesThatReadBackByteForByte) {
    // Binary bytes (a NUL, no final newline) into a folder that does not exist yet.
    const std::string bytes("one\0two\r\nthree", 14);
    const fs::path target = dir_ / "out" / "table.bin";
    ASSERT_TRUE(tools::writeFileAtomically(target, bytes));
    std::string back;
    ASSERT_TRUE(tools::readFile(target, back));
    EXPECT_EQ(back, bytes);

    // A shorter file replaces a longer one whole; the vector form writes the same.
    const std::vector<std::uint8_t> shorter = {'a', 'b'};
    ASSERT_TRUE(tools::writeFileAtomically(target, shorter));
    ASSERT_TRUE(tools::readFile(target, back));
    EXPECT_EQ(back, "ab");
    EXPECT_EQ(listing(), (std::vector<std::string>{"out", "out/table.bin"}));
}

TEST_F(ToolFileIo, AFailedWriteLeavesEverythingAsItWas) {
    // The target is a folder: the rename fails after the bytes were written beside it.
    fs::create_directories(dir_ / "busy");
    EXPECT_FALSE(tools::writeFileAtomically(dir_ / "busy", std::string("data")));
    EXPECT_TRUE(fs::is_directory(dir_ / "busy"));
    // The parent is a file: nothing can be made there.
    qbtest::writeAll(dir_ / "plain", "kept");
    EXPECT_FALSE(tools::writeFileAtomically(dir_ / "plain" / "inner.bin", std::string("data")));
    EXPECT_EQ(qbtest::readAll(dir_ / "plain"), "kept");
    EXPECT_EQ(listing(), (std::vector<std::string>{"busy", "plain"}));
}

TEST_F(ToolFileIo, ReadingWhatIsNoFileFailsAndKeepsTheOutput) {
    std::string out = "untouched";
    EXPECT_FALSE(tools::readFile(dir_ / "missing.txt", out));
    EXPECT_FALSE(tools::readFile(dir_, out));  // a folder opens, but cannot be read
    EXPECT_EQ(out, "untouched");
    // An empty file is a good read of nothing.
    qbtest::writeAll(dir_ / "empty.txt", "");
    EXPECT_TRUE(tools::readFile(dir_ / "empty.txt", out));
    EXPECT_EQ(out, "");
}

}  // namespace
