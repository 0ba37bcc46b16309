#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/scene/scene.h"

namespace eng {
class Label;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// The monopoly event: a ring of 24 tiles walked with dice won from levels; the board cash of each
// step buys twelve buildings one after the other, each paying three rewards, and the twelfth the
// final reward. `LayerMonopoly` is the event's model (statics over the store, every value written the
// moment it changes, every reward credited when it is decided) and the full-screen board.
//
// Store: double "monopoly_endTime"; int "monopoly_user_pos" (tile 0..23), "monopoly_dice_count" (3),
// "monopoly_cash_count", "monopoly_finish_count" (buildings 0..12), "monopoly_extra_coin",
// "monopoly_ticket", "monopoly_showtime", "monopoly_gift_opens" (boxes of the gift tile's landing
// still to open, 0..3).
class LayerMonopoly : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 432000;
    static constexpr int kAutoShowFirstSeconds = 259185;
    static constexpr int kAutoShowGap = 720;
    static constexpr int kTiles = 24;
    static constexpr int kBuildings = 12;
    static constexpr int kTicketsPerBatch = 12;
    static constexpr int kDicePerBatch = 3;
    static constexpr int kFinalCoins = 40000;
    static constexpr int kPlaneTile = 6;
    static constexpr int kPlaneSteps = 12;
    static constexpr int kStartTileCash = 3000;
    static constexpr const char* kName = "layerMonopoly";
    // Cash price of building 1..12.
    static constexpr std::array<int, kBuildings> buildCost = {3000,  8000,  8000,  8000,  10000, 10000,
                                                              10000, 13000, 13000, 13000, 18000, 25000};

    // What a tile does when the pawn comes to rest on it.
    enum class Landing { Nothing, Cash, Item, Coins, RandomReward, Plane, Gift };
    struct TileEffect {
        Landing kind = Landing::Nothing;
        int item = -1;   // the GameItem of an item tile
        int amount = 0;  // cash, coins or item count
    };
    static TileEffect tileEffect(int tile);

    // The random reward of tiles 3 and 14 by its draw (random mod 3): 8000 cash, one die or 5000
    // extra coins.
    enum RandomKind { kRandomCash = 0, kRandomDie = 1, kRandomExtraCoins = 2 };
    static constexpr int kRandomCashAmount = 8000;
    static constexpr int kRandomExtraAmount = 5000;

    // The three rewards of every building, the second drawn (random mod 6) from items 0..5.
    static constexpr int kBuildingCoins = 2000;
    struct Reward {
        int item = -1;
        int count = 0;
    };
    static std::array<Reward, 3> buildingRewards(long draw);

    // --- window and opening ----------------------------------------------------------------------
    // Seconds until "monopoly_endTime"; -1 unless 0 < left <= 432,000.
    static int getTimeLeft();
    // The first 172,815 s of the event, or a full batch of tickets while it runs; and never within
    // 720 s of the last automatic opening.
    static bool canAutoShow();
    static void markShown();
    // A new board: pawn, buildings, extra coins and cash to 0; dice topped up to 3 (more are kept).
    static void reset();

    // --- dice, tickets, cash ---------------------------------------------------------------------
    static int getDice();
    // Adds n (may be negative), floored at 0.
    static void addDice(int n);
    static int getTickets();
    static void addTickets(int n);
    // Every 12 tickets become 3 dice; the rest stay. The dice it gave.
    static int convertTickets();
    // The dice the player holds once the tickets are converted (the icon's and the panel's badge).
    static int dicePromised();
    static int getCash();
    static void addCash(int n);
    // The boxes a landing on the gift tile lets the player open, stored with the move and counted
    // down as they open, so that a gift left unopened (the app closed) waits on the board.
    static int getGiftOpens();
    static void setGiftOpens(int n);
    static int getExtraCoins();
    static void addExtraCoins(int n);

    // --- the board, read clamped to the ring and the cost table ----------------------------------
    static int getPosition();
    static int getBuildingsBuilt();
    // The price of the next building; 0 when all twelve stand (there is no next building).
    static int nextBuildingCost();
    static bool canBuild();

    // --- moves, decided and credited at the roll --------------------------------------------------
    // One step of a move: the tile reached and the board cash it paid.
    struct Step {
        int tile = 0;
        int cash = 0;
    };
    struct Move {
        int die1 = 1, die2 = 1;
        std::vector<Step> steps;  // the dice's steps, then the plane's 12 when they end on tile 6
        int planeAfter = -1;      // index in steps after which the plane flies, -1 when none
        int landing = 0;          // the tile the pawn rests on
        TileEffect effect;        // what that tile paid (the plane tile lands on 18)
        int randomKind = -1;      // tiles 3 and 14: what the random reward paid
        bool opensGift = false;   // tile 12: the gift popup waits for the player
    };
    // Rolls with the game's generator: one die spent, the pawn moved, every step's cash and the
    // landing's reward credited now; the board only shows the move. Nothing without a die.
    static bool roll(Move& out);
    // The same for given dice and a generator of draws (tests).
    static Move playMove(int die1, int die2, const std::function<long()>& draw);

    // Builds the next building when the cash covers it: the price taken, the building counted and
    // its three rewards credited in one step; the twelfth also pays the final reward (40,000 + extra
    // coins) and starts the board over. False (nothing changes) when it cannot be built.
    struct BuildResult {
        int index = 0;  // 0-based building just built
        int price = 0;
        std::array<Reward, 3> rewards{};
        int finalCoins = 0;  // > 0 when the board was completed and started over
    };
    static bool build(BuildResult& out, long draw);
    // Final reward owed by a board stored with twelve buildings (an older run): paid, board reset.
    static int payFinalIfComplete();

    // --- the board screen -----------------------------------------------------------------------
    static LayerMonopoly* create();
    bool init() override;
    // Whether a roll, a plane or a building is still being shown; the close waits for it.
    bool isBusy() const { return busy_ > 0; }
    // A popup over the board hands control back (the gift, a building's rewards).
    void afterBuildingReward();
    void refresh();
    void onButton(int tag);
    enum ButtonTag { kTagClose = 1, kTagRoll = 2, kTagPlay = 3, kTagBuild = 4, kTagCollect = 5 };

    // Where tile n stands on the board (layer space).
    static eng::Vec2 tilePosition(int tile);

  protected:
    friend class eng::Factory;
    LayerMonopoly() = default;

  private:
    void buildBoard();
    void buildBars();
    void showMove(const Move& move);
    void hopTo(const Move& move, size_t step);
    void flyPlaneThen(std::function<void()> next);
    void land(const Move& move);
    void showRandomReward(int kind);
    void showBuilding(const BuildResult& result);
    void showFinalReward(int coins);
    void refreshPanels();
    void tick(float dt);
    void addFloatingText(eng::Vec2 at, const std::string& text, const eng::Color3B& colour);

    eng::RefPtr<eng::Node> board_;
    eng::RefPtr<eng::Node> pawn_;
    std::array<eng::RefPtr<eng::Node>, kBuildings> buildings_;
    std::array<eng::RefPtr<eng::Node>, kBuildings> sites_;
    eng::RefPtr<eng::Label> cashText_, extraText_, diceText_, timeText_, ticketText_, hintText_;
    eng::RefPtr<eng::Node> rollButton_, buildButton_, playButton_, closeButton_;
    eng::RefPtr<eng::Label> buildPriceText_;
    int shownCash_ = 0;
    int shownPosition_ = 0;
    int shownBuilt_ = 0;
    int busy_ = 0;
    int pendingFinal_ = 0;
    bool closing_ = false;
};

}  // namespace qb
