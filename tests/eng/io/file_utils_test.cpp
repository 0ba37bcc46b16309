#include "eng/io/file_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/harness.h"

namespace fs = std::filesystem;
using eng::FileUtils;
using ::testing::HasSubstr;

namespace {

// root/            x.txt "root", only_root.txt
//   first/         x.txt "first"
//   second/        x.txt "second", y.txt "second y"
// outside/         secret.txt, extra/z.txt   (next to the root, not under it)
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = qbtest::makeTempDir("file-utils");
        root_ = base_ + "/root";
        put(root_ + "/x.txt", "root");
        put(root_ + "/only_root.txt", "only root");
        put(root_ + "/first/x.txt", "first");
        put(root_ + "/second/x.txt", "second");
        put(root_ + "/second/y.txt", "second y");
        put(base_ + "/outside/secret.txt", "secret");
        put(base_ + "/outside/extra/z.txt", "z");
        fu_ = FileUtils::getInstance();
        fu_->setResourceRoot(root_ + "/");
        fu_->setSearchPaths({});
    }
    void TearDown() override {
        FileUtils::destroyInstance();
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    static void put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string base_, root_;
    FileUtils* fu_ = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    struct Case {
        std::vector<std::string> paths;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "x.txt", "root"},
        {{"first", "second"}, "x.txt", "first"},
        {{"second", "first"}, "x.txt", "second"},
        {{"first", "second"}, "y.txt", "second y"},
        {{"first", "second"}, "only_root.txt", "only root"},
        {{"first", "second"}, "missing.txt", ""},
        {{"first", "missing_folder", "second"}, "y.txt", "second y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.paths) + " " + c.name);
        fu_->setSearchPaths(c.paths);
        EXPECT_EQ(fu_->getStringFromFile(c.name), c.expected);
        EXPECT_EQ(fu_->isFileExist(c.name), *c.expected != '\0');
    }

    fu_->setSearchPaths({"second"});
    fu_->addSearchPath("first", /*front=*/true);
    fu_->addSearchPath("second");  // already there: order unchanged
    EXPECT_EQ(fu_->getSearchPaths(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(fu_->fullPathForFilename("x.txt"), root_ + "/first/x.txt");
    EXPECT_EQ(fu_->fullPathForFilename("first"), "");  // a folder is not a file
}

// Lookups are remembered, but a remembered file that has gone reads as missing (to the checking lookup), and
// one that appears later under an earlier folder is found there once the search paths change.
TEST_F(FileUtilsTest, ARememberedLookupFollowsTheFiles) {
    fu_->setSearchPaths({"second"});
    EXPECT_EQ(fu_->fullPathForFilename("y.txt"), root_ + "/second/y.txt");
    fs::remove(root_ + "/second/y.txt");
    // The trusting lookup keeps its answer (its callers cope with a file that went); the checking
    // one finds the file gone and forgets it, for both.
    EXPECT_EQ(fu_->rememberedPathForFilename("y.txt"), root_ + "/second/y.txt");
    EXPECT_EQ(fu_->fullPathForFilename("y.txt"), "");
    EXPECT_EQ(fu_->rememberedPathForFilename("y.txt"), "");
    EXPECT_FALSE(fu_->isFileExist("y.txt"));
    put(root_ + "/second/y.txt", "second y");
    EXPECT_EQ(fu_->getStringFromFile("y.txt"), "second y");
    put(root_ + "/first/y.txt", "first y");
    fu_->addSearchPath("first", /*front=*/true);
    EXPECT_EQ(fu_->getStringFromFile("y.txt"), "first y");
}

TEST_F(FileUtilsTest, ReadsBinaryDataWholeAndMissingFilesAsEmpty) {
    std::string bytes;
    for (int i = 0; i < 3 * 256; ++i) bytes += static_cast<char>(i & 0xFF);  // NULs and high bytes included
    put(root_ + "/bin/table.csv", bytes);
    put(root_ + "/bin/empty.csv", "");

    EXPECT_EQ(fu_->getDataFromFile("bin/table.csv"), bytes);
    EXPECT_TRUE(fu_->isFileExist("bin/empty.csv"));
    EXPECT_EQ(fu_->getDataFromFile("bin/empty.csv"), "");
    EXPECT_EQ(fu_->getDataFromFile("bin/nope.csv"), "");
    EXPECT_EQ(fu_->getDataFromFile(""), "");
    EXPECT_TRUE(fu_->getValueMapFromFile("bin/nope.plist").empty());
}

TEST_F(FileUtilsTest, NamesThatEscapeTheResourceFoldersReadAsMissing) {
    fu_->setSearchPaths({"first", base_ + "/outside/extra"});
    struct Case {
        std::string name;
        bool found;
    };
    const Case cases[] = {
        {"../outside/secret.txt", false},
        {"first/../../outside/secret.txt", false},
        {"first/../x.txt", false},  // stays inside, but ".." is refused outright
        {base_ + "/outside/secret.txt", false},
        {root_ + "/first/../../outside/secret.txt", false},
        {root_ + "/second/y.txt", true},
        {base_ + "/outside/extra/z.txt", true},  // inside an absolute search path
        {"z.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fu_->isFileExist(c.name), c.found);
        EXPECT_EQ(fu_->getDataFromFile(c.name).empty(), !c.found);
    }
}

TEST_F(FileUtilsTest, DictionaryFilesComeThroughThePlistReader) {
    put(root_ + "/fork/postcard_1.xml",
        "<plist><dict><key>remainCount</key><string>25</string><key>star</key><string>1000,2000</string>"
        "</dict></plist>");
    put(root_ + "/fork/broken.xml", "<plist><dict><key>remainCount</key></dict></plist>");
    put(root_ + "/list.plist", "<plist><array><integer>3</integer></array></plist>");

    const eng::ValueMap m = fu_->getValueMapFromFile("fork/postcard_1.xml");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at("remainCount").asString(), "25");
    EXPECT_EQ(m.at("star").asString(), "1000,2000");

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(fu_->getValueMapFromFile("fork/broken.xml").empty());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("fork/broken.xml"));
    EXPECT_THAT(err, HasSubstr("has no value"));

    EXPECT_EQ(fu_->getValueVectorFromFile("list.plist"), eng::ValueVector{eng::Value(3)});
}

}  // namespace
