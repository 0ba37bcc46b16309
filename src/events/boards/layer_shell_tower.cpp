/*
 * Holds the rules and the stored state of the shell tower climb, apart from its screen. startClimb
 * takes payment and sets floor 0; pickShell then draws four shells, places the ghost and either
 * saves a reward with the next floor or reports a catch; collectRewards or giveUp ends the climb.
 * The state lives in the key-value store and is read again by each call, so the methods share no
 * memory and numbers are clamped as they are read.
 */
#include "events/boards/layer_shell_tower.h"

#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/event_window.h"

namespace qb {

namespace {
// Stands for no climb in "shell_floor" and for no catch yet in "ghost_floor". As the value is -1,
// the distance to the last catch on floor 4 of a fresh climb is 5.
constexpr int kNoFloor = -1;
// A stored list shorter than this cannot hold 13 counts and reads as none collected.
constexpr size_t kMinRewardsText = 23;

// The mapping from kind to item must agree with itemOfKind, or the icon shown differs from the
// item paid. Kinds 1 and 8 to 11 count minutes and are granted in seconds, so 30 becomes 1800;
// kinds 8 to 11 belong to items 7 to 10.
void grantKind(int kind, int amount) {
    if (amount <= 0) return;
    if (kind == 0) {
        ItemCoins::addCoins(amount);
    } else if (kind == 1) {
        LayerLives::addUnlimitedLivesTime(amount * 60);
    } else if (kind <= 6) {
        Inventory::grantReward(kind, amount);
    } else if (kind == 7) {
        Inventory::grantReward(kItemWildBall, amount);
    } else if (kind <= 11) {
        Inventory::addUnlimitedTime(kind - 1, amount * 60);
    } else {
        Inventory::grantReward(kItemAddFiveMoves, amount);
    }
}

// Leaves the tickets and the collected counts alone; callers that want those cleared do it
// themselves.
void endClimb() {
    setStoredInt("shell_floor", kNoFloor);
    setStoredInt("ghost_floor", kNoFloor);
    setStoredInt("treat_idx", 0);
}
}  // namespace

// --- window and opening -------------------------------------------------------------------------

int LayerShellTower::getTimeLeft() { return eventTimeLeft("shell_endTime", kWindowSeconds); }

bool LayerShellTower::canAutoShow() {
    const int left = getTimeLeft();
    // The first test holds while more than 259185 of the 259200 seconds are left.
    const bool wanted = left > kAutoShowFirstSeconds || (left > 0 && getTickets() == kMaxTickets);
    const int shown = getStoredInt("last_shell_showtime", 0);
    // A stored 0 means never shown, so the gap is not applied then. At exactly 900 seconds the
    // answer is still no.
    return wanted && (shown == 0 || getGameSeconds() - shown > kAutoShowGap);
}

void LayerShellTower::markShown() { setStoredInt("last_shell_showtime", getGameSeconds()); }

void LayerShellTower::reset() {
    // The 0 has to be written out, because a missing key reads as 10 tickets.
    setStoredInt("shell_ticket", 0);
    endClimb();
}

// --- tickets and the climb ----------------------------------------------------------------------

int LayerShellTower::getTickets() { return std::clamp(getStoredInt("shell_ticket", 10), 0, kMaxTickets); }

// The upper limit is applied on reading, not here: 9 tickets plus 5 stores 14, which reads as 10,
// and taking one away then stores 9.
void LayerShellTower::addTickets(int n) { setStoredInt("shell_ticket", std::max(0, getTickets() + n)); }

int LayerShellTower::shellFloor() {
    return std::clamp(getStoredInt("shell_floor", kNoFloor), kNoFloor, kTopFloor);
}

int LayerShellTower::getGhostFloor() {
    return std::clamp(getStoredInt("ghost_floor", kNoFloor), kNoFloor, kTopFloor);
}

// continueClimb can store 11, which reads back as 10, so the index stays inside treatCosts.
int LayerShellTower::getTreatIndex() { return std::clamp(getStoredInt("treat_idx", 0), 0, 10); }

// With 3 tickets the price is 20000 - 6000 = 14000. The clamped ticket count keeps it between 0
// and 20000.
int LayerShellTower::startPrice() { return kFullPrice - kTicketDiscount * getTickets(); }

bool LayerShellTower::startClimb() {
    // A running climb is refused before anything is paid.
    if (shellFloor() != kNoFloor) return false;
    const int price = startPrice();
    if (price > 0 && !ItemCoins::spend(price)) return false;
    // All tickets go, however many they were, and only after the coins were spent, so a failed
    // payment changes nothing here.
    setStoredInt("shell_ticket", 0);
    setStoredInt("shell_floor", 0);
    setStoredInt("ghost_floor", kNoFloor);
    setStoredInt("treat_idx", 0);
    return true;
}

// The first continue is free, the second and third cost 15000 each, and later ones 35000.
int LayerShellTower::continuePrice() { return treatCosts[getTreatIndex()] * 100; }

bool LayerShellTower::continueClimb() {
    // The price is read before the index goes up, since it depends on that index. The method does
    // not check that a catch took place; the caller has to.
    const int price = continuePrice();
    if (price > 0 && !ItemCoins::spend(price)) return false;
    setStoredInt("treat_idx", getTreatIndex() + 1);
    return true;
}

// --- the collected rewards ----------------------------------------------------------------------

LayerShellTower::Counts LayerShellTower::loadRewards() {
    Counts counts{};
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey("shell_rewards", "");
    const std::vector<std::string> parts = splitString(text, "*", false);
    // An empty text is the normal state before anything was saved and is not reported. Thirteen
    // one-digit counts with twelve separators take 25 characters, so the length test is only a
    // rough one and the number of parts decides. Reporting does not end the read.
    if (!text.empty() &&
        (text.size() < kMinRewardsText || parts.size() < counts.size() || !isStoredNumberList(text)))
        reportDamagedValue("shell_rewards");
    if (text.size() < kMinRewardsText) return counts;
    if (parts.size() < counts.size()) return counts;
    // A part that does not start with a number becomes 0, and so does a negative count.
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = std::max(0, std::atoi(parts[i].c_str()));
    return counts;
}

// Writes all 13 counts, zeros too, so saving an empty Counts stores a full list of zeros.
void LayerShellTower::saveRewards(const Counts& counts) {
    std::string text;
    for (size_t i = 0; i < counts.size(); ++i) text += (i ? "*" : "") + std::to_string(counts[i]);
    eng::KeyValueStore::getInstance()->setStringForKey("shell_rewards", text);
}

// Four coin shells give 6000, or 106000 at the top; with none found the top gives 101500. The
// ghost's kind 13 is out of range and gives 0.
int LayerShellTower::amountOf(const Counts& counts, int kind, bool top) {
    if (kind < 0 || kind >= kKinds) return 0;
    // The top's coins pay what they show: one coin shell is counted when none was found.
    if (kind == 0 && top) return std::max(counts[0], 1) * rewardsCountsArray[0] + kTopBonus;
    return counts[kind] * rewardsCountsArray[kind];
}

std::string LayerShellTower::amountText(int kind, int amount) {
    const bool times = (kind >= 2 && kind <= 7) || kind == 12;
    const bool minutes = kind == 1 || (kind >= 8 && kind <= 11);
    return (times ? "x" : "") + std::to_string(amount) + (minutes ? "min" : "");
}

LayerShellTower::Counts LayerShellTower::collectRewards() {
    const Counts counts = loadRewards();
    // The floor must be read before endClimb resets it, or the top bonus would be lost.
    const bool top = shellFloor() >= kTopFloor;
    Counts paid{};
    for (int kind = 0; kind < kKinds; ++kind) paid[kind] = amountOf(counts, kind, top);
    // The climb ends before the grant, so a stop in between never pays twice; the tickets won
    // during the climb stay for the next one.
    saveRewards({});
    endClimb();
    for (int kind = 0; kind < kKinds; ++kind) grantKind(kind, paid[kind]);
    return paid;
}

void LayerShellTower::giveUp() {
    saveRewards({});
    endClimb();
}

// --- a pick -------------------------------------------------------------------------------------

std::array<int, LayerShellTower::kShells> LayerShellTower::drawContents(const std::function<long()>& draw,
                                                                        int clock) {
    std::array<int, kShells> contents{};
    // Each shell is drawn by itself, so kinds may repeat. The conditions skip draws they don't
    // need, so a shell uses two to five, and draw must not return negative values. With clock 12,
    // the draws 0, 10, 3, 20, 1 give kind 0, then 9 + 3 = 12, then 2 + 1 = 3.
    for (int& kind : contents) {
        kind = static_cast<int>(draw() % kKinds);
        const bool boosterTime = draw() % 100 < 25;
        if (boosterTime && clock % 10 < 5) kind = 9 + static_cast<int>(draw() % 4);
        if ((kind == 7 || kind == 12) && draw() % 100 < 50) kind = 2 + static_cast<int>(draw() % 4);
    }
    return contents;
}

int LayerShellTower::placeGhost(int floor, int picked, const std::function<long()>& draw, int clock) {
    const int ghostFloor = getGhostFloor();
    // The starting shell follows from the clock alone; the steps below move it off the picked
    // shell or onto it.
    int g = clock % kShells;
    if (floor < 4 && g == picked) g = (picked + 1) % kShells;
    // Within two floors of the last catch the ghost steps aside, though the forced catch below can
    // still override this.
    if (floor - ghostFloor <= 2 && g == picked) g = (picked + 1) % kShells;
    // The limit shrinks with height: 5 to 7 on floor 4, 2 to 4 from floor 25. It never falls below
    // 2 on a floor that can be picked, so the floor just paid for and the next one cannot catch.
    const int forcedAfter = static_cast<int>(draw() % 3) + 5 - (floor + 5) / 10;
    if (floor - ghostFloor >= forcedAfter) {
        g = picked;
        setStoredInt("ghost_floor", floor);
    } else if (g == picked) {
        setStoredInt("ghost_floor", floor);
    }
    return g;
}

LayerShellTower::Pick LayerShellTower::pickShell(int p) {
    return pickShell(
        p, [] { return lrand48(); }, getGameSeconds());
}

LayerShellTower::Pick LayerShellTower::pickShell(int p, const std::function<long()>& draw, int clock) {
    Pick pick;
    pick.picked = std::clamp(p, 0, kShells - 1);
    pick.floor = shellFloor();
    // A refused pick keeps its contents all zero, which the screen takes as a sign that nothing
    // happened.
    if (pick.floor < 0 || pick.floor >= kTopFloor) return pick;
    pick.contents = drawContents(draw, clock);
    const int ghost = placeGhost(pick.floor, pick.picked, draw, clock);
    // The ghost replaces the reward drawn for its shell, so a completed pick holds exactly one
    // kGhost.
    pick.contents[ghost] = kGhost;
    pick.caught = ghost == pick.picked;
    // A catch returns before the counts or the floor are touched, so a continue resumes on the
    // same floor.
    if (pick.caught) return pick;
    Counts counts = loadRewards();
    ++counts[pick.contents[pick.picked]];
    // The reward is saved before the floor it climbs to, so an app stop in between loses nothing.
    saveRewards(counts);
    pick.floor += 1;
    setStoredInt("shell_floor", pick.floor);
    return pick;
}

}  // namespace qb
