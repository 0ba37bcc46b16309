/*
 * Keeps the whole progress of the dice event in the key-value store, so state survives a restart
 * and needs no layer object. Getters clamp what they read, which lets a damaged or missing value
 * still index the tables, and writers build on those getters. Tickets turn into dice, coins fill a
 * meter of three tiers, the first two tiers feed a bonus pot, and the third pays out and moves to
 * the next board. Because most keys depend on the current series or board, the order of reads and
 * writes around a board change matters.
 */
#include "events/boards/layer_dream_dash.h"

#include <algorithm>
#include <cstdio>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "events/event_window.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTierBonus = 1500;
// Compared with <=, so a new bonus needs at least 86400 seconds, one full day, since the last.
constexpr int kPurchaseBonusGap = 86399;
constexpr int kPurchaseBonusDice = 5;

eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

// Fills the single %d of `pattern`, which must take exactly one int. The number is a series for
// "dice_level_%d" but a board for "gold_star_%d".
std::string perSeries(const char* pattern, int n) {
    char key[48];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}
}  // namespace

bool LayerDreamDash::bFirstBuy = false;

// --- window and opening -------------------------------------------------------------------------

int LayerDreamDash::getTimeLeft() { return eventTimeLeft("dream_endTime", kWindowSeconds); }

bool LayerDreamDash::canAutoShow() {
    const int left = getTimeLeft();
    const bool wanted = left > kAutoShowFirstSeconds || (left >= 1 && getTickets() == kTicketsPerBatch);
    const int shown = getStoredInt("dream_showtime", 0);
    return wanted && (shown == 0 || getGameSeconds() - shown > kAutoShowGap);
}

void LayerDreamDash::markShown() { setStoredInt("dream_showtime", getGameSeconds()); }

void LayerDreamDash::openEvent() {
    SceneHome::showLayer(getStoredBool("showDreamDashLevelGuide", false) ? kLayerBoard : kLayerBoardSelect);
}

// Only board 0's pot is cleared here, since advanceBoard() empties each later pot on entering its
// board.
void LayerDreamDash::reset() {
    const int now = getGameSeconds();
    setStoredInt("m_arrowIndex", 0);
    setStoredInt("show_reward_times", 0);
    setStoredInt("dice_index", 1);
    setStoredInt(perSeries("dice_level_%d", 1), 0);
    setStoredBool("initDeamData", false);
    setStoredInt("dice_count", 3);
    setStoredInt("dream_ticket", 0);
    setStoredInt("collect_money", 0);
    store()->setDoubleForKey("dream_endTime", now + kWindowSeconds);
    setStoredInt("dice_level_old", 0);
    setStoredBool("showDiceLevelAni", false);
    setStoredInt(perSeries("gold_star_%d", 0), 0);
    store()->setDoubleForKey("giftTime_endTime", now + kGiftWindow);
}

// --- dice and tickets ---------------------------------------------------------------------------

int LayerDreamDash::getDice() { return std::max(0, getStoredInt("dice_count", 3)); }

void LayerDreamDash::setDice(int n) { setStoredInt("dice_count", std::max(0, n)); }

// Unlike setDice(), tells listeners, so use this one when a dice display has to follow the change.
void LayerDreamDash::addDice(int n) {
    setDice(getDice() + n);
    eng::NotificationCenter::getInstance()->postNotification(kDiceChanged);
}

bool LayerDreamDash::spendDie() {
    const int dice = getDice();
    if (dice < 1) return false;
    setDice(dice - 1);
    return true;
}

int LayerDreamDash::getTickets() { return getStoredInt("dream_ticket", 0); }

void LayerDreamDash::addTickets(int n) { setStoredInt("dream_ticket", getTickets() + n); }

bool LayerDreamDash::convertTickets() {
    const int tickets = getTickets();
    if (tickets < kTicketsPerBatch) return false;
    // The tickets go first: a stop between the two writes loses dice rather than doubling them.
    setStoredInt("dream_ticket", tickets % kTicketsPerBatch);
    // Integer division comes first, so only full batches count: 30 tickets give 30 / 12 * 3 = 6
    // dice and leave 6 tickets.
    addDice(tickets / kTicketsPerBatch * kDicePerBatch);
    return true;
}

int LayerDreamDash::dicePromised() {
    return getDice() + std::max(0, getTickets()) / kTicketsPerBatch * kDicePerBatch;
}

// --- the free gift ------------------------------------------------------------------------------

int LayerDreamDash::getGiftTimeLeft() {
    if (currentLevel() < kMinLevel) return -1;
    const int end = getStoredTime("giftTime_endTime");
    const int now = getGameSeconds();
    // With an end at 1000, time 700 returns 300, times 1000 to 1599 return -1 as the pause between
    // gifts, and 1600 falls through to open a new window. An end more than 600 s ahead also gives
    // -1. Zero means no window is set and opens one at once.
    if (end != 0 && now - end < kGiftWindow) {
        return now < end && end - now <= kGiftWindow ? end - now : -1;
    }
    store()->setDoubleForKey("giftTime_endTime", now + kGiftWindow);
    return kGiftWindow;
}

void LayerDreamDash::clearGiftWindow() {
    store()->setDoubleForKey("giftTime_endTime", 0.0);
    setStoredBool("showGiftTime", false);
    setStoredBool("getGiftTime", false);
}

// --- the board ----------------------------------------------------------------------------------

int LayerDreamDash::series() { return std::max(1, getStoredInt("dice_index", 1)); }

std::string LayerDreamDash::boardKey() { return perSeries("dice_level_%d", series()); }

int LayerDreamDash::board() { return std::clamp(getStoredInt(boardKey(), 0), 0, kBoards - 1); }

int LayerDreamDash::square() { return std::clamp(getStoredInt("m_arrowIndex", 0), 0, kSquares - 1); }

// Clamps instead of wrapping, so a move past the last square has to go through squareAfter()
// first.
void LayerDreamDash::setSquare(int square) {
    setStoredInt("m_arrowIndex", std::clamp(square, 0, kSquares - 1));
}

int LayerDreamDash::paidTiers() { return std::clamp(getStoredInt("show_reward_times", 0), 0, 2); }

int LayerDreamDash::bonusPot() { return std::max(0, getStoredInt(perSeries("gold_star_%d", board()), 0)); }

void LayerDreamDash::addBonus(int n) { setStoredInt(perSeries("gold_star_%d", board()), bonusPot() + n); }

int LayerDreamDash::meterCoins() { return std::max(0, getStoredInt("collect_money", 0)); }

void LayerDreamDash::addMeterCoins(int n) { setStoredInt("collect_money", meterCoins() + n); }

int LayerDreamDash::finishedBoard() { return std::clamp(getStoredInt("dice_level_old", 0), 0, kBoards - 1); }

int LayerDreamDash::squareAfter(int from, int steps) {
    const int start = std::clamp(from, 0, kSquares - 1);
    // The second modulo keeps a negative sum in range: 27 + 5 gives 2, and 1 - 3 gives 28.
    return ((start + steps) % kSquares + kSquares) % kSquares;
}

// --- rewards ------------------------------------------------------------------------------------

int LayerDreamDash::tierReached() {
    const int next = paidTiers() + 1;
    return meterCoins() >= moneyData[board()] * next ? next : 0;
}

void LayerDreamDash::payTier() {
    addBonus(kTierBonus);
    setStoredInt("show_reward_times", paidTiers() + 1);
}

int LayerDreamDash::completeBoard() {
    // Read before advanceBoard(), after which board() and bonusPot() refer to the next board.
    // Board 0 with two tier bonuses in its pot pays 12000 + 3000 = 15000.
    const int prize = moneyTotalData[board()] + bonusPot();
    // Paid in the same step as the advance: a stop after it finds the coins already in hand.
    ItemCoins::addCoins(prize);
    setStoredInt("show_reward_times", 0);
    advanceBoard();
    return prize;
}

// The pawn's square is left alone, so play goes on from where it stands.
void LayerDreamDash::advanceBoard() {
    const int finished = board();
    int next = finished + 1;
    setStoredInt("collect_money", 0);
    setStoredBool("initDeamData", false);
    setStoredInt("dice_level_old", finished);
    setStoredBool("showDiceLevelAni", true);
    if (next >= kBoards) {
        next = 0;
        setStoredInt("dice_index", series() + 1);
        setStoredBool("bCompleteAllBoards", true);
    }
    // Pots are keyed by board alone and come round again in the next series, so the old amount
    // must go.
    setStoredInt(perSeries("gold_star_%d", next), 0);
    // Has to follow the "dice_index" write: after the fifth board, boardKey() then names the new
    // series and starts it at board 0.
    setStoredInt(boardKey(), next);
}

int LayerDreamDash::collectSeriesPrize() {
    if (!getStoredBool("bCompleteAllBoards", false)) return 0;
    // The debt is cleared before the coins are paid, so a repeated call returns 0.
    setStoredBool("bCompleteAllBoards", false);
    ItemCoins::addCoins(kSeriesPrize);
    return kSeriesPrize;
}

// --- the purchase bonus -------------------------------------------------------------------------

void LayerDreamDash::onDicePackClosed() {
    const int now = getGameSeconds();
    if (now - getStoredInt("intervalFirstBuyTime", 0) <= kPurchaseBonusGap) return;
    setStoredInt("intervalFirstBuyTime", now);
    // The stored flag keeps the bonus owed across a restart, while bFirstBuy lasts only for this
    // run.
    setStoredBool("dash_pending_first_gift", true);
    bFirstBuy = true;
    eng::NotificationCenter::getInstance()->postNotification(kFirstGift);
}

bool LayerDreamDash::hasPendingFirstGift() { return getStoredBool("dash_pending_first_gift", false); }

int LayerDreamDash::collectFirstGift() {
    if (!hasPendingFirstGift()) return 0;
    setStoredBool("dash_pending_first_gift", false);
    bFirstBuy = false;
    // Posts no dice notification, so the caller has to refresh any count on screen.
    setDice(getDice() + kPurchaseBonusDice);
    return kPurchaseBonusDice;
}

}  // namespace qb
