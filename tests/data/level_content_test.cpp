// The design rules every generated level keeps, checked on the table the program links.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "formats/level_table.h"

namespace {

using qb::LevelTable;

const std::set<int> kPlainColours = {1, 2, 3, 4, 70, 71};

std::set<int> range(int lo, int hi) {
    std::set<int> s;
    for (int i = lo; i <= hi; ++i) s.insert(i);
    return s;
}

// The main kind codes the game knows in plane 1.
std::set<int> knownKindCodes() {
    std::set<int> codes;
    for (const auto& part : {range(1, 4), range(6, 9), range(11, 14), range(17, 24), range(27, 31),
                             range(34, 62), range(64, 71), range(73, 74), range(76, 86), range(125, 130),
                             range(135, 136), range(138, 146), range(150, 155), range(174, 193)}) {
        codes.insert(part.begin(), part.end());
    }
    codes.erase(52);
    codes.insert({116, 157, 195});
    return codes;
}

const std::set<int> kOverlayCodes = {15, 16, 52, 63, 87, 88, 89, 124, 131, 132, 133, 134};
const std::set<int> kOverlayKindCodes = [] {
    std::set<int> s = range(17, 22);
    for (int c : range(36, 41)) s.insert(c);
    for (int c : range(45, 50)) s.insert(c);
    return s;
}();

struct Level {
    int index;
    bool parity;
    int kind(int r, int c) const { return LevelTable::cell(index, 1, r, c); }
    int sel(int r, int c) const { return LevelTable::cell(index, 2, r, c); }
    int ov(int r, int c) const { return LevelTable::cell(index, 3, r, c); }
    // As the board sees its grid: without the parity flag the even rows are shifted.
    bool shifted(int r) const { return parity ? (r & 1) != 0 : (r & 1) == 0; }
    int mirror(int r, int c) const { return shifted(r) ? 10 - c : 11 - c; }
    std::vector<std::pair<int, int>> neighbours(int r, int c) const {
        const int u = shifted(r) ? 0 : 1;
        const int lo = u == 1 ? c - 1 : c;
        std::vector<std::pair<int, int>> out;
        for (auto [nr, nc] :
             {std::pair{r, c - 1}, {r, c + 1}, {r - 1, lo}, {r - 1, lo + 1}, {r + 1, lo}, {r + 1, lo + 1}}) {
            if (nr >= 0 && nr < 150 && nc >= 0 && nc < 12) out.push_back({nr, nc});
        }
        return out;
    }
};

TEST(LevelContent, EveryLevelKeepsTheRulesOfTheTable) {
    const std::set<int> kinds = knownKindCodes();
    const std::set<int> shooterCodes = {-1, 0, 1, 2, 3, 69, 70};
    int parityLevels = 0;
    int sixColourLevels = 0;
    for (int index = 0; index < qb::kLevelCount; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const int header4 = LevelTable::headerCell(index, qb::kHeaderRescueTargets);
        const int parity = LevelTable::headerCell(index, qb::kHeaderRowParity);
        ASSERT_TRUE(parity == 0 || parity == 1);
        parityLevels += parity;
        const Level level{index, parity == 1};
        ASSERT_TRUE(shooterCodes.count(LevelTable::headerCell(index, qb::kHeaderFirstShot)));
        ASSERT_TRUE(shooterCodes.count(LevelTable::headerCell(index, qb::kHeaderSecondShot)));
        ASSERT_GE(header4, 2);
        ASSERT_LE(header4, 35);
        const int shots = LevelTable::headerCell(index, qb::kHeaderShots);
        ASSERT_GE(shots, 3);
        ASSERT_LE(shots, 86);
        for (int r = 2; r < 150; ++r) {
            for (int c = 0; c < 12; ++c)
                ASSERT_EQ(LevelTable::cell(index, 0, r, c), 0) << "header plane row " << r;
        }

        int targets = 0, filled = 0;
        std::set<int> colours;
        for (int r = 0; r < 150; ++r) {
            for (int c = 0; c < 12; ++c) {
                const int k = level.kind(r, c), s = level.sel(r, c), o = level.ov(r, c);
                if (k == 0) {
                    ASSERT_EQ(s, 0) << r << "/" << c;
                    ASSERT_EQ(o, 0) << "an overlay needs a bubble, " << r << "/" << c;
                    continue;
                }
                ++filled;
                ASSERT_TRUE(kinds.count(k)) << "code " << k << " at " << r << "/" << c;
                ASSERT_FALSE(level.shifted(r) && c == 11) << "last cell of a shifted row at row " << r;
                // Other codes with a colour would lose their kind at set-up.
                if (s != 0) {
                    ASSERT_TRUE(kOverlayKindCodes.count(k)) << "code " << k << " with colour " << s;
                }
                if (o != 0) {
                    ASSERT_TRUE(kOverlayCodes.count(o)) << "overlay " << o;
                }
                if (o == 52) {
                    ++targets;
                    ASSERT_TRUE(kPlainColours.count(k)) << "a trapped mascot sits in a colour bubble";
                }
                if (kPlainColours.count(k)) colours.insert(k);
                // Symmetric shapes: the mirror cell is filled too.
                ASSERT_NE(level.kind(r, level.mirror(r, c)), 0) << "mirror of " << r << "/" << c;
            }
        }
        ASSERT_EQ(targets, header4) << "rescue targets on the board and in the header";
        ASSERT_GE(colours.size(), 1u) << "set-up's colour list would be empty";
        ASSERT_LE(colours.size(), 6u);
        sixColourLevels += colours.size() == 6;

        // No floating islands: every bubble hangs from the top row through its neighbours.
        std::vector<char> seen(150 * 12, 0);
        std::vector<std::pair<int, int>> stack;
        for (int c = 0; c < 12; ++c) {
            if (level.kind(0, c)) stack.push_back({0, c}), seen[static_cast<std::size_t>(c)] = 1;
        }
        int reached = static_cast<int>(stack.size());
        while (!stack.empty()) {
            const auto [r, c] = stack.back();
            stack.pop_back();
            for (auto [nr, nc] : level.neighbours(r, c)) {
                char& s = seen[static_cast<std::size_t>(nr * 12 + nc)];
                if (!s && level.kind(nr, nc)) s = 1, ++reached, stack.push_back({nr, nc});
            }
        }
        ASSERT_EQ(reached, filled) << "bubbles not connected to the top row";
    }
    EXPECT_GT(parityLevels, qb::kLevelCount * 2 / 5) << "row parity on about half the levels";
    EXPECT_LT(parityLevels, qb::kLevelCount * 3 / 5);
    EXPECT_GT(sixColourLevels, 0) << "colours rise to six";
}

// Plain colours only, but for the special a tutorial lesson points at: a bomb on level 6, a column
// bubble on level 9 (and a row bubble on level 16).
TEST(LevelContent, TheFirstTenLevelsStartGently) {
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const int lesson = index == 5 ? 6 : index == 8 ? 8 : 0;
        std::set<int> colours;
        int lastRow = 0;
        int lessonBubbles = 0;
        for (int r = 0; r < 150; ++r) {
            for (int c = 0; c < 12; ++c) {
                const int k = LevelTable::cell(index, 1, r, c);
                if (k == 0) continue;
                lastRow = r;
                if (k == lesson) {
                    ++lessonBubbles;
                    continue;
                }
                EXPECT_TRUE(kPlainColours.count(k)) << "a special (" << k << ") at " << r << "/" << c;
                const int o = LevelTable::cell(index, 3, r, c);
                EXPECT_TRUE(o == 0 || o == 52) << "overlay " << o;
                colours.insert(k);
            }
        }
        EXPECT_EQ(colours.size(), 3u);
        EXPECT_LE(lastRow, 5) << "few rows";
        EXPECT_EQ(lessonBubbles > 0, lesson != 0);
        const int targets = LevelTable::headerCell(index, qb::kHeaderRescueTargets);
        EXPECT_TRUE(targets == 2 || targets == 3) << targets;
    }
    int rowBubbles = 0;
    for (int r = 0; r < 150; ++r) {
        for (int c = 0; c < 12; ++c) rowBubbles += LevelTable::cell(15, 1, r, c) == 7;
    }
    EXPECT_GT(rowBubbles, 0) << "level 16's row bubble";
}

}  // namespace
