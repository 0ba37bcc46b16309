#pragma once

#include <functional>
#include <optional>
#include <string>

#include "eng/base/geometry.h"

namespace eng {
class Node;
}

namespace qb {

// The 38 inventory items. Most are counted; 7 to 10, 16 and 18 are used for a span of time instead.
enum GameItem : int {
    kItemNone = -1,
    kItemWildBall = 0,      // HUD tool
    kItemAddFiveMoves = 1,  // five extra shots
    kItemUndo = 2,          // HUD tool
    kItemBooster1 = 3,      // the four pre-level boosters: 3, 4, 5, 6
    kItemBooster4 = 6,
    kItemUnlimited1 = 7,  // unlimited use of boosters 3..6: 7, 8, 9, 10
    kItemUnlimited4 = 10,
    kItemLevelBooster = 11,  // in-level booster button
    kItemCoins = 14,
    kItemRefillLives = 15,
    kItemUnlimitedLives = 16,
    kItemBoardDice = 17,
    kItemLevelCoinsBonus = 18,  // timed
    kItemDashDice = 21,
    kItemNoEffect = 22,
    kItemJackpotBalls = 23,
    kItemWinCoinsPerk = 33,  // percent more coins for a won level
    kItemRefillPerk = 34,    // percent faster life refill
    kItemLevelChestPerk = 35,
    kItemStarChestPerk = 36,
    kItemBundle = 37,  // adds to each of 33..36
    kGameItemCount = 38,
};

// The player's possessions over the store, with no object and no cache: every read goes to the
// store and every change is written at once.
//
// Store: int "booster_count" + id (count; 2 for items 0 and 1, 0 for 33..37, else 3), int
// "unlimitied_booster_end_time" + id (game-clock end of unlimited use, 0 when never set); coins in
// ItemCoins.
class Inventory {
  public:
    static constexpr const char* kLevelChestChanged = "refresh_level_chest";
    static constexpr const char* kStarChestChanged = "refresh_star_chest";

    // --- counts ----------------------------------------------------------------------------------
    // Coins for 14, the events' dice and balls for 17, 21 and 23 (through their sinks), else the
    // stored count.
    static int getCount(int item);
    // Adds n (may be negative; a count never goes below 0), dispatching the items that are not plain
    // counts: coins, event dice and balls, unlimited time (n minutes), the bundle; 22 does nothing.
    static void addItem(int item, int n);
    // A reward: items 0..6 and 15 as counts, 7..10 and 18 as n minutes, 14 as coins, 17 as board
    // dice; every other item is ignored.
    static void grantReward(int item, int n);

    // The events keep their dice and balls (17, 21, 23) themselves and register how to read and add
    // them. Without a sink such an item counts 0 and what is added to it is dropped; an empty sink
    // unregisters. Other items are plain counts and take no sink.
    struct ItemSink {
        std::function<int()> count;
        std::function<void(int n)> add;
    };
    static void setItemSink(int item, ItemSink sink);

    // --- unlimited use ---------------------------------------------------------------------------
    // Extends from the stored end, or from now when that has passed.
    static void addUnlimitedTime(int item, int seconds);
    // For the boosters 3..6 these ask their timed forms 7..10.
    static bool isUnlimitedActive(int item);
    static int getUnlimitedSecondsLeft(int item);

    // --- offers ----------------------------------------------------------------------------------
    static int getPrice(int item);
    static int getUnlockLevel(int item);
    // Items 0..6 and 11 from their unlock level on; false for every other item.
    static bool isUnlocked(int item);

    // --- icons -----------------------------------------------------------------------------------
    // The icon layout of an item (name-table entry), -1 for an item without an icon.
    static int getIconLayoutEntry(int item);
    // What an icon's amount labels show; nullopt where the layout's own text stays, and for item 27,
    // whose labels are hidden.
    static std::optional<std::string> getAmountText(int item, int amount);
    // The item's icon with its amount, the labels moved by labelOffsetY, the bitmap-font label or
    // the plain one shown. An empty node for item -1; nullptr for the items without an icon.
    static eng::Node* createItemIcon(int item, int amount, int labelOffsetY, bool bitmapFont);
    // The icon inside a panel that loops its timeline 0..120 (the amount hidden unless showAmount).
    static eng::Node* createItemIconPanel(int item, int amount, int labelOffsetY, bool showAmount);
    // The same panel with a glow that turns once every 10 s.
    static eng::Node* createGlowingItemIcon(int item, int amount, int labelOffsetY, bool showAmount);

    // --- fly-to effect ---------------------------------------------------------------------------
    // The icon flies from `from` to `to` (parent space) in 1.0 s and the item is credited when it
    // arrives: callers do not credit it again. Should the icon be removed before it arrives, the
    // amount is credited then, so a closed screen never loses a reward.
    static void playItemFlyEffect(int item, eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount,
                                  float scale);
    // The same flight for a reward already stored when it was decided: it only shows it arriving.
    static void playItemFlyDisplay(int item, eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount,
                                   float scale);
    // A random Bezier control point: the middle of the segment pushed sideways by 0.3..0.7 of its
    // length on each axis.
    static eng::Vec2 getFlyControlPoint(eng::Vec2 from, eng::Vec2 to);
    // The same pushed straight up.
    static eng::Vec2 getFlyControlPointUp(eng::Vec2 from, eng::Vec2 to);
};

}  // namespace qb
