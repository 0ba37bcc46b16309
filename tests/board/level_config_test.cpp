// The current level id, the level settings the screens read, and the board's own reading of them.
#include "board/level_settings.h"
#include "board_fixture.h"
#include "core/user_store.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::LevelConfig;
using qb::LevelSettings;

// The limits apply on reading, not on writing: 5000 stays in the store and reads as level 2080,
// while 0 and -3 both read as 1.
TEST(LevelConfigTest, TheStoredLevelIdReadsClampedAndIsWrittenAsGiven) {
    qbtest::Harness harness;
    // Has to run before the loop, which writes the key.
    EXPECT_EQ(LevelConfig::level(), 1);  // no key yet
    struct Case {
        int stored, level;
    };
    for (const Case& c :
         {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{7, 7}, Case{2080, 2080}, Case{5000, 2080}}) {
        LevelConfig::setCurrentLevel(c.stored);
        EXPECT_EQ(qb::getStoredInt("levelId", 0), c.stored);
        EXPECT_EQ(LevelConfig::level(), c.level) << "stored " << c.stored;
    }
    EXPECT_EQ(LevelConfig::getInstance(), nullptr);
    // The undo cost is the same for index 0 and index 9.
    EXPECT_EQ(LevelConfig::undoCost(0), 3000);
    EXPECT_EQ(LevelConfig::undoCost(9), 3000);
    EXPECT_EQ(LevelConfig::extraBubblesCost(2), 5000);
    EXPECT_EQ(LevelConfig::wildCost, 5000);
}

// A run of separators counts as one, so the double comma adds no zero entry. Text after a number
// is dropped: 7x reads as 7.
TEST(LevelConfigTest, ListsSplitAtCommasAndSpaces) {
    EXPECT_EQ(LevelSettings::parseIntegers("1, 2,,3 4"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(LevelSettings::parseIntegers(""), std::vector<int>{});
    EXPECT_EQ(LevelSettings::parseIntegers("7x, -2"), (std::vector<int>{7, -2}));  // read as atoi reads
    EXPECT_EQ(LevelSettings::parseDecimals("0.34, 0,.25"), (std::vector<double>{0.34, 0, 0.25}));
}

class LevelSettingsTest : public BoardTest {};

TEST_F(LevelSettingsTest, LoadLevelSettingsKeepsTheLeadingValuesOfEachList) {
    settings.write(12, "20", "500,1000,2000,4000", "0.25 0.5,0.75");
    // Five stale values go in first. Finding exactly three afterwards shows that loading replaces
    // the list and does not append to it or overwrite just its front.
    LevelConfig::boosterFills = {9, 9, 9, 9, 9};
    LevelConfig::loadLevelSettings(12);
    EXPECT_EQ(LevelConfig::bottomBubbleCounts, 20);
    EXPECT_EQ(LevelConfig::starScores, (std::vector<int>{500, 1000, 2000}));
    EXPECT_EQ(LevelConfig::boosterFills, (std::vector<float>{0.25f, 0.5f, 0.75f}));

    // A level without a settings file reads as empty lists.
    LevelConfig::loadLevelSettings(9999);
    // The count falls from the 20 loaded before to 0, so nothing of the previous level lingers.
    EXPECT_EQ(LevelConfig::bottomBubbleCounts, 0);
    EXPECT_TRUE(LevelConfig::starScores.empty());
}

TEST_F(LevelSettingsTest, TheBoardReadsShotsStarsFillsAndScripts) {
    std::string longScript;
    // The colours repeat 1, 2, 3, 4 over 520 entries, 20 more than a row holds. Entry 499 is
    // therefore 499 % 4 + 1 = 4.
    for (int i = 0; i < 520; ++i) longScript += (i ? "," : "") + std::to_string(i % 4 + 1);
    settings.write(1, "20", "100 200, 300,400", "0.5,0.25,0,1", {"2,3,4", "1", "", "4, 4", longScript});
    Level level;
    level.row(0, 1).header(qb::kHeaderShots, 50);
    const qb::BubbleBoardLayer* board = build(level);
    // The settings file decides the shots: 20 plus 5 gives 25, and the 50 in the level's header is
    // not used.
    EXPECT_EQ(board->getRemainingBubbleCount(), 25);
    EXPECT_EQ(board->getStartShotCount(), 25);
    EXPECT_EQ(board->getStarScore(0), 100);
    EXPECT_EQ(board->getStarScore(2), 300);  // a fourth value is ignored
    EXPECT_FLOAT_EQ(board->getMeterFill(1), 0.25f);
    EXPECT_FLOAT_EQ(board->getMeterFill(3), 1.0f);

    EXPECT_EQ(board->getShotOrderEntry(0, 2), 4);
    // The first script has three colours, so index 3 is past its end and reads 0.
    EXPECT_EQ(board->getShotOrderEntry(0, 3), 0);
    EXPECT_EQ(board->getShotOrderEntry(1, 0), 1);
    for (int i = 0; i < qb::BubbleBoardLayer::kScriptLength; ++i)
        ASSERT_EQ(board->getShotOrderEntry(2, i), 0) << i;
    EXPECT_EQ(board->getShotOrderEntry(3, 1), 4);
    // A script longer than its row keeps its first 500 colours.
    EXPECT_EQ(board->getShotOrderEntry(4, 499), 499 % 4 + 1);
    // Five scripts were written, rows 0 to 4; a row without one reads 0.
    EXPECT_EQ(board->getShotOrderEntry(5, 0), 0);
}

// No settings are written here, so the board and the test read the same file. The ASSERT matters
// because a missing file would read as 0 and the sum would then check nothing of its contents.
TEST_F(LevelSettingsTest, LevelOneShotsAreTheFilesRemainCountPlusFive) {
    const LevelSettings file = LevelSettings::read(1);  // the build's own file
    ASSERT_GT(file.remainCount, 0);
    Level level;
    level.row(0, 1).header(qb::kHeaderShots, 3);
    EXPECT_EQ(build(level)->getRemainingBubbleCount(), file.remainCount + 5);
}

}  // namespace
