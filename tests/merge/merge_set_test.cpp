/*
 * Checks the merge collection: which item levels have been discovered, which rewards were claimed,
 * and how the collection popup, the icon badge and the item info panel show this. Discovery and
 * claims are two star-separated strings in the key-value store, read and written through static
 * LayerMergeSet methods, so tests can change them with or without a screen. A merge on the board
 * unlocks a level, the badge then lights up, and a claim pays at once and marks the level as
 * claimed. One test kills the process in the middle of the reward popup to prove that payment and
 * mark are both stored by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "eng/ui/button.h"
#include "harness.h"
#include "killed_child.h"
#include "merge/item_blue_chest.h"
#include "merge/item_merge_set_cell.h"
#include "merge/item_set_icon.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_infomation.h"
#include "merge/layer_merge_set.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace {

using qb::ItemMergeSetCell;
using qb::LayerMergeSet;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// The screen goes in under its own name because tests look it up by that name. One frame is run
// before it is used.
qb::SceneMerge* openScreen(qbtest::Harness& harness) {
    qb::SceneMerge* screen = qb::SceneMerge::create();
    harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
    harness.frames(1);
    return screen;
}

qb::ItemSetIcon* iconOf(qb::SceneMerge* screen) {
    return static_cast<qb::ItemSetIcon*>(screen->getChildByName(qb::ItemSetIcon::kName));
}

TEST(MergeCollection, BitsReadPaddedAndWriteOnlyWhatChanged) {
    qbtest::Harness harness;
    int posted = 0;
    // The owner is in no scene, so the test holds its own reference until the observers have been
    // removed.
    eng::Node* owner = eng::Node::create();
    owner->retain();
    eng::NotificationCenter::getInstance()->addObserver(owner, LayerMergeSet::kChanged,
                                                        [&posted] { ++posted; });

    // A level's bit has the index type * 17 + level, and sixteen types give 272 bits. Type 0 level
    // 3 is therefore the fourth piece here. Type 1 level 17 would fall on bit 34, which belongs to
    // type 2 level 0, so the level needs its own range check.
    store().setStringForKey(LayerMergeSet::kKeyUnlock, "0*7*0*1");
    EXPECT_TRUE(LayerMergeSet::isUnlocked(0, 1)) << "any non-zero piece counts";
    EXPECT_TRUE(LayerMergeSet::isUnlocked(0, 3));
    EXPECT_FALSE(LayerMergeSet::isUnlocked(14, 16)) << "a short string pads with false";
    EXPECT_FALSE(LayerMergeSet::isUnlocked(16, 0)) << "past the 272 bits";
    EXPECT_FALSE(LayerMergeSet::isUnlocked(1, 17));

    LayerMergeSet::setUnlocked(1, 3, true);
    LayerMergeSet::setUnlocked(1, 3, true);
    LayerMergeSet::setUnlocked(16, 1, true);
    EXPECT_EQ(posted, 1) << "a rediscovery and an index out of range post nothing";
    const std::string unlock = store().getStringForKey(LayerMergeSet::kKeyUnlock, "");
    // 272 digits and the 271 stars between them make 543 characters. Bit n stands at character 2 *
    // n, so bit 20 is read at 40, and the 7 stored above has become a 1.
    EXPECT_EQ(unlock.size(), 272u * 2 - 1);
    EXPECT_EQ(unlock.substr(0, 8), "0*1*0*1*");
    EXPECT_EQ(unlock.substr(2 * 20, 1), "1") << "bit 17 + 3 of sand level 3";

    LayerMergeSet::setClaimed(1, 3, false);
    EXPECT_EQ(store().getStringForKey(LayerMergeSet::kKeyClaim, "").size(), 272u * 2 - 1) << "always written";
    LayerMergeSet::reset();
    EXPECT_FALSE(LayerMergeSet::isUnlocked(1, 3));
    EXPECT_EQ(store().getStringForKey(LayerMergeSet::kKeyUnlock, "x"), "");
    eng::NotificationCenter::getInstance()->removeAllObservers(owner);
    owner->release();
}

TEST(MergeCollection, RewardLevelsAndTheirRewards) {
    // The level counts from 1. The first number in pays is the kind of reward and the second its
    // amount: 14 pays coins, 32 gives a chest, and -1 means no reward.
    struct Case {
        int level;
        bool reward;
        std::pair<int, int> pays;
    };
    const std::vector<Case> cases = {
        {1, false, {-1, 0}},     {2, false, {-1, 0}},      {3, true, {14, 500}},     {4, false, {-1, 0}},
        {5, true, {32, 1}},      {6, true, {14, 1800}},    {7, true, {14, 2500}},    {8, true, {14, 5000}},
        {9, true, {14, 8000}},   {10, true, {14, 12000}},  {11, true, {14, 22000}},  {12, true, {14, 45000}},
        {13, true, {14, 80000}}, {14, true, {14, 150000}}, {15, true, {14, 280000}}, {16, true, {14, 600000}},
    };
    for (const Case& c : cases) {
        // isRewardLevel takes a level counted from zero, while rewardOf takes it counted from one.
        EXPECT_EQ(LayerMergeSet::isRewardLevel(c.level - 1), c.reward) << c.level;
        EXPECT_EQ(LayerMergeSet::rewardOf(c.level), c.pays) << c.level;
    }
    for (int stage = 0; stage <= 4; ++stage) {
        for (int t = 1; t <= 15; ++t) {
            const bool gated = t >= 9 && t <= 14;
            // Rows 9 and 10 appear from build stage 1, rows 11 and 12 from stage 2, rows 13 and 14
            // from stage 3. The other rows show at stage 0 already.
            const int from = t <= 10 ? 1 : t <= 12 ? 2 : 3;
            EXPECT_EQ(LayerMergeSet::rowShows(t, stage), !gated || stage >= from) << t << " at " << stage;
        }
    }
}

TEST(MergeCollection, AFirstBoardHasNothingToClaimAndAMergeToLevelThreePaysOnce) {
    qbtest::Harness harness;
    qb::SceneMerge* screen = openScreen(harness);
    // The items of a first board are discovered at level 1, which carries no reward, so there is
    // nothing to claim and the badge stays hidden.
    for (int t : {5, 2, 7, 8}) EXPECT_TRUE(LayerMergeSet::isUnlocked(t, 1));
    EXPECT_EQ(LayerMergeSet::countClaimable(), 0);
    EXPECT_FALSE(iconOf(screen)->badge()->isVisible());

    qb::LayerMergeBoard* board = screen->board();
    // Both cells are emptied and then given the same level 2 item, so the drop below is sure to be
    // a merge into level 3, the lowest level with a reward.
    board->removeItemAt(0, 0);
    board->removeItemAt(1, 0);
    board->itemAt(0, 0)->set(1, 2);
    board->itemAt(1, 0)->set(1, 2);
    board->onItemDropped(board->itemAt(0, 0), board->convertToWorldSpace(qb::LayerMergeBoard::getPos(1, 0)));
    // The merge is animated, so its result is read after 0.7 seconds.
    harness.step(0.7);
    EXPECT_EQ(board->itemAt(1, 0)->content(), (qb::MergeCellItem{1, 3}));
    EXPECT_TRUE(LayerMergeSet::isUnlocked(1, 3));
    EXPECT_EQ(LayerMergeSet::countClaimable(), 1);
    EXPECT_TRUE(iconOf(screen)->badge()->isVisible());

    harness.tap(iconOf(screen));
    auto* popup = static_cast<LayerMergeSet*>(screen->getChildByName(LayerMergeSet::kName));
    ASSERT_NE(popup, nullptr);
    auto* cell = static_cast<ItemMergeSetCell*>(qbtest::Harness::find(popup->rowNode(1), "3/Reward"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->state(), ItemMergeSetCell::State::Claimable);
    EXPECT_EQ(qbtest::Harness::find(popup->rowNode(1), "4/Reward"), nullptr) << "level 4 has no reward";
    EXPECT_EQ(qbtest::Harness::find(popup->rowNode(1), "8"), nullptr) << "sand ends at level 7";

    const int coins = qb::ItemCoins::count();
    popup->onClaim(cell);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 500) << "paid at the claim, not when the popup's coins land";
    EXPECT_TRUE(LayerMergeSet::isClaimed(1, 3));
    EXPECT_EQ(cell->state(), ItemMergeSetCell::State::Claimed);
    EXPECT_FALSE(iconOf(screen)->badge()->isVisible());
    // Neither a second press on the same cell nor a direct claim may pay again. The long step then
    // lets the reward popup run to its end before the coins are counted once more.
    popup->onClaim(cell);
    EXPECT_FALSE(LayerMergeSet::claim(1, 3));
    harness.step(5.0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 500) << "once, and the reward popup adds nothing";
}

TEST(MergeCollection, LevelFiveGivesAChestAndTheRowsFollowTheBuildStage) {
    qbtest::Harness harness;
    qb::SceneMerge* screen = openScreen(harness);
    // The level is unlocked directly in the store, with no merge on the board. Level 6 has a
    // reward too, yet its claim is refused further down because it was not discovered.
    LayerMergeSet::setUnlocked(4, 5, true);
    const int chests = qb::ItemBlueChest::count(0);
    EXPECT_TRUE(LayerMergeSet::claim(4, 5));
    EXPECT_EQ(qb::ItemBlueChest::count(0), chests + 1);
    EXPECT_EQ(qb::getStoredInt("booster_count32", 0), 0) << "the chest is no booster";
    EXPECT_FALSE(LayerMergeSet::claim(4, 6)) << "undiscovered";

    auto* popup = LayerMergeSet::create();
    screen->addChild(popup);
    // No build stage has been set yet, so rows 9 to 14 are absent and rowNode gives null for them.
    for (int t = 1; t <= 15; ++t) EXPECT_EQ(popup->rowNode(t) != nullptr, t < 9 || t == 15) << t;
    auto* cell = static_cast<ItemMergeSetCell*>(qbtest::Harness::find(popup->rowNode(4), "6/Reward"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->state(), ItemMergeSetCell::State::Locked);
    EXPECT_FALSE(cell->button()->isEnabled());
    // The stage is changed behind the open popup, so the new rows are looked for in a second popup
    // created afterwards.
    store().setIntegerForKey("merge_build_index", 3);
    auto* later = LayerMergeSet::create();
    screen->addChild(later);
    EXPECT_NE(later->rowNode(14), nullptr);
}

TEST(MergeCollection, AKillDuringTheRewardPopupKeepsTheClaimPaidOnce) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        qb::SceneMerge* screen = openScreen(harness);
        LayerMergeSet::setUnlocked(6, 9, true);
        // Starting from zero coins makes the count after the restart equal to the level 9 reward
        // of 8000. A lost payment would leave 0 and a double one 16000.
        qb::ItemCoins::addCoins(-qb::ItemCoins::count());
        auto* popup = LayerMergeSet::create();
        screen->addChild(popup);
        popup->onClaim(static_cast<ItemMergeSetCell*>(qbtest::Harness::find(popup->rowNode(6), "9/Reward")));
        harness.step(1.0);  // the reward popup is still opening
    });
    // An empty directory means the killed run left no store to reopen.
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::ItemCoins::count(), 8000);
    EXPECT_TRUE(LayerMergeSet::isClaimed(6, 9));
    EXPECT_EQ(LayerMergeSet::countClaimable(), 0);
    std::filesystem::remove_all(dir);
}

TEST(MergeItemInfo, ShowsTheLevelChainWithUndiscoveredLevelsLocked) {
    qbtest::Harness harness;
    // Level 2 is left out on purpose: the chain must show it locked although level 3 after it is
    // known.
    LayerMergeSet::setUnlocked(2, 1, true);
    LayerMergeSet::setUnlocked(2, 3, true);
    auto* info = qb::LayerMergeInfomation::create();
    harness.scene()->addChild(info);
    info->showItem(2, 3);
    eng::Node* chain = qbtest::Harness::find(info, "Panel/Chain");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getChildrenCount(), 8u) << "chairs go up to level 8";
    for (int l = 1; l <= 8; ++l) {
        eng::Node* cell = chain->getChildByName(std::to_string(l));
        ASSERT_NE(cell, nullptr) << l;
        const bool known = l == 1 || l == 3;
        EXPECT_EQ(cell->getChildByName("Picture")->isVisible(), known) << l;
        EXPECT_EQ(cell->getChildByName("Lock")->isVisible(), !known) << l;
    }
    // The panel is reused for a longer line. A count of 16, not 24, shows that the eight cells of
    // the first item do not stay behind.
    info->showItem(14, 1);
    EXPECT_EQ(chain->getChildrenCount(), 16u);
}

}  // namespace
