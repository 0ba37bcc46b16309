/*
 * Holds the jackpot's rules and counters as static functions over the integer store, so none of
 * them needs a scene. A prize travels as a Prize value: prizeOf describes it, prizeIcon turns it
 * into something to draw, and grantPrize credits it. Full ticket meters, the last gift of a cycle,
 * ball prizes and refunds all add free balls through addBalls. Paying for a drop leaves a marker
 * in the store, which settleDrop clears and refundUnfinishedDrop pays back.
 */
#include "events/wheels/layer_jackpot.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/user_store.h"
#include "events/boards/board_art.h"
#include "events/event_window.h"

namespace qb {

namespace {

// Pictures of the prizes by slot; slots 3 and 5 show their booster's picture instead.
constexpr std::array<int, 10> kPrizePicture = {0, 1, 2, 0, 4, 0, 6, 7, 8, 3};
// Indexed by the same draw that picks the booster, so both orders must stay in step.
constexpr std::array<int, 4> kBoosterPicture = {0, 9, 10, 11};
constexpr int kSlotCoins = 2800;
constexpr int kLongLives = 7200;
constexpr int kShortLives = 1800;
constexpr const char* kDropPaidKey = "jackpot_drop_paid";
constexpr int kPaidWithBall = 1;
constexpr int kPaidWithCoins = 2;

// The position in this table is the slot number that prizeOf takes, so reordering the rectangles
// would change the prizes.
const std::array<eng::Rect, LayerJackpot::kSlots> kSlotRects = {
    eng::Rect(207, 599, 32, 32),         eng::Rect(241, 559, 32, 32), eng::Rect(273.69f, 538.45f, 32, 32),
    eng::Rect(307.91f, 526.87f, 32, 32), eng::Rect(344, 436, 32, 50), eng::Rect(379.85f, 526.87f, 32, 32),
    eng::Rect(413.85f, 538.45f, 32, 32), eng::Rect(447, 559, 32, 32), eng::Rect(480.16f, 599, 32, 32)};

}  // namespace

// Both the reading and the sum are floored: a stored -3 counts as 0, and adding 1 gives 1.
void LayerJackpot::addBalls(int n) { setStoredInt("dropFreeCount", std::max(0, getBalls() + n)); }

int LayerJackpot::getBalls() { return std::max(0, getStoredInt("dropFreeCount", 0)); }

int LayerJackpot::getTimeLeft() { return eventTimeLeft("jackpot_endTime", kWindowSeconds); }

int LayerJackpot::getTickets() { return std::clamp(getStoredInt("jackpot_ticket", 0), 0, kMaxTickets); }

void LayerJackpot::addTickets(int n) { setStoredInt("jackpot_ticket", std::max(0, getTickets() + n)); }

// Makes at most one ball per call. With 4 tickets, addTickets(3) stores 7; the meter reads 5, and
// the conversion leaves 2.
bool LayerJackpot::convertTickets() {
    // The raw count: a meter that ran past 5 keeps its surplus for the next ball.
    const int stored = getStoredInt("jackpot_ticket", 0);
    if (stored < kMaxTickets) return false;
    setStoredInt("jackpot_ticket", stored - kMaxTickets);
    addBalls(1);
    return true;
}

bool LayerJackpot::canAutoShow() {
    if (getTimeLeft() < 1 || getBalls() < 2) return false;
    const int last = getStoredInt("last_jack_showtime", 0);
    // A stored 0 means never shown, so the first opening needs no waiting time.
    return last == 0 || getGameSeconds() - last > kAutoShowGap;
}

void LayerJackpot::markShown() { setStoredInt("last_jack_showtime", getGameSeconds()); }

int LayerJackpot::guestIndex() {
    // The default -1 lies outside the avatar range, so a missing value leads to a draw just as an
    // out-of-range one does.
    int index = getStoredInt("guestIndex", -1);
    if (index < 0 || index >= board_art::kAvatars) {
        index = static_cast<int>(lrand48() % board_art::kAvatars);
        setStoredInt("guestIndex", index);
    }
    return index;
}

bool LayerJackpot::freeGiftReady() {
    const int last = getStoredInt("JackpotGoodTime", 0);
    return last == 0 || getGameSeconds() - last >= kFreeGiftSeconds;
}

float LayerJackpot::giftPercent(int taken) {
    // The clamp keeps the sum inside the table. Two gifts give (50 + 50) / 198, about 50.5
    // percent.
    const int n = std::clamp(taken, 0, static_cast<int>(kGiftSteps.size()));
    const int sum = std::accumulate(kGiftSteps.begin(), kGiftSteps.begin() + n, 0);
    return static_cast<float>(sum) / kGiftBarDivisor * 100.0f;
}

std::optional<float> LayerJackpot::takeFreeGift() {
    if (!freeGiftReady()) return std::nullopt;
    const int i = std::clamp(getStoredInt("goodPercentIndex", 0), 0, static_cast<int>(kGiftSteps.size()) - 1);
    // Counts the gift being taken, and is worked out before the index wraps: on the fourth gift i
    // is 3, the bar gets the percent for 4, and the stored index returns to 0.
    const float percent = giftPercent(i + 1);
    const bool last = i + 1 == static_cast<int>(kGiftSteps.size());
    setStoredInt("goodPercentIndex", last ? 0 : i + 1);
    setStoredInt("JackpotGoodTime", getGameSeconds());
    if (last) grantPrize(prizeOf(kExtraBallPrize, 0));
    return percent;
}

LayerJackpot::Prize LayerJackpot::prizeOf(int index, long boosterDraw) {
    Prize p;
    // Only the picture lookup is clamped; the switch sees the raw index, so any value outside 0..8
    // yields the extra ball.
    p.picture = kPrizePicture[static_cast<size_t>(std::clamp(index, 0, kExtraBallPrize))];
    switch (index) {
        case 0:
            return {PrizeKind::Item, kItemBooster1, 1, p.picture};
        case 1:
            return {PrizeKind::UnlimitedLives, -1, kLongLives, p.picture};
        case 2:
        case 6:
            return {PrizeKind::Coins, -1, kSlotCoins, p.picture};
        case 3:
        case 5: {
            // Adding 4 brings a negative remainder back into 0..3: a draw of -1 gives 3. The four
            // boosters' item numbers must follow one another from kItemBooster1.
            const int k = static_cast<int>(((boosterDraw % 4) + 4) % 4);
            return {PrizeKind::Item, kItemBooster1 + k, 1, kBoosterPicture[static_cast<size_t>(k)]};
        }
        case 4:
            return {PrizeKind::Item, kItemAddFiveMoves, 1, p.picture};
        case 7:
            return {PrizeKind::UnlimitedLives, -1, kShortLives, p.picture};
        case 8:
            return {PrizeKind::Item, kItemUndo, 1, p.picture};
        default:
            return {PrizeKind::Ball, -1, 1, kPrizePicture[kExtraBallPrize]};
    }
}

LayerJackpot::PrizeIcon LayerJackpot::prizeIcon(const Prize& prize) {
    switch (prize.kind) {
        case PrizeKind::Item:
            return {prize.item, prize.amount};
        case PrizeKind::Coins:
            return {kItemCoins, prize.amount};
        case PrizeKind::UnlimitedLives:
            // Prizes hold seconds while the icon shows minutes: 7200 becomes 120 and 1800 becomes
            // 30.
            return {kItemUnlimitedLives, prize.amount / 60};
        case PrizeKind::Ball:
            return {kItemJackpotBalls, prize.amount};
    }
    return {};
}

eng::Node* LayerJackpot::createPrizeIcon(const Prize& prize, bool withAmount) {
    const PrizeIcon icon = prizeIcon(prize);
    eng::Node* node = Inventory::createItemIcon(icon.item, icon.amount, 0, false);
    // An empty node stands in when there is no icon, so callers can add the result without a null
    // check.
    if (!node) return eng::Node::create();
    if (!withAmount) {
        for (const char* label : {"Text", "Text_Amount"}) {
            if (eng::Node* text = node->getChildByName(label)) text->setVisible(false);
        }
    }
    return node;
}

void LayerJackpot::grantPrize(const Prize& prize) {
    switch (prize.kind) {
        case PrizeKind::Item:
            Inventory::grantReward(prize.item, prize.amount);
            break;
        case PrizeKind::Coins:
            ItemCoins::addCoins(prize.amount);
            break;
        case PrizeKind::UnlimitedLives:
            LayerLives::addUnlimitedLivesTime(prize.amount);
            break;
        case PrizeKind::Ball:
            addBalls(prize.amount);
            break;
    }
}

const std::array<eng::Rect, LayerJackpot::kSlots>& LayerJackpot::slotRects() { return kSlotRects; }

std::optional<int> LayerJackpot::slotAt(eng::Vec2 world, bool tallScreen) {
    // The table is in normal-screen coordinates, so the point is moved down instead of the
    // rectangles up: y 690 on a tall screen is tested as 610.
    if (tallScreen) world.y -= 80;
    for (int i = 0; i < kSlots; ++i) {
        if (kSlotRects[static_cast<size_t>(i)].containsPoint(world)) {
            if (i == kMiddleSlot) return std::nullopt;
            return i;
        }
    }
    return std::nullopt;
}

// The x bounds are exclusive and the y bound inclusive; a ball already caught never enters a
// second time.
bool LayerJackpot::entersCatcher(eng::Vec2 board, bool caught) {
    return !caught && board.x > 53 && board.x < 78 && board.y <= -395;
}

// The catcher meets the ball only while it stands still or moves towards the middle within its
// side's range. At x 30, coming from 28, the answer is 0.64; coming from 32, it is 0.3.
float LayerJackpot::catchSeconds(float catcherX, float previousX) {
    const bool meets = catcherX < 65 ? (catcherX >= previousX && catcherX > -20 && catcherX < 46)
                                     : (catcherX <= previousX && catcherX > 64 && catcherX < 130);
    return meets ? 0.64f : 0.3f;
}

// Free balls go first, so coins are touched only when none is left; exactly 3500 coins are enough.
LayerJackpot::DropPay LayerJackpot::dropPayment() {
    if (getBalls() > 0) return DropPay::FreeBall;
    if (ItemCoins::count() >= kDropPrice) return DropPay::Coins;
    return DropPay::CannotPay;
}

// The marker holds a single drop and is overwritten without being read, so an earlier drop must be
// settled or refunded before the next is paid.
bool LayerJackpot::payDrop() {
    switch (dropPayment()) {
        case DropPay::FreeBall:
            addBalls(-1);
            setStoredInt(kDropPaidKey, kPaidWithBall);
            return true;
        case DropPay::Coins:
            ItemCoins::addCoins(-kDropPrice);
            setStoredInt(kDropPaidKey, kPaidWithCoins);
            return true;
        case DropPay::CannotPay:
            return false;
    }
    return false;
}

void LayerJackpot::settleDrop() { setStoredInt(kDropPaidKey, 0); }

// Clearing the marker after the refund makes a second run do nothing. The marker also picks the
// currency: 1 returns a ball, 2 returns 3500 coins.
void LayerJackpot::refundUnfinishedDrop() {
    const int paid = getStoredInt(kDropPaidKey, 0);
    if (paid == kPaidWithBall) addBalls(1);
    if (paid == kPaidWithCoins) ItemCoins::addCoins(kDropPrice);
    if (paid != 0) settleDrop();
}

}  // namespace qb
