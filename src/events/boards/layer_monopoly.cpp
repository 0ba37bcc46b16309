/*
 * Keeps the board game's state as integers in the store and changes it move by move. roll() spends
 * a die and hands two throws to playMove(), which walks the pawn, credits the cash of every step
 * and then what the resting tile gives. build() turns cash into buildings and their rewards, and
 * the last building leads through payFinalIfComplete() to reset(). The Move and BuildResult handed
 * back report what has already been credited, so granting from them again would pay twice.
 */
#include "events/boards/layer_monopoly.h"

#include <algorithm>
#include <cstdlib>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "events/boards/layer_monopoly_gift.h"
#include "events/event_window.h"

namespace qb {

namespace {
// With draw() % 30 added a step pays 185 to 214, so a throw of 7 brings 1295 to 1498.
constexpr int kStepCashBase = 185;
constexpr int kStepCashSpread = 30;

// A stored value outside the range is pulled to the nearer bound, which keeps the pawn on the ring
// and the building count within the cost table.
int clamped(const char* key, int fallback, int lo, int hi) {
    return std::clamp(getStoredInt(key, fallback), lo, hi);
}
}  // namespace

LayerMonopoly::TileEffect LayerMonopoly::tileEffect(int tile) {
    switch (tile) {
        case 0:
            return {Landing::Cash, -1, kStartTileCash};
        case 1:
        case 21:
            return {Landing::Item, kItemAddFiveMoves, 1};
        case 11:
            return {Landing::Item, kItemWildBall, 1};
        case 3:
        case 14:
            return {Landing::RandomReward, -1, 0};
        case kPlaneTile:
            return {Landing::Plane, -1, kPlaneSteps};
        case 9:
            return {Landing::Coins, kItemCoins, 1000};
        case 17:
        case 23:
            return {Landing::Coins, kItemCoins, 1500};
        case 12:
            return {Landing::Gift, -1, 0};
        default:
            // Covers tile 18 too, where the plane sets the pawn down, so a flight pays only the
            // cash of its steps.
            return {};
    }
}

std::array<LayerMonopoly::Reward, 3> LayerMonopoly::buildingRewards(long draw) {
    // The draw must not be negative, or the remainder would fall below item 0. A draw of 13 gives
    // item 1.
    return {{{kItemCoins, kBuildingCoins}, {static_cast<int>(draw % 6), 1}, {kItemBoardDice, 1}}};
}

// --- window and opening -------------------------------------------------------------------------

int LayerMonopoly::getTimeLeft() { return eventTimeLeft("monopoly_endTime", kWindowSeconds); }

bool LayerMonopoly::canAutoShow() {
    const int left = getTimeLeft();
    // More than a batch can wait as well as exactly one: the level-won panel adds stars uncapped.
    const bool wanted = left > kAutoShowFirstSeconds || (left >= 1 && getTickets() >= kTicketsPerBatch);
    const int shown = getStoredInt("monopoly_showtime", 0);
    // A stored 0 means no automatic opening yet, so no gap is asked for. Nothing is written here;
    // the gap counts from the last markShown().
    return wanted && (shown == 0 || getGameSeconds() - shown > kAutoShowGap);
}

void LayerMonopoly::markShown() { setStoredInt("monopoly_showtime", getGameSeconds()); }

void LayerMonopoly::reset() {
    setStoredInt("monopoly_user_pos", 0);
    setStoredInt("monopoly_finish_count", 0);
    setStoredInt("monopoly_extra_coin", 0);
    setStoredInt("monopoly_cash_count", 0);
    if (getDice() < 3) setStoredInt("monopoly_dice_count", 3);
}

// --- dice, tickets, cash ------------------------------------------------------------------------

int LayerMonopoly::getDice() { return std::max(0, getStoredInt("monopoly_dice_count", 3)); }

// Taking away more than is held ends at 0 without an error, so roll() checks the count first.
void LayerMonopoly::addDice(int n) { setStoredInt("monopoly_dice_count", std::max(0, getDice() + n)); }

int LayerMonopoly::getTickets() { return std::max(0, getStoredInt("monopoly_ticket", 0)); }

void LayerMonopoly::addTickets(int n) { setStoredInt("monopoly_ticket", std::max(0, getTickets() + n)); }

int LayerMonopoly::convertTickets() {
    const int tickets = getTickets();
    if (tickets < kTicketsPerBatch) return 0;
    // 29 tickets hold 2 full batches, so they give 6 dice and 5 tickets stay.
    const int dice = tickets / kTicketsPerBatch * kDicePerBatch;
    // The tickets go first: a stop between the two writes loses dice rather than doubling them.
    setStoredInt("monopoly_ticket", tickets % kTicketsPerBatch);
    addDice(dice);
    return dice;
}

int LayerMonopoly::dicePromised() { return getDice() + getTickets() / kTicketsPerBatch * kDicePerBatch; }

int LayerMonopoly::getCash() { return std::max(0, getStoredInt("monopoly_cash_count", 0)); }

void LayerMonopoly::addCash(int n) { setStoredInt("monopoly_cash_count", std::max(0, getCash() + n)); }

int LayerMonopoly::getExtraCoins() { return std::max(0, getStoredInt("monopoly_extra_coin", 0)); }

void LayerMonopoly::addExtraCoins(int n) {
    setStoredInt("monopoly_extra_coin", std::max(0, getExtraCoins() + n));
}

int LayerMonopoly::getGiftOpens() {
    return std::clamp(getStoredInt("monopoly_gift_opens", 0), 0, LayerMonopolyGift::kOpens);
}

void LayerMonopoly::setGiftOpens(int n) {
    setStoredInt("monopoly_gift_opens", std::clamp(n, 0, LayerMonopolyGift::kOpens));
}

// --- the board ----------------------------------------------------------------------------------

int LayerMonopoly::getPosition() { return clamped("monopoly_user_pos", 0, 0, kTiles - 1); }

int LayerMonopoly::getBuildingsBuilt() { return clamped("monopoly_finish_count", 0, 0, kBuildings); }

int LayerMonopoly::nextBuildingCost() {
    const int built = getBuildingsBuilt();
    return built < kBuildings ? buildCost[built] : 0;
}

bool LayerMonopoly::canBuild() {
    const int price = nextBuildingCost();
    // A price of 0 stands for no next building and needs its own test, because any cash would
    // cover it.
    return price > 0 && getCash() >= price;
}

// --- moves --------------------------------------------------------------------------------------

LayerMonopoly::Move LayerMonopoly::playMove(int die1, int die2, const std::function<long()>& draw) {
    // Draws are used in a fixed order: one for each step, the plane's included, then one more on
    // tiles 3 and 14. They must not be negative, since remainders of them become cash and reward
    // kinds.
    Move move;
    move.die1 = die1;
    move.die2 = die2;
    int position = getPosition();
    const auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            position = (position + 1) % kTiles;
            const int cash = kStepCashBase + static_cast<int>(draw() % kStepCashSpread);
            move.steps.push_back({position, cash});
            // Written at each step, so a stop midway leaves the pawn on the last tile reached and
            // keeps the cash of the tiles before it.
            setStoredInt("monopoly_user_pos", position);
            addCash(cash);
        }
    };
    walk(die1 + die2);
    // Walking over tile 6 starts no flight; the dice have to end there. From tile 1 a throw of 5
    // fills steps 0 to 4, so planeAfter is 4, and twelve more steps end on 18.
    if (position == kPlaneTile) {
        move.planeAfter = static_cast<int>(move.steps.size()) - 1;
        walk(kPlaneSteps);
    }
    move.landing = position;
    move.effect = tileEffect(position);
    switch (move.effect.kind) {
        case Landing::Cash:
            addCash(move.effect.amount);
            break;
        case Landing::Item:
            Inventory::grantReward(move.effect.item, move.effect.amount);
            break;
        case Landing::Coins:
            ItemCoins::addCoins(move.effect.amount);
            break;
        case Landing::RandomReward:
            move.randomKind = static_cast<int>(draw() % 3);
            if (move.randomKind == kRandomCash) addCash(kRandomCashAmount);
            if (move.randomKind == kRandomDie) addDice(1);
            if (move.randomKind == kRandomExtraCoins) addExtraCoins(kRandomExtraAmount);
            break;
        case Landing::Gift:
            move.opensGift = true;
            // Set, not added: landing here with boxes still unopened restores the full number and
            // no more.
            setGiftOpens(LayerMonopolyGift::kOpens);
            break;
        case Landing::Plane:
        case Landing::Nothing:
            break;
    }
    return move;
}

bool LayerMonopoly::roll(Move& out) {
    if (getDice() < 1) return false;
    // One die pays for a throw of two. It is taken before the move, so a stop in between costs a
    // die rather than giving a free move.
    addDice(-1);
    const int die1 = static_cast<int>(lrand48() % 6) + 1;
    const int die2 = static_cast<int>(lrand48() % 6) + 1;
    out = playMove(die1, die2, [] { return lrand48(); });
    return true;
}

bool LayerMonopoly::build(BuildResult& out, long draw) {
    if (!canBuild()) return false;
    out = {};
    out.index = getBuildingsBuilt();
    out.price = buildCost[out.index];
    addCash(-out.price);
    setStoredInt("monopoly_finish_count", out.index + 1);
    out.rewards = buildingRewards(draw);
    for (const Reward& r : out.rewards) {
        if (r.item == kItemBoardDice) {
            // Board dice are kept in this event's own count, so they do not go through the
            // Inventory.
            addDice(r.count);
        } else {
            Inventory::grantReward(r.item, r.count);
        }
    }
    if (out.index + 1 == kBuildings) out.finalCoins = payFinalIfComplete();
    return true;
}

int LayerMonopoly::payFinalIfComplete() {
    if (getBuildingsBuilt() < kBuildings) return 0;
    // Added up before reset(), which clears the extra coins: two random rewards of 5000 make it
    // 50000. Board cash left over is cleared by the same reset.
    const int coins = kFinalCoins + getExtraCoins();
    // The board starts over with the payment, so the final reward is paid once.
    reset();
    ItemCoins::addCoins(coins);
    return coins;
}

}  // namespace qb
