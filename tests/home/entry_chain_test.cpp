/*
 * Tests what the home does on entry: the chain of popups, the placing of icons, the level number
 * and the star flight after a win. The chain is checked first as a pure decision, one step from
 * given inputs, with the shown count and the running flag carried from step to step by the caller.
 * The layout functions are likewise fed plain lists of visible icons and their reaches, and a real
 * home is then measured for overlaps. The last cases run the whole home, where the stars must land
 * and the number change before the chain starts and touches are allowed. Static state such as the
 * entry type must be set before the home is created.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/entry_popups.h"
#include "home/layer_daily_reward.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "level/item_star_meter.h"
#include "level/layer_play_level.h"

namespace {

using qb::EntryAction;

// One row of the decision table: the fields up to guideHidden are inputs, those from action on are
// the expected step.
struct ChainCase {
    const char* what;
    bool questPending;
    // Popups already counted on this visit; at the cap no row is asked any more.
    int shown;
    // 0 is a launch, 1 a won level, 2 a lost one and 3 the return from an event.
    int fromType;
    std::set<int> holding;  // rows whose test holds
    // True when no guide is on screen. It matters only at the end of a chain after a win, where a
    // showing guide holds back the level start.
    bool guideHidden;
    EntryAction action;
    int row;
    bool running;
    // One more than shown when a row opens, except on the return from an event, where the popup is
    // not counted and the chain stops.
    int shownAfter;
    // False only while a quest reward is pending, when the chain also stays running.
    bool touches;
};

// The order of the tests inside a step matters: a pending quest reward first, then the cap, then
// the rows by number, and the level start only after a win when no row opened.
TEST(EntryChain, OneStepAsADecisionOverItsInputs) {
    const std::vector<ChainCase> cases = {
        {"quest reward pending stops before anything",
         true,
         0,
         1,
         {6},
         true,
         EntryAction::None,
         0,
         true,
         0,
         false},
        {"launch: the first row that holds", false, 0, 0, {7, 6}, true, EntryAction::Row, 6, true, 1, true},
        {"launch skips the entered-only rows",
         false,
         0,
         0,
         {11, 12},
         true,
         EntryAction::None,
         0,
         false,
         0,
         true},
        {"after a win an entered row fires", false, 1, 1, {12}, true, EntryAction::Row, 12, true, 2, true},
        {"after a loss nothing due ends without level start",
         false,
         0,
         2,
         {},
         true,
         EntryAction::None,
         0,
         false,
         0,
         true},
        {"after a win nothing due opens the level start",
         false,
         0,
         1,
         {},
         true,
         EntryAction::LevelStart,
         0,
         false,
         0,
         true},
        {"after a win with a guide showing no level start",
         false,
         0,
         1,
         {},
         false,
         EntryAction::None,
         0,
         false,
         0,
         true},
        {"cap of three reached after a win",
         false,
         3,
         1,
         {6, 12},
         true,
         EntryAction::LevelStart,
         0,
         false,
         3,
         true},
        {"cap of three reached after a loss", false, 3, 2, {6}, true, EntryAction::None, 0, false, 3, true},
        {"back from an event: one popup, chain stops, nothing counted",
         false,
         0,
         3,
         {13},
         true,
         EntryAction::Row,
         13,
         false,
         0,
         true},
        {"row 1 before all others", false, 2, 2, {1, 2, 20}, true, EntryAction::Row, 1, true, 3, true},
        {"last row", false, 0, 2, {20}, true, EntryAction::Row, 20, true, 1, true},
    };
    for (const ChainCase& c : cases) {
        std::vector<int> asked;
        qb::EntryInput in;
        in.questPending = c.questPending;
        in.shownCount = c.shown;
        in.fromType = c.fromType;
        // Records each row as it is asked, because asking can itself have a visible effect. The
        // checks below then cover the order of the questions as well as the answer.
        in.rowHolds = [&](int row) {
            asked.push_back(row);
            return c.holding.count(row) > 0;
        };
        in.guideHidden = [&] { return c.guideHidden; };
        const qb::EntryStep step = qb::decideEntryStep(in);
        EXPECT_EQ(step.action, c.action) << c.what;
        EXPECT_EQ(step.row, c.row) << c.what;
        EXPECT_EQ(step.chainRunning, c.running) << c.what;
        EXPECT_EQ(step.shownCount, c.shownAfter) << c.what;
        EXPECT_EQ(step.allowTouches, c.touches) << c.what;
        // Rows are asked in order and no further than the one that opens (a guide row shows a hint
        // as it answers).
        for (size_t i = 1; i < asked.size(); ++i) EXPECT_LT(asked[i - 1], asked[i]) << c.what;
        if (step.action == EntryAction::Row) {
            // The last row asked is the one that opens, so nothing after it was tried: with rows 6
            // and 7 due, 7 is never asked.
            EXPECT_EQ(asked.back(), c.row) << c.what;
        }
        // With a reward pending or the cap reached, not even a due row may be asked. The cap case
        // after a win has rows 6 and 12 due and still asks none.
        if (c.questPending || c.shown >= qb::kEntryPopupCap) {
            EXPECT_TRUE(asked.empty()) << c.what;
        }
    }
}

TEST(EntryChain, RowTableMarksTheRowsThatNeedAnEnteredHome) {
    const std::set<int> entered = {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int row = 1; row <= qb::kEntryRowCount; ++row) {
        // Rows are numbered from 1 but the table starts at 0. Row 9 is not in the set although its
        // neighbours are, so the rule is not simply "from 8 on".
        EXPECT_EQ(qb::entryRows()[row - 1].needsEntered, entered.count(row) > 0) << "row " << row;
    }
}

TEST(EntryChain, FourDuePopupsAfterAWinOpenThreeThenTheLevelStart) {
    int shown = 0;
    std::vector<EntryAction> actions;
    bool running = true;
    // The limit of ten steps turns a chain that never ends into a failed comparison instead of a
    // hang.
    while (running && actions.size() < 10) {
        qb::EntryInput in;
        in.shownCount = shown;
        in.fromType = qb::kEnterFromLevelWon;
        // Row 13 holds every time, so only the cap can end the chain: the count goes 1, 2, 3, and
        // the fourth step falls through to the level start.
        in.rowHolds = [](int row) { return row == 13; };  // the same event stays due
        in.guideHidden = [] { return true; };
        const qb::EntryStep step = qb::decideEntryStep(in);
        actions.push_back(step.action);
        shown = step.shownCount;
        running = step.chainRunning;
    }
    EXPECT_EQ(actions, (std::vector<EntryAction>{EntryAction::Row, EntryAction::Row, EntryAction::Row,
                                                 EntryAction::LevelStart}));
}

TEST(HomeLayout, IconColumnsCountOnlyVisibleIconsAbove) {
    // Only the jackpot (2nd) and the wish wheel (9th) run.
    std::vector<bool> left(10, false);
    left[1] = true;
    left[8] = true;
    const std::vector<eng::Vec2> l = qb::layoutLeftIconColumn(left);
    ASSERT_EQ(l.size(), 10u);
    // Each icon, hidden or not, stands at 1080 less 108 for every visible icon above it. A hidden
    // icon therefore shares the place of the next visible one: entries 2 to 8 have one visible
    // icon above and get 972, entry 9 has two and gets 864.
    EXPECT_EQ(l[0], eng::Vec2(60, 1080));
    EXPECT_EQ(l[1], eng::Vec2(60, 1080));
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(l[i], eng::Vec2(60, 972)) << i;
    EXPECT_EQ(l[9], eng::Vec2(60, 864));

    const std::vector<eng::Vec2> r = qb::layoutRightIconColumn({true, true, false, true});
    EXPECT_EQ(r, (std::vector<eng::Vec2>{{660, 1080}, {660, 972}, {660, 864}, {660, 864}}));

    // The row runs to the right from x = 200 in steps of 120 by the same rule. The second
    // argument, when true, lowers the row by 160, from 72.63 to -87.37.
    const std::vector<eng::Vec2> b = qb::layoutBottomIconRow({false, true, true}, false);
    EXPECT_EQ(b, (std::vector<eng::Vec2>{{200, 72.63f}, {200, 72.63f}, {320, 72.63f}}));
    EXPECT_FLOAT_EQ(qb::layoutBottomIconRow({true}, true)[0].y, -87.37f);
}

TEST(HomeLayout, IconReachesWidenTheStepAndKeepIconsOnTheScreen) {
    using qb::IconReach;
    // A countdown 60 points below the piggy and a sale badge 55 above its centre need 119 points.
    const std::vector<IconReach> right = {
        {50, 50, 48, 48}, {60, 62, 60, 48}, {50, 50, 70, 55}, {50, 50, 48, 48}};
    // A reach lists left, right, below and above, measured from the icon's position. The step
    // between neighbours is the larger of 108 and the upper one's below + the lower one's above +
    // 4: 60 + 55 + 4 = 119, then 70 + 48 + 4 = 122.
    const std::vector<eng::Vec2> r = qb::layoutRightIconColumn({true, true, true, true}, right);
    EXPECT_EQ(r[0], eng::Vec2(660, 1080));
    EXPECT_FLOAT_EQ(r[1].y, 972) << "48 + 48 fit in the usual step";
    EXPECT_FLOAT_EQ(r[2].y, 972 - 119);
    EXPECT_FLOAT_EQ(r[3].y, 972 - 119 - 122);
    EXPECT_FLOAT_EQ(r[1].x, 720 - 62) << "a label past the screen's edge moves the icon in";
    EXPECT_FLOAT_EQ(r[2].x, 660);

    const std::vector<eng::Vec2> l =
        qb::layoutLeftIconColumn({false, true}, {{80, 40, 0, 0}, {70, 60, 50, 50}});
    // The icon's left reach of 70 is more than the usual x of 60, so it moves in to 70. The hidden
    // icon's 80 would have moved it further.
    EXPECT_EQ(l[1], eng::Vec2(70, 1080)) << "only the visible icon's reach counts";

    // The bottom row: the quest's countdown reaches 64 to the right, the free coins' label 62 left.
    const std::vector<eng::Vec2> b = qb::layoutBottomIconRow(
        {true, true, true}, false, {{64, 64, 60, 50}, {62, 62, 60, 50}, {50, 50, 60, 50}});
    // The same gap of 4 applies sideways: 64 + 62 + 4 = 130 exceeds the usual 120, while 62 + 50 +
    // 4 = 116 does not.
    EXPECT_FLOAT_EQ(b[1].x, 200 + 130);
    EXPECT_FLOAT_EQ(b[2].x, 200 + 130 + 120);
}

TEST(HomeLayout, AColumnThatWouldReachTheChestGoesOnBesideIt) {
    // Nine icons from 1080 down by 108; the chest's top is at 520. The hidden third icon moves with
    // the column it stands in.
    std::vector<bool> visible(9, true);
    visible[2] = false;
    const std::vector<qb::IconReach> reach(9, qb::IconReach{50, 50, 45, 45});
    std::vector<eng::Vec2> l = qb::layoutLeftIconColumn(visible, reach);
    // Centre 540 less a reach of 45 gives 495, below the limit of 520. This icon and those after
    // it must move.
    ASSERT_FLOAT_EQ(l[6].y, 1080 - 5 * 108) << "the sixth visible icon would reach 495";
    // The last argument is the sideways offset of the second column: 60 + 116 = 176. It starts
    // again at 1080, and the right-hand column passes a negative offset to go on towards the
    // middle.
    qb::wrapIconColumn(l, visible, reach, 520, 116);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(l[i].x, 60) << i;
    EXPECT_FLOAT_EQ(l[5].y, 1080 - 4 * 108);
    const float second[] = {1080, 972, 864};
    for (int i = 6; i < 9; ++i) EXPECT_EQ(l[i], eng::Vec2(176, second[i - 6])) << i;

    // A column that fits stays as it is, and so does a lone icon below the floor.
    std::vector<eng::Vec2> r = qb::layoutRightIconColumn({true, true, true, true});
    const std::vector<eng::Vec2> before = r;
    qb::wrapIconColumn(r, {true, true, true, true}, {}, 520, -116);
    EXPECT_EQ(r, before);
    std::vector<eng::Vec2> lone = {{60, 400}};
    qb::wrapIconColumn(lone, {true}, {}, 520, 116);
    EXPECT_EQ(lone[0], eng::Vec2(60, 400));
}

// The parameter says whether the events the calendar has not started are forced to run as well.
class HomeIcons : public testing::TestWithParam<bool> {};

TEST_P(HomeIcons, NoIconOrLabelOfTheColumnsCoversAnotherOrLeavesTheScreen) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(200);  // the events, passes, piggy bank and sales all run
    // Marks the daily popup as already shown, so the entry chain does not open it over the home
    // being measured.
    qb::LayerDailyReward::hasShow = true;
    if (GetParam()) {
        // The events the calendar has not started run too, each shown just now.
        eng::KeyValueStore* store = eng::KeyValueStore::getInstance();
        // The end times and the "shown just now" times must be stored before the home is created,
        // since its icons are read after a single frame.
        const double end = qb::getGameSeconds() + 80000.0;
        for (const char* key : {"jackpot_endTime", "monopoly_endTime", "dream_endTime", "wish_wheel_endtime",
                                "treasure_express_endtime"})
            store->setDoubleForKey(key, end);
        for (const char* key :
             {"last_jack_showtime", "monopoly_showtime", "dream_showtime", "magicpair_run_showtime"})
            store->setDoubleForKey(key, qb::getGameSeconds());
    }
    qb::SceneHome* home = qb::SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.frames(1);
    struct Box {
        int icon;
        eng::Rect rect;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < qb::kHomeIconCount; ++i) {
        eng::Node* icon = home->visibleIcon(static_cast<qb::HomeIcon>(i));
        if (!icon) continue;
        const qb::IconReach r = qb::measureIconReach(icon);
        // Positions go through each icon's own parent into world space, so icons from different
        // columns can be compared.
        const eng::Vec2 at = icon->getParent()->convertToWorldSpace(icon->getPosition());
        // The box starts at the lower left corner and takes in the labels, not just the picture:
        // an icon at x = 660 reaching 50 each way spans 610 to 710.
        boxes.push_back({i, eng::Rect(at.x - r.left, at.y - r.below, r.left + r.right, r.below + r.above)});
        EXPECT_GE(boxes.back().rect.getMinX(), 0) << "icon " << i;
        EXPECT_LE(boxes.back().rect.getMaxX(), 720) << "icon " << i;
    }
    // Without a minimum, a home that showed hardly any icons would pass the overlap check with
    // nothing compared.
    ASSERT_GE(boxes.size(), 8u) << "a level-200 player's home shows most of its icons";
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const eng::Rect& p = boxes[a].rect;
            const eng::Rect& q = boxes[b].rect;
            // Boxes that only touch count as apart, and one separating side is enough.
            const bool apart = p.getMaxX() <= q.getMinX() || q.getMaxX() <= p.getMinX() ||
                               p.getMaxY() <= q.getMinY() || q.getMaxY() <= p.getMinY();
            EXPECT_TRUE(apart) << "icons " << boxes[a].icon << " and " << boxes[b].icon;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(EventsRunning, HomeIcons, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AllOfThem" : "TheCalendarsOwn";
                         });

// With stars still to fly the text is the level before, however many stars there are: level 11
// with 3 stars shows "10". The box follows the digits of that text, so level 100 with 1 star shows
// "99" in the two-digit box. The x position follows the level instead: "10" stands at 58 for level
// 10 but at 55 for level 11 with stars.
TEST(HomeLayout, LevelNumberByDigits) {
    struct Row {
        int level, stars;
        const char* text;
        float x, y, w, h;
    };
    const Row rows[] = {
        {1, 0, "1", 54.25f, 75.7f, 40, 79},      {7, 0, "7", 58.25f, 75.7f, 40, 79},
        {2, 2, "1", 58.25f, 75.7f, 40, 79},      {10, 0, "10", 58, 76, 74, 75},
        {11, 3, "10", 55, 76, 74, 75},           {11, 0, "11", 55, 76, 74, 75},
        {21, 0, "21", 58, 76, 74, 75},           {25, 0, "25", 61, 76, 74, 75},
        {20, 1, "19", 61, 76, 74, 75},           {100, 1, "99", 61, 76, 74, 75},
        {101, 0, "101", 58.94f, 75.42f, 89, 61}, {2080, 0, "2080", 60.63f, 77.39f, 99, 51},
    };
    for (const Row& r : rows) {
        const qb::LevelNumberPlacement p = qb::levelNumberPlacement(r.level, r.stars);
        EXPECT_EQ(p.text, r.text) << r.level;
        EXPECT_FLOAT_EQ(p.position.x, r.x) << r.level;
        EXPECT_FLOAT_EQ(p.position.y, r.y) << r.level;
        EXPECT_EQ(p.box, eng::Size(r.w, r.h)) << r.level;
    }
}

TEST(HomeScene, LayerRequestsOpenOnceAndIgnoreUnknownIds) {
    qbtest::Harness harness;
    qb::SceneHome* home = qb::SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.frames(1);
    const std::string name = qb::getNameTableEntry(qb::LayerPlayLevel::kNameEntry);
    const auto count = [&] {
        int n = 0;
        for (eng::Node* child : home->getChildren()) n += child->getName() == name;
        return n;
    };
    const size_t before = home->getChildren().size();
    // Neither 13 nor -1 names a layer to open here, so the number of children must not change.
    qb::SceneHome::showLayer(13);
    qb::SceneHome::showLayer(-1);
    EXPECT_EQ(home->getChildren().size(), before);
    qb::SceneHome::showLayer(qb::SceneHome::kLayerLevelStart);
    // Repeats the request while the popup is open; the name count shows that no second one is
    // added.
    qb::SceneHome::showLayer(qb::SceneHome::kLayerLevelStart);
    EXPECT_EQ(count(), 1);
}

}  // namespace

namespace {

TEST(HomeScene, WonLevelStarsFlyThenTheNumberChangesThenTheChainRuns) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(11);
    // The stored 7 already includes the 3 flying stars, so the meter starts at 7 - 3 = 4 and must
    // end at the stored number without adding to it.
    qb::GameVillaLayer::setStarNum(7);           // the won screen banked 3 of them
    qb::setStoredBool("firstClearHouse", true);  // the villa guide has been shown
    qb::ItemStarMeter::starsCount = 3;
    qb::LayerDailyReward::hasShow = true;  // nothing is due
    // Set before the home is created, because the entry type decides both the chain's rows and its
    // ending with the level start.
    qb::SceneHome::fromType = qb::kEnterFromLevelWon;
    qb::SceneHome* home = qb::SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.frames(1);
    const auto text = [&](const std::string& path) {
        auto* t = dynamic_cast<eng::ui::Text*>(harness.find(path));
        // A missing node reads as "?", which cannot pass for one of the numbers expected below.
        return t ? t->getString() : std::string("?");
    };
    const std::string level = std::string(qb::SceneHome::kPlayButtonPath) + "/Text";
    const std::string stars = std::string(qb::SceneHome::kStarMeterPath) + "/Button_Coins/Text";
    EXPECT_EQ(text(level), "10");
    EXPECT_EQ(text(stars), "4");
    harness.step(1.1);  // sprite 3 landed at 1.0 s
    EXPECT_EQ(text(stars), "5");
    harness.step(0.85);  // 1.95 s: sprite 1 still flying
    EXPECT_EQ(text(stars), "6");
    // Touches stay off through the flight and the number change, so a tap cannot open anything
    // before the chain has run.
    EXPECT_FALSE(home->areTouchesAllowed());
    harness.step(0.2);  // 2.15 s
    EXPECT_EQ(text(stars), "7");
    eng::Node* play = harness.find(qb::SceneHome::kPlayButtonPath);
    ASSERT_NE(play, nullptr);
    EXPECT_GT(play->getScale(), 1.05f) << "the play button's timeline bounces it as sprite 1 lands";
    EXPECT_EQ(text(level), "10");
    harness.step(0.2);  // 2.35 s
    EXPECT_EQ(text(level), "11");
    EXPECT_EQ(qb::ItemStarMeter::getStars(), 0);
    EXPECT_FALSE(home->areTouchesAllowed());
    harness.step(0.4);  // 2.75 s: nothing due, so the chain ends with the level-start popup
    EXPECT_TRUE(home->areTouchesAllowed());
    EXPECT_FLOAT_EQ(play->getScale(), 1.0f) << "the bounce ends at rest";
    EXPECT_NE(home->getChildByName(qb::getNameTableEntry(qb::LayerPlayLevel::kNameEntry)), nullptr);
    // The entry type is static and would otherwise carry "level won" into a later test's home.
    qb::SceneHome::fromType = qb::kEnterFromLaunch;
}

}  // namespace
