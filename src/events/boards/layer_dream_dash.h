#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/scene/scene.h"

namespace eng {
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

namespace qb {

// The dream dash: five boards of 30 squares a series, played with dice won from levels. Its model is
// a set of statics over the store; every value is written the moment it changes.
//
// Store: int "dice_count" (3), "dream_ticket" (0), "dream_showtime" (0), "dice_index" (series, 1),
// "dice_level_%d" (board of series %d, 0), "dice_level_old", "m_arrowIndex" (square, 0),
// "collect_money", "show_reward_times" (tiers paid, 0..2), "gold_star_%d" (bonus pot of board %d),
// "dash_pending_first_gift" (the 5-dice purchase bonus waits for the board); bool
// "showDreamDashLevelGuide", "showDiceLevelAni", "bCompleteAllBoards", "initDeamData"; double
// "dream_endTime", "giftTime_endTime".
class LayerDreamDash : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 432000;
    static constexpr int kAutoShowFirstSeconds = 431985;
    static constexpr int kAutoShowGap = 1020;
    static constexpr int kGiftWindow = 600;
    static constexpr int kMinLevel = 50;
    static constexpr int kBoards = 5;
    static constexpr int kSquares = 30;
    static constexpr int kTicketsPerBatch = 12;
    static constexpr int kDicePerBatch = 3;
    static constexpr int kSeriesPrize = 60000;
    static constexpr int kLayerBoard = 1;
    static constexpr int kLayerBoardSelect = 2;
    static constexpr const char* kDiceChanged = "add_dice_num";
    static constexpr const char* kFirstGift = "dream_dash_first_gift";
    // Meter tier size and completion prize of board 0..4.
    static constexpr std::array<int, kBoards> moneyData = {800, 900, 1000, 1200, 1500};
    static constexpr std::array<int, kBoards> moneyTotalData = {12000, 15000, 18000, 21000, 25000};

    // The next first-gift popup pays 5 dice instead of 1.
    static bool bFirstBuy;

    // --- window and opening ----------------------------------------------------------------------
    // Seconds until "dream_endTime"; -1 unless 0 < left <= 432,000.
    static int getTimeLeft();
    // The first 15 s of the event, or a full ticket bar while it runs; and never within 1020 s of
    // the last opening.
    static bool canAutoShow();
    // "dream_showtime" = now.
    static void markShown();
    // Asks the home scene for the board select until its guide was shown, else for the board.
    static void openEvent();
    // A new event: series 1, board 0, square 0, 3 dice, no tickets, a gift window from now.
    static void reset();

    // --- dice and tickets ------------------------------------------------------------------------
    static int getDice();
    // Writes the dice, floored at 0, and posts nothing.
    static void setDice(int n);
    // Adds n, floored at 0, and posts "add_dice_num".
    static void addDice(int n);
    // Takes one die without posting; false (and nothing taken) with none in hand.
    static bool spendDie();
    static int getTickets();
    static void addTickets(int n);
    // Every 12 tickets become 3 dice (through addDice); the rest stay. Whether any were converted.
    static bool convertTickets();
    // The dice the player will have once the tickets are converted.
    static int dicePromised();

    // --- the free gift ---------------------------------------------------------------------------
    // Seconds left of the current free-gift window, or -1; opens a fresh 600 s window (returning
    // 600) once the last one ended at least 600 s ago. Nothing below level 50.
    static int getGiftTimeLeft();
    // A meter tier reached with no gift on the board: the next query opens a new window.
    static void clearGiftWindow();

    // --- the board, read clamped to what the tables hold ------------------------------------------
    static int series();
    static int board();
    static int square();
    static void setSquare(int square);
    static int paidTiers();
    static int bonusPot();
    static void addBonus(int n);
    static int meterCoins();
    static void addMeterCoins(int n);
    // The board just finished, for the board select's animation.
    static int finishedBoard();
    // The square the token reaches after `steps` squares from `from`, wrapping past 29 to 0.
    static int squareAfter(int from, int steps);

    // --- rewards, written when decided ------------------------------------------------------------
    // The meter tier the coins now reach beyond those paid (1..3), or 0.
    static int tierReached();
    // Tier 1 or 2: the bonus pot takes its 1500 and "show_reward_times" the tier, in one step.
    static void payTier();
    // Tier 3: pays the board's prize and pot as coins, advances the board and returns what was paid.
    static int completeBoard();
    // Board + 1 (a series of five wraps to the next series and owes the series prize).
    static void advanceBoard();
    // The series prize once owed: pays it as coins, clears the debt and returns it (0 when none).
    static int collectSeriesPrize();

    // --- the purchase bonus ----------------------------------------------------------------------
    // A dice pack's complete popup closed: at most once a day, the next board opening owes 5 dice.
    static void onDicePackClosed();
    // Whether the 5-dice bonus waits for the board.
    static bool hasPendingFirstGift();
    // The board shows the pending bonus: 5 dice written and the debt cleared; the dice paid.
    static int collectFirstGift();

    // --- the board's tables ---------------------------------------------------------------------
    static constexpr int kMaxSlots = 16;
    // Where the pawn stands on square 0..29 and where the prize of square 1..30 lies (square 30 is
    // square 0 reached by a move), in the 720 x 1280 board art.
    static eng::Vec2 tokenPoint(int square);
    static eng::Vec2 itemPoint(int landing);
    // The squares holding items on board 0..4, in slot order.
    static const std::vector<int>& slotSquares(int board);
    // The amount an item code's icon shows on the board.
    static int iconAmount(int code);
    // Lays out the board's items once per board ("initDeamData"): the five fixed items and pool
    // picks shuffled into the slots, or the first layout before the first throw of all time.
    static void layOutItems();
    // The stored slots of the current board: (square, code), read clamped to the board's squares.
    static std::vector<std::pair<int, int>> loadSlots();
    // The code of the last slot on `landing` (1..30), or -1.
    static int itemAtLanding(const std::vector<std::pair<int, int>>& slots, int landing);
    // The two dice of a throw; the first throw of all time is 2 and 4 (and marks it thrown).
    static std::pair<int, int> rollDice(bool* firstThrow);
    // The three rewards of a meter tier, credited as they are drawn: (code, amount).
    static std::vector<std::pair<int, int>> drawTierRewards();
    // The gift box's reward, credited as it is drawn.
    static std::pair<int, int> drawGiftBoxReward();
    // The free gift's reward (the n-th of the app's run), credited as it is drawn.
    static std::pair<int, int> drawFreeGiftReward();
    static int freeGiftCounter;

    // --- the layer -------------------------------------------------------------------------------
    static constexpr const char* kName = "LayerDreamDash";
    static constexpr int kTagClose = 1;
    static constexpr int kTagShop = 2;
    static constexpr int kTagThrow = 3;
    static constexpr int kTagPlay = 4;
    static constexpr int kTagHelp = 7;
    static constexpr int kTagCloseHint = 9;
    static LayerDreamDash* create();
    bool init() override;
    void onExit() override;

    // State a player sees, for tests.
    bool isBusy() const { return busy_; }
    int tokenSquare() const { return square_; }
    eng::Node* getToken() const { return token_; }
    eng::Node* getThrowButton() const { return throwButton_; }
    eng::Node* getOutOfDicePanel() const { return outOfDice_; }
    eng::Node* getPointingHand() const { return hand_; }
    eng::Node* getThrowHint() const { return throwHint_; }
    eng::Node* getFirstThrowHint() const { return firstHint_; }
    eng::Node* getDecoration() const { return decoration_; }
    eng::Node* getBanner() const { return banner_; }
    int slotIcons() const { return static_cast<int>(slotIcons_.size()); }
    bool isFreeGiftActive() const { return giftActive_; }
    // A tap on a button of the board, as its release does.
    void press(int tag);

  protected:
    friend class eng::Factory;
    LayerDreamDash() = default;

  private:
    static std::string boardKey();

    // built once
    void buildBoard();
    void buildHud();
    void buildItems();
    eng::Node* makeButton(const std::string& frame, eng::Size size, int tag, eng::Vec2 at);
    // drawing the state
    void refreshDice();
    void refreshMeter(bool pulse);
    void refreshBonus(bool pulse);
    void refreshCountdown();
    void showThrowOrPanel();
    // play
    void throwDice();
    // Writes all the throw pays at its tap: the pawn's square, its steps' coins and its landing's
    // prize; the walk only shows them.
    void settleThrow();
    void step();
    void land();
    void flyStepCoin(int value, eng::Vec2 from);
    void coinArrived(int value);
    void reachTier(int tier);
    void showTierReward();
    void showCompletion();
    void openShop();
    void placeFreeGift();
    void showFreeGift(const std::pair<int, int>& prize);
    void showFirstGift(int dice);
    void closeBoard();
    // effects and hints
    void buildEffects();
    void refreshThrowHint();
    void showFirstThrowHint();
    void closeFirstThrowHint();
    void sparkleMeter();
    void playEntryEffect();
    void showDecoration(int stage, bool grow);
    void flyAirplane();
    eng::Vec2 onBoard(eng::Vec2 artPoint) const;

    eng::Node* board_ = nullptr;
    eng::Node* token_ = nullptr;
    eng::Node* throwButton_ = nullptr;
    eng::Node* outOfDice_ = nullptr;
    eng::Node* meterFill_ = nullptr;
    eng::Node* meterNode_ = nullptr;
    eng::Node* bonusNode_ = nullptr;
    eng::Node* giftIcon_ = nullptr;
    eng::Label* diceText_ = nullptr;
    eng::Label* meterText_ = nullptr;
    eng::Label* bonusText_ = nullptr;
    eng::Label* countdownText_ = nullptr;
    eng::Label* ticketText_ = nullptr;
    eng::Label* giftText_ = nullptr;
    eng::Node* ticketFill_ = nullptr;
    eng::Node* diceBadge_ = nullptr;
    std::array<eng::SkeletonAnimation*, 2> dice_{};
    std::vector<eng::Node*> slotIcons_;
    std::vector<std::pair<int, int>> slots_;
    int square_ = 0;
    int steps_ = 0;
    int landing_ = 0;
    int pendingCoins_ = 0;
    // The throw under way as settled at its tap: each step's coins, the meter's coins still in
    // flight (not shown yet), and the landing's drawn prize (a gift box's or the free gift's).
    std::vector<int> stepCoins_;
    int coinsInFlight_ = 0;
    std::pair<int, int> landingPrize_{-1, 0};
    bool landsOnFreeGift_ = false;
    int tiers_ = 0;
    bool busy_ = false;
    bool closing_ = false;
    bool giftActive_ = false;
    eng::Node* hand_ = nullptr;
    eng::Node* throwHint_ = nullptr;
    eng::Node* firstHint_ = nullptr;
    eng::Node* firstHintClose_ = nullptr;
    eng::Node* decoration_ = nullptr;
    eng::Node* banner_ = nullptr;
    bool firstThrow_ = false;
    int giftSlot_ = -1;
};

}  // namespace qb
