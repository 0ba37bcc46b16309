#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/scene/scene.h"
#include "merge/merge_plate.h"

namespace eng::ui {
class Text;
}

namespace qb {

class LayerMergeBoard;

// One open order: two merge items asked for, one reward paid for them.
struct MergeOrderData {
    int rewardItem = 0, rewardCount = 0;
    int typeA = 0, typeB = 0;
    int levelA = 0, levelB = 0;
    // Owned items that match, counted from the owned-item list (not stored).
    int onBoardA = 0, onBoardB = 0;
    bool deliverable() const { return onBoardA >= 1 && onBoardB >= 1; }
};

// What a tap on an order's button came to.
enum class MergeOrderOutcome {
    NotReady,   // an item is missing: the screen closes so the player can work on the board
    NoRoom,     // a magic-stone order with fewer free cells than stones
    Delivered,  // both items taken, the reward credited
    Failed,     // an item could not be taken after all: nothing taken, nothing paid
};

// The orders: an ever-open list of orders drawn from fixed tables every 4 hours (or at once for 500
// coins), each paying a booster, coins or magic stones for two items of the board or storage. The
// rules are static operations over the store; the screen opens over the merge screen under
// "LayerMergeOrder".
//
// Store: string "merge_order_datas" (six ints per order: reward item, count, type A, level A, type
// B, level B, joined by "*"), int "merge_order_end" (end of the 4-hour window), string
// "merge_order_stones" (magic stones won but not yet placed: one level per stone, joined by "*").
class LayerMergeOrder : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMergeOrder";
    static constexpr const char* kKeyDatas = "merge_order_datas";
    static constexpr const char* kKeyEnd = "merge_order_end";
    static constexpr const char* kKeyStones = "merge_order_stones";
    static constexpr int kWindowSeconds = 14400;
    static constexpr int kNewOrdersPrice = 500;
    static constexpr int kMaxOrders = 7;
    static constexpr int kFirstStoneItem = 29, kLastStoneItem = 31;

    // The open orders, as last loaded or drawn.
    static std::vector<MergeOrderData> datas;

    // Order slots by how far the collection has come: 7, 5, 4, 3 or 0.
    static int getOrderCount();
    // Seconds left of the window; when it has run out (or lies too far ahead) a new one is written
    // and a negative value returned: the caller draws new orders.
    static int getRefreshTimeLeft();
    static void generateOrders();
    // One ordinary order of level A `level` (13 takes the level-7 table).
    static MergeOrderData setOrderDataByLevel(int level);
    // The stored list, or a new one when the window ran out or nothing usable is stored.
    static void loadOrders();
    static std::string serialize(const std::vector<MergeOrderData>& orders);
    // Groups of six values; none when the text is too short to hold three orders.
    static std::vector<MergeOrderData> parse(const std::string& text);
    // Fills the owned counts of every order; whether some order can be delivered.
    static bool countOrderItems(const std::vector<MergeOwnedItem>& owned);

    // Delivers order `slot` against the owned items. `take` removes one owned item (board first,
    // then storage) and says whether it did; `giveBack` returns one to the board when the second of
    // the pair cannot be taken. The reward is credited here: coins and boosters at once, magic
    // stones placed on `board` (or kept pending when it has no room, see placePendingStones).
    struct Takers {
        std::function<bool(int type, int level)> take;
        std::function<void(int type, int level)> giveBack;
    };
    static MergeOrderOutcome deliver(int slot, const std::vector<MergeOwnedItem>& owned, int freeCells,
                                     const Takers& takers, LayerMergeBoard* board);
    // Stones still owed by orders, by level.
    static std::vector<int> pendingStones();
    // Places the owed stones while the board has room, saving the board and what stays owed.
    static void placePendingStones(LayerMergeBoard* board);
    // Takes one owned item: from the open board, else from storage.
    static bool takeOwnedItem(int type, int level);

    // "merge_order_datas" empty, "merge_order_end" 0 (owed stones stay: they were earned).
    static void reset();

    // --- the screen -----------------------------------------------------------------------------
    static LayerMergeOrder* create();
    bool init() override;
    void refresh();
    void close();
    // Where reward flights end, in world coordinates (the coins counter).
    void setRewardTarget(eng::Vec2 worldTarget) { target_ = worldTarget; }
    void onOrderTapped(int slot);
    void buyNewOrders();

  protected:
    friend class eng::Factory;
    LayerMergeOrder() = default;

  private:
    void drawCard(int slot);
    void tick();

    eng::Node* panel_ = nullptr;
    eng::Node* cards_[kMaxOrders] = {};
    eng::ui::Text* countdown_ = nullptr;
    eng::Vec2 target_;
    bool closing_ = false;
};

}  // namespace qb
