#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "eng/skeleton/skeleton_data.h"
#include "formats/tool_run.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSkeletons = fs::path(QUIMBO_GAME_SOURCES) / ".." / "assets" / "skeletons";

// Every character file reads, draws something, and every animation in it moves something.
TEST(SkeletonAssets, EveryFileReadsWithPartsAndEveryAnimationMoves) {
    int files = 0;
    for (const auto& item : fs::recursive_directory_iterator(kSkeletons)) {
        if (!item.is_regular_file() || item.path().extension() != ".skel") continue;
        ++files;
        SCOPED_TRACE(item.path().string());
        std::string error;
        auto data = eng::SkeletonData::parse(qbtest::readAll(item.path()), &error);
        ASSERT_NE(data, nullptr) << error;
        EXPECT_FALSE(data->getParts().empty());
        EXPECT_FALSE(data->getAnimations().empty());
        for (const auto& a : data->getAnimations()) EXPECT_FALSE(a.timelines.empty()) << a.name;
        EXPECT_TRUE(fs::exists(fs::path(item.path()).replace_extension(".atlas")));
    }
    EXPECT_GT(files, 40);
}

// A skeleton file the game names in full must be among the assets.
TEST(SkeletonAssets, EverySkeletonTheGameNamesExists) {
    int named = 0;
    for (const auto& item : fs::recursive_directory_iterator(QUIMBO_GAME_SOURCES)) {
        const std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = qbtest::readAll(item.path());
        // Whole literals only: "hon_beautiful/....skel"; names put together at run time are left out.
        for (size_t at = text.find(".skel\""); at != std::string::npos; at = text.find(".skel\"", at + 1)) {
            const size_t open = text.rfind('"', at);
            if (open == std::string::npos) continue;
            const std::string name = text.substr(open + 1, at + 5 - open - 1);
            if (name.rfind("hon_beautiful/", 0) != 0) continue;
            ++named;
            EXPECT_TRUE(fs::exists(kSkeletons / name)) << name << " in " << item.path().string();
        }
    }
    EXPECT_GT(named, 0);
}

}  // namespace
