// The level settings files of the build, read as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "eng/io/plist.h"
#include "formats/level_table.h"
#include "formats/tool_run.h"

namespace {

using qb::LevelTable;

// Lists split at every comma and space, empty pieces skipped.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text + ",") {
        if (ch == ',' || ch == ' ') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(ch);
        }
    }
    return out;
}

bool isInteger(const std::string& s) {
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0';
}

std::set<int> levelColours(int index) {
    std::set<int> colours;
    for (int r = 0; r < 150; ++r) {
        for (int c = 0; c < 12; ++c) {
            const int k = LevelTable::cell(index, 1, r, c);
            if (k == 1 || k == 2 || k == 3 || k == 4 || k == 70 || k == 71) colours.insert(k);
        }
    }
    return colours;
}

TEST(LevelSettings, EveryFileOfTheBuildParsesWithAllKeys) {
    const char* keys[] = {"remainCount",  "star",         "bombFill",     "bubbleOrder1",
                          "bubbleOrder2", "bubbleOrder3", "bubbleOrder4", "bubbleOrder5"};
    const int meterColour[4] = {2, 1, 4, 3};
    for (int id = 1; id <= qb::kLevelCount; ++id) {
        SCOPED_TRACE("postcard_" + std::to_string(id) + ".xml");
        const std::string xml =
            qbtest::readAll(std::string(QUIMBO_ASSETS_DIR) + "/fork/postcard_" + std::to_string(id) + ".xml");
        std::string error;
        const eng::ValueMap map = eng::plist::parseDictionary(xml, &error);
        ASSERT_TRUE(error.empty()) << error;
        for (const char* key : keys) {
            const auto it = map.find(key);
            ASSERT_NE(it, map.end()) << key;
            ASSERT_EQ(it->second.getType(), eng::Value::Type::STRING) << key;
        }
        const int index = id - 1;
        const std::set<int> colours = levelColours(index);

        const std::string remain = map.at("remainCount").asString();
        ASSERT_TRUE(isInteger(remain)) << remain;
        const int shots = std::atoi(remain.c_str());
        EXPECT_GE(shots, 10);
        EXPECT_LE(shots, 81) << "with the board's 5 more, within the header's range";
        EXPECT_EQ(LevelTable::headerCell(index, qb::kHeaderShots), shots);

        const auto stars = pieces(map.at("star").asString());
        ASSERT_EQ(stars.size(), 3u);
        int previous = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(isInteger(stars[i]));
            const int star = std::atoi(stars[i].c_str());
            EXPECT_GT(star, previous) << "star scores rise";
            EXPECT_EQ(LevelTable::headerCell(index, qb::kHeaderStar1 + static_cast<int>(i)), star);
            previous = star;
        }
        EXPECT_GE(std::atoi(stars[0].c_str()), 300);

        const auto fills = pieces(map.at("bombFill").asString());
        ASSERT_EQ(fills.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            char* end = nullptr;
            const double fill = std::strtod(fills[i].c_str(), &end);
            ASSERT_EQ(*end, '\0') << fills[i];
            EXPECT_GE(fill, 0.0);
            EXPECT_LE(fill, 1.0);
            // A meter shows only for a colour of the level.
            EXPECT_EQ(fill > 0, colours.count(meterColour[i]) == 1) << "meter " << i;
        }

        for (int k = 1; k <= 5; ++k) {
            for (const std::string& p : pieces(map.at("bubbleOrder" + std::to_string(k)).asString())) {
                ASSERT_TRUE(isInteger(p)) << p;
                EXPECT_TRUE(colours.count(std::atoi(p.c_str())))
                    << "scripted colour " << p << " is not on the board";
            }
        }
    }
}

TEST(LevelSettings, TheFixedColourLevelDealsAColourThatFreesItsTargets) {
    // Level index 3 deals the second scripted colour of the attempt on every shot (attempts 1 to 5 have a
    // script); each of its targets must sit in a bubble of that colour.
    const std::string xml = qbtest::readAll(std::string(QUIMBO_ASSETS_DIR) + "/fork/postcard_4.xml");
    const eng::ValueMap map = eng::plist::parseDictionary(xml);
    int fixed = 0;
    for (int k = 1; k <= 5; ++k) {
        const auto order = pieces(map.at("bubbleOrder" + std::to_string(k)).asString());
        ASSERT_GE(order.size(), 3u) << "a script of two entries would be replaced by random colours";
        const int colour = std::atoi(order[1].c_str());
        if (k == 1) fixed = colour;
        EXPECT_EQ(colour, fixed);
    }
    for (int r = 0; r < 150; ++r) {
        for (int c = 0; c < 12; ++c) {
            if (LevelTable::cell(3, 3, r, c) == 52) {
                EXPECT_EQ(LevelTable::cell(3, 1, r, c), fixed) << r << "/" << c;
            }
        }
    }
}

}  // namespace
