/*
 * Checks the building stages that use up items from the merge board: what a stage wants, handing
 * items in, its reward and the pages of its screen. The rule tests write merge_build_index and the
 * merge_build_finished flags to the store and call LayerMergeBuild's static functions without any
 * board. The screen tests use BuildFixture, where the icon keeps the static list finishedItems in
 * step with the board and opens the build screen. Progress is kept in the store in both cases, so
 * a reward is judged by the coins and keys found there, in one test after a kill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "killed_child.h"
#include "merge/item_merge_build_icon.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_build_reward.h"
#include "merge/layer_merge_over_view.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_building.h"
#include "merge_plate_helpers.h"

namespace {

using qb::ItemMergeBuildIcon;
using qb::LayerMergeBuild;
using qb::MergePlate;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Writes 29 flags joined by '*', 1 for handed in, whatever the stage; stage 0 has 13 items, so its
// positions 0 to 12 are covered. finishAll(0, 12) leaves exactly its last item open.
void finishAll(int stage, int except = -1) {
    std::string flags;
    for (int i = 0; i < 29; ++i) flags += std::string(i ? "*" : "") + (i == except ? "0" : "1");
    store().setStringForKey("merge_build_finished" + std::to_string(stage), flags);
}

// Flags are read by position, and a damaged entry does not spoil its neighbours: with "0*1*x*1"
// stage 4 counts (13, 12) as done and still wants (14, 8).
TEST(MergeBuild, WhatTheCurrentStageStillWants) {
    qbtest::Harness harness;
    struct Case {
        int stage;
        const char* flags;
        int type, level;
        bool wanted;
    };
    for (const Case c : {
             Case{0, "", 1, 5, true}, Case{0, "", 1, 7, true}, Case{0, "1", 1, 5, false},
             Case{0, "1*0", 1, 7, true}, Case{0, "", 6, 5, false}, Case{1, "", 6, 5, true},
             Case{0, "", 1, 4, false}, Case{4, "", 14, 16, true}, Case{4, "0*1*x*1", 13, 12, false},
             Case{4, "0*1*x*1", 14, 8, true}, Case{9, "", 13, 9, true},  // the stage reads clamped to 4
         }) {
        qb::setStoredInt("merge_build_index", c.stage);
        // A stored stage of 9 is read as 4, so its flags have to go under the key of stage 4 to be
        // found.
        store().setStringForKey("merge_build_finished" + std::to_string(std::min(c.stage, 4)), c.flags);
        EXPECT_EQ(LayerMergeBuild::canBuild(c.type, c.level), c.wanted)
            << "stage " << c.stage << " flags '" << c.flags << "' item " << c.type << "," << c.level;
    }
    // Two more types open with each stage, from 8 up to 14 at stage 3; the last stage adds none.
    for (const auto& [stage, types] :
         std::vector<std::pair<int, int>>{{0, 8}, {1, 10}, {2, 12}, {3, 14}, {4, 14}}) {
        qb::setStoredInt("merge_build_index", stage);
        EXPECT_EQ(LayerMergeBuild::getUnlockedTypeCount(), types);
    }
}

TEST(MergeBuild, AHandInNeedsTheItemToLeave) {
    qbtest::Harness harness;
    int posted = 0;
    eng::Node* observer = eng::Node::create();
    harness.scene()->addChild(observer);
    eng::NotificationCenter::getInstance()->addObserver(observer, LayerMergeBuild::kItemFinished,
                                                        [&posted] { ++posted; });
    std::vector<std::pair<int, int>> asked;
    bool give = false;
    // Stands in for the board: it records what is asked for and answers with give. handIn() may
    // set the flag and post only when the answer is true, otherwise progress would be made without
    // an item leaving.
    auto take = [&](int type, int level) {
        asked.push_back({type, level});
        return give;
    };
    EXPECT_FALSE(LayerMergeBuild::handIn(2, take)) << "the item could not be taken";
    EXPECT_EQ(LayerMergeBuild::countFinished(0), 0);
    EXPECT_EQ(posted, 0);
    give = true;
    EXPECT_TRUE(LayerMergeBuild::handIn(2, take));
    EXPECT_EQ(asked.back(), std::make_pair(3, 6));
    // Six characters are three flags with their separators: positions 0 and 1 open, position 2
    // done.
    EXPECT_EQ(store().getStringForKey("merge_build_finished0", "").substr(0, 6), "0*0*1*");
    EXPECT_EQ(posted, 1);
    // Emptied so that the check below proves that a refused position never reaches take, and so
    // costs no item. 13 is one past the last position, 12.
    asked.clear();
    EXPECT_FALSE(LayerMergeBuild::handIn(2, take)) << "a position is handed in once";
    EXPECT_FALSE(LayerMergeBuild::handIn(13, take)) << "stage 0 has 13 items";
    EXPECT_TRUE(asked.empty());
    // The callback holds a reference to the local posted, so it is removed before the test
    // returns.
    eng::NotificationCenter::getInstance()->removeAllObservers(observer);
}

TEST(MergeBuild, RewardsArePaidAtTheClaimAndTheLastOneOnce) {
    qbtest::Harness harness;
    EXPECT_EQ(LayerMergeBuild::claimReward(), 0) << "nothing handed in";
    // One open item out of 13 is enough to hold the reward back.
    finishAll(0, 12);
    EXPECT_FALSE(LayerMergeBuild::rewardWaiting());
    finishAll(0);
    const int coins = qb::ItemCoins::count();
    EXPECT_EQ(LayerMergeBuild::claimReward(), 10000);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 10000);
    EXPECT_EQ(LayerMergeBuild::index(), 1);
    EXPECT_EQ(LayerMergeBuild::claimReward(), 0) << "stage 1 is empty";

    // After the last stage the index cannot move on and stays 4. merge_build_all is what marks
    // this reward as paid, so the second claim gives 0 and the total stays at 10000 + 1000000.
    qb::setStoredInt("merge_build_index", 4);
    finishAll(4);
    EXPECT_TRUE(LayerMergeBuild::rewardWaiting());
    EXPECT_EQ(qb::getStoredInt("merge_build_all", 0), 0) << "offered is not claimed";
    EXPECT_EQ(LayerMergeBuild::claimReward(), 1000000);
    EXPECT_EQ(qb::getStoredInt("merge_build_all", 0), 1);
    EXPECT_EQ(LayerMergeBuild::index(), 4);
    EXPECT_EQ(LayerMergeBuild::claimReward(), 0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 1010000);
}

TEST(MergeBuild, PiecesOfAStageStackOnTheOnesBelow) {
    // Carries the highest edge of the stage below. Each stage's lowest piece must start exactly
    // there, and stage 0 must start at 0, so no gap or overlap appears between stages.
    float top = 0;
    for (int stage = 0; stage < LayerMergeBuild::kStages; ++stage) {
        float lowest = 1e9f, highest = 0;
        for (int j = 0; j < LayerMergeBuild::counts[stage]; ++j) {
            const eng::Rect r = qb::NodeMergeBuilding::pieceRect(stage, j);
            EXPECT_GT(r.size.width, 10) << stage << "/" << j;
            lowest = std::min(lowest, r.getMinY());
            highest = std::max(highest, r.getMaxY());
            // Pieces are placed around x = 0, so half the width is the limit on the left.
            EXPECT_LE(std::abs(r.getMinX()), qb::NodeMergeBuilding::kWidth / 2);
        }
        EXPECT_FLOAT_EQ(lowest, top) << "stage " << stage << " stands on the one below";
        top = highest;
    }
    EXPECT_LE(top, qb::NodeMergeBuilding::kHeight);
}

// A board and the build icon on the running scene, as the merge screen has them.
struct BuildFixture {
    qbtest::Harness harness;
    qb::LayerMergeBoard* board = nullptr;
    ItemMergeBuildIcon* icon = nullptr;

    // The order matters: the plate is stored before the board loads it, and the board is there
    // before the icon, whose candidates come from the board's items.
    explicit BuildFixture(const MergePlate& plate) {
        store().setStringForKey(qb::LayerMergeBoard::kKeyPlate, plate.serialize());
        board = qb::LayerMergeBoard::create();
        harness.scene()->addChild(board);
        auto* place = eng::Node::create();
        harness.scene()->addChild(place);
        icon = ItemMergeBuildIcon::create();
        icon->setRootNode(place, harness.scene());
        harness.frames(1);
    }
    // The screen is looked up by name on the scene that was given to the icon as its root. The
    // result is null when nothing opened, so callers check it first.
    LayerMergeBuild* openBuild() {
        icon->open();
        harness.frames(1);
        return static_cast<LayerMergeBuild*>(harness.scene()->getChildByName(LayerMergeBuild::kName));
    }
    int count(int type, int level) const { return qbtest::countOnPlate(board->snapshot(), type, level); }
};

TEST(MergeBuildScreen, CandidatesFollowTheBoardAndAHandInTakesOneItem) {
    // The two (1, 5) count once, (1, 4) is below level 5, and (6, 5) is not wanted until stage 1.
    // That leaves two candidates.
    BuildFixture f(qbtest::plateOf({{1, 5}, {1, 5}, {3, 6}, {1, 4}, {6, 5}}));
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(ItemMergeBuildIcon::finishedItems, (Pairs{{1, 5}, {3, 6}})) << "distinct, wanted, level 5 up";
    EXPECT_EQ(f.icon->progressText(), "0/13");

    // An item used elsewhere leaves the candidates at once.
    f.board->removeItem(3, 6);
    EXPECT_EQ(ItemMergeBuildIcon::finishedItems, (Pairs{{1, 5}}));

    LayerMergeBuild* build = f.openBuild();
    ASSERT_NE(build, nullptr);
    // The argument is an index into finishedItems, here (1, 5). The second (1, 5) stays on the
    // board but is no longer a candidate, because its position is done.
    build->handInCandidate(0);
    EXPECT_EQ(f.count(1, 5), 1) << "one of the two is handed in";
    EXPECT_EQ(LayerMergeBuild::countFinished(0), 1);
    EXPECT_TRUE(ItemMergeBuildIcon::finishedItems.empty()) << "the stage needs (1, 5) once";
    EXPECT_EQ(f.icon->progressText(), "1/13");
    f.harness.step(1.0);

    // A candidate whose item has gone meanwhile hands in nothing.
    ItemMergeBuildIcon::finishedItems = {{1, 7}};
    build->handInCandidate(0);
    EXPECT_EQ(LayerMergeBuild::countFinished(0), 1);
}

TEST(MergeBuildScreen, PagesTurnByArrowAndOverview) {
    BuildFixture f(qbtest::plateOf({{5, 5}}));
    qb::setStoredInt("merge_build_index", 1);
    LayerMergeBuild* build = f.openBuild();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->selectIndex(), 1) << "opens on the current stage";
    build->showStage(0, false);
    EXPECT_EQ(build->selectIndex(), 0);
    build->showOverview();
    auto* overview =
        static_cast<qb::LayerMergeOverView*>(build->getChildByName(qb::LayerMergeOverView::kName));
    ASSERT_NE(overview, nullptr);
    overview->pick(4);
    EXPECT_EQ(build->selectIndex(), 4) << "a future stage can be looked at";
    // Gives the overview time to close itself after the pick.
    f.harness.step(1.5);
    EXPECT_EQ(build->getChildByName(qb::LayerMergeOverView::kName), nullptr);
    // selectIndex() is the page on show, index() the stored progress. Turning pages must change
    // only the first.
    EXPECT_EQ(LayerMergeBuild::index(), 1) << "looking moves nothing on";
}

TEST(MergeBuildScreen, TheLastStageRewardIsWrittenWhenClaimed) {
    {
        BuildFixture f(qbtest::plateOf({{5, 5}}));
        qb::setStoredInt("merge_build_index", 4);
        finishAll(4);
        LayerMergeBuild* build = f.openBuild();
        ASSERT_NE(build, nullptr);
        f.harness.step(0.5);
        auto* reward =
            static_cast<qb::LayerMergeBuildReward*>(build->getChildByName(qb::LayerMergeBuildReward::kName));
        ASSERT_NE(reward, nullptr) << "offered once the page shows the stage complete";
        EXPECT_EQ(qb::getStoredInt("merge_build_all", 0), 0);
        const int coins = qb::ItemCoins::count();
        // Claimed twice in a row, as a quick double tap would do; the coins may go up only once.
        reward->claim();
        reward->claim();
        EXPECT_EQ(qb::ItemCoins::count(), coins + 1000000);
        EXPECT_EQ(qb::getStoredInt("merge_build_all", 0), 1);
        f.harness.step(1.0);
        EXPECT_EQ(build->getChildByName(qb::LayerMergeBuildReward::kName), nullptr)
            << "and it does not come back";
        // Closing and opening again shows that the stored merge_build_all, and not the state of
        // the old screen, keeps the reward from being offered again.
        build->close();
        f.harness.step(0.5);
        build = f.openBuild();
        f.harness.step(0.5);
        EXPECT_EQ(build->getChildByName(qb::LayerMergeBuildReward::kName), nullptr);
    }
}

TEST(MergeBuildScreen, AStageRewardSurvivesAKillDuringItsFlight) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        store().setStringForKey(qb::LayerMergeBoard::kKeyPlate, qbtest::plateOf({{5, 5}}).serialize());
        finishAll(0);
        auto* board = qb::LayerMergeBoard::create();
        harness.scene()->addChild(board);
        auto* build = LayerMergeBuild::create();
        harness.scene()->addChild(build, 20, LayerMergeBuild::kName);
        harness.step(0.5);
        auto* reward =
            static_cast<qb::LayerMergeBuildReward*>(build->getChildByName(qb::LayerMergeBuildReward::kName));
        // If no reward was offered, the child goes on without one, and the coin check after the
        // kill fails instead.
        if (reward) reward->claim();
        harness.step(0.3);  // the coins are still flying
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    const int fresh = qb::ItemCoins::count();
    qbtest::reopenStore(dir);
    // Coins and stage index have to be saved together at the claim. Coins alone would let the
    // reward be claimed again after a restart, the index alone would lose it.
    EXPECT_EQ(qb::ItemCoins::count(), fresh + 10000);
    EXPECT_EQ(LayerMergeBuild::index(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
