#pragma once

#include <array>
#include <string>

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
class LayerDreamDash {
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

  private:
    static std::string boardKey();
};

}  // namespace qb
