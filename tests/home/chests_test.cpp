/*
 * Tests the home's level chest and star chest, from stored progress through the icon's text and
 * tip to the popup that shows the rewards. Cases that need progress write it to the store before
 * entering the home, then tap the icon and read the store again. The store is what counts: the
 * rewards are in it from the tap that opens a full chest, so the reveal and the star flight only
 * display them. One case checks this by killing a run in the middle of the reveal and reading the
 * folder it left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "harness.h"
#include "home/item_level_chest_icon.h"
#include "home/item_star_chest_icon.h"
#include "home/layer_chest_open.h"
#include "home/scene_home.h"
#include "killed_child.h"
#include "level/item_star_meter.h"

namespace {

using qb::ItemLevelChestIcon;
using qb::ItemStarChestIcon;

// Runs a single frame, so a test can still read the home's opening state, such as the 4/20 shown
// before any star lands. Tests that tap an icon step a further second first.
qb::SceneHome* enterHome(qbtest::Harness& harness) {
    auto* home = qb::SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.frames(1);
    return home;
}

ItemLevelChestIcon* levelChest(qbtest::Harness& harness) {
    return dynamic_cast<ItemLevelChestIcon*>(harness.scene()->getChildByName("ItemLevelChestIcon"));
}

// The icon must not be null. A missing or non-text node gives an empty string, which matches none
// of the expected "n/m" texts.
std::string progressText(qb::ItemChestIcon* icon) {
    auto* text =
        dynamic_cast<eng::ui::Text*>(qbtest::Harness::find(icon->getLayoutNode(), "Node_ChestProgress/Text"));
    return text ? text->getString() : "";
}

TEST(Chests, RequirementIsWholeNumbersNeverBelowOneWithPerksCapped) {
    struct Case {
        int perks, full, want;
    };
    // Perks are a percentage off the full count, rounded down and held at one: 6 perks on 20 leave
    // 18.8, so 18, and 96 leave 0.8, so 1. Zero or negative perks take nothing off.
    for (const Case c : {Case{1, 20, 19}, Case{5, 20, 19}, Case{6, 20, 18}, Case{1, 10, 9}, Case{50, 20, 10},
                         Case{95, 20, 1}, Case{96, 20, 1}, Case{100, 20, 1}, Case{5000, 20, 1},
                         Case{0, 20, 20}, Case{-4, 20, 20}, Case{91, 10, 1}}) {
        EXPECT_EQ(qb::chestRequirement(c.perks, c.full), c.want) << c.perks << " of " << c.full;
    }
    qbtest::Harness harness;
    // One perk gives 9 from a full count of 10 and 19 from a full count of 20, so the stored
    // "versions" value picks the full count.
    EXPECT_EQ(ItemLevelChestIcon::requirementWithPerks(1), 9) << "\"versions\" absent counts 1";
    qb::setStoredInt("versions", 100);
    EXPECT_EQ(ItemLevelChestIcon::requirementWithPerks(1), 19);
}

TEST(Chests, ProgressIsClampedToTwentyBeforeAnyIconAndFollowsThePerkOnRefresh) {
    qbtest::Harness harness;
    qb::setStoredInt(ItemLevelChestIcon::kProgressKey, 19);
    // No home exists yet, so the static calls must do the clamping themselves: 19 + 5 is stored as
    // 20, and 0 - 30 as 0.
    ItemLevelChestIcon::addLevels(5);
    EXPECT_EQ(ItemLevelChestIcon::count(), 20);
    ItemStarChestIcon::addStars(-30);
    EXPECT_EQ(ItemStarChestIcon::count(), 0);

    qb::setStoredInt(ItemLevelChestIcon::kProgressKey, 3);
    qb::setStoredInt("versions", 100);
    enterHome(harness);
    EXPECT_EQ(progressText(levelChest(harness)), "3/20");
    // A hundred perks would need nothing: the chest still needs one level.
    qb::Inventory::addItem(qb::kItemLevelChestPerk, 150);
    // Read with no frame in between, so adding the perks has to refresh the icon within the call.
    // The stored progress is 3, but the text caps it at the requirement.
    EXPECT_EQ(ItemLevelChestIcon::levelsNeeded, 1);
    EXPECT_EQ(progressText(levelChest(harness)), "1/1");
}

TEST(Chests, ASecondTapClosesTheTipAndATapElsewhereHidesIt) {
    qbtest::Harness harness;
    enterHome(harness);
    harness.step(1.0);
    ItemLevelChestIcon* icon = levelChest(harness);
    ASSERT_NE(icon, nullptr);
    eng::Node* tip = qbtest::Harness::find(icon->getLayoutNode(), "Node_ChestTip");
    harness.tap(icon->getButton());
    EXPECT_TRUE(tip->isVisible());
    harness.tap(icon->getButton());
    // Closing by a second tap is given half a second to finish, while the tap elsewhere below is
    // checked without an extra step.
    harness.step(0.5);
    EXPECT_FALSE(tip->isVisible()) << "the second tap closes it";
    harness.tap(icon->getButton());
    EXPECT_TRUE(tip->isVisible());
    harness.tapAt(eng::Vec2(360, 900));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(ItemLevelChestIcon::count(), 0) << "a tip opens nothing";
}

TEST(Chests, AFullChestTapStoresTheRewardsAtOnceAndCollectingPaysNothingMore) {
    qbtest::Harness harness;
    qb::setStoredInt(ItemStarChestIcon::kProgressKey, 20);
    enterHome(harness);
    harness.step(1.0);
    auto* icon = dynamic_cast<ItemStarChestIcon*>(harness.scene()->getChildByName(ItemStarChestIcon::kName));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getButton()->getChildByName("guide"), nullptr) << "the first full chest points the way";
    // Balances are taken before the tap, because the tap itself pays.
    const int coins = qb::ItemCoins::count();
    int items[7];
    for (int i = 0; i < 7; ++i) items[i] = qb::Inventory::getCount(i);
    harness.tap(icon->getButton());
    auto* popup =
        dynamic_cast<qb::LayerChestOpen*>(harness.scene()->getChildByName(qb::LayerChestOpen::kName));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ItemStarChestIcon::count(), 0);
    EXPECT_TRUE(qb::getStoredBool("star_chest_guide", false));
    const auto& rewards = popup->getRewards();
    // Entries 0 and 2 are coin amounts; entry 1 names an inventory item, of which one is added.
    EXPECT_EQ(qb::ItemCoins::count(), coins + rewards[0].second + rewards[2].second);
    EXPECT_EQ(qb::Inventory::getCount(rewards[1].first), items[rewards[1].first] + 1);

    harness.tap(popup->getButton());  // hidden until 1.77 s: does nothing
    EXPECT_FALSE(popup->isOpened());
    harness.step(2.0);
    harness.tap(popup->getButton());
    EXPECT_TRUE(popup->isOpened());
    harness.step(3.0);
    const int stored = qb::ItemCoins::count();
    harness.tap(popup->getButton());
    harness.tap(popup->getButton());
    harness.step(3.0);
    EXPECT_EQ(harness.scene()->getChildByName(qb::LayerChestOpen::kName), nullptr);
    EXPECT_EQ(qb::ItemCoins::count(), stored) << "the coins' flight only shows them";
}

TEST(Chests, ChestRewardsSurviveAKillDuringTheReveal) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        qb::setStoredInt(ItemLevelChestIcon::kProgressKey, 20);
        enterHome(harness);
        harness.step(1.0);
        // The probes go into the same store as the rewards, so they survive the kill and tell the
        // parent what to expect. The balance must be noted before the tap that pays.
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        harness.tap(levelChest(harness)->getButton());
        auto* popup =
            dynamic_cast<qb::LayerChestOpen*>(harness.scene()->getChildByName(qb::LayerChestOpen::kName));
        qb::setStoredInt("probe_reward", popup->getRewards()[0].second + popup->getRewards()[2].second);
        harness.step(2.0);
        harness.tap(popup->getButton());
        harness.step(0.8);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // The open store is dropped before the folder is switched, so the reads below come from the
    // killed run's files.
    eng::KeyValueStore::destroyInstance();
    eng::KeyValueStore::setDataFolder(dir);
    EXPECT_EQ(qb::ItemCoins::count(),
              qb::getStoredInt("probe_coins", -1) + qb::getStoredInt("probe_reward", -1));
    EXPECT_EQ(ItemLevelChestIcon::count(), 0) << "opened once";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The chest text starts at the stored count less the stars still to fly, 7 - 3 = 4, and gains one
// per landing until it meets the store.
TEST(Chests, TheFlightShowsTheWonStarsLandingInTheChestThatHoldsThem) {
    qbtest::Harness harness;
    // The won screen stored the three stars; the chest held four before them.
    qb::setStoredInt(ItemStarChestIcon::kProgressKey, 7);
    qb::ItemStarMeter::starsCount = 3;
    enterHome(harness);
    EXPECT_EQ(ItemStarChestIcon::count(), 7) << "the home adds nothing";
    auto* icon = dynamic_cast<ItemStarChestIcon*>(harness.scene()->getChildByName(ItemStarChestIcon::kName));
    EXPECT_EQ(progressText(icon), "4/20");
    harness.step(1.05);
    EXPECT_EQ(progressText(icon), "5/20") << "sprite 3 landed";
    harness.step(1.0);
    EXPECT_EQ(progressText(icon), "7/20");
    EXPECT_EQ(qb::ItemStarMeter::getStars(), 0);
    harness.step(0.3);
    bool sparkle = false;
    for (eng::Node* child : harness.find(qb::SceneHome::kPlayButtonPath)->getChildren()) {
        // The sparkle is recognised only by its draw order of 100 among the play button's
        // children, so changing that order breaks this check.
        sparkle |= child->getLocalZOrder() == 100;
    }
    EXPECT_TRUE(sparkle) << "the new level number sparkles";
    EXPECT_EQ(ItemStarChestIcon::count(), 7);
}

}  // namespace
