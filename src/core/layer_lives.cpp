/*
 * Keeps the lives, the refill clock and the end of unlimited lives as stored integers, and shows
 * them in a popup. Lost lives are not counted back one by one: updateLifeRefill works out from the
 * elapsed game seconds how many are due at the moment it is called. setLives starts the clock on a
 * loss, and updateLifeRefill stops or restarts it when it credits. The popup calls it from refresh
 * once a second, and the refill popup does the same on the same stored values.
 */
#include "core/layer_lives.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/ui/text.h"

namespace qb {

namespace {
constexpr const char* kKeyLives = "livesNum";
constexpr const char* kKeyRefillStart = "lose_lives_time";
constexpr const char* kKeyUnlimitedEnd = "unlimitied_live_end_time";

constexpr int kTextTitle = 0;
constexpr int kTextNextLife = 1;
constexpr int kTextStatusFull = 2;
constexpr int kTextOk = 3;
constexpr int kTextStatusUnlimited = 4;
constexpr const char* kRefreshKey = "lives_refresh";
}  // namespace

// --- lives -------------------------------------------------------------------------------------

int LayerLives::getLives() { return getStoredInt(kKeyLives, kMaxLives); }

void LayerLives::setLives(int n) {
    // Read before the store is overwritten, since a loss can only be told by comparing with the
    // old count.
    const int before = getLives();
    const int lives = std::clamp(n, 0, kMaxLives);
    setStoredInt(kKeyLives, lives);
    if (lives < before) startRefillClock();
}

void LayerLives::startRefillClock() {
    // Started whenever lives drop below 5 with no interval running, not only on 5 -> 4: a drop by
    // two at once would otherwise leave the lives without a refill for good.
    if (getLives() < kMaxLives && getStoredInt(kKeyRefillStart, 0) == 0) {
        // An interval already running is left alone, so losing a second life does not push back
        // the first one's return.
        setStoredInt(kKeyRefillStart, getGameSeconds());
    }
}

int LayerLives::getRefillInterval() {
    const int perk = Inventory::getCount(kItemRefillPerk);
    if (perk < 1) return kRefillSeconds;
    // A perk count of 50 gives 1800 / 1.5 = 1200 seconds; 7 gives 1682.2, cut to 1682.
    return static_cast<int>(kRefillSeconds / (1.0 + perk / 100.0));
}

int LayerLives::updateLifeRefill() {
    const int start = getStoredInt(kKeyRefillStart, 0);
    if (start <= 0) return -1;
    const int now = getGameSeconds();
    const int elapsed = now - start;
    // Taken from the perk count as it is now, so a perk gained during an interval shortens that
    // interval too.
    const int interval = getRefillInterval();
    if (elapsed >= 0 && elapsed < interval) return interval - elapsed;
    // A clock that went backwards credits nothing; exactly one interval waits for the next second.
    if (elapsed <= interval) return -1;

    // Several lives can come back at once: 4000 seconds at an interval of 1800 credit 2. setLives
    // cuts the sum to the maximum, however long the absence.
    setLives(getLives() + elapsed / interval);
    // The count is read again after the credit: at full lives 0 stops the clock, otherwise a new
    // interval starts now and the 400 seconds left over in that example are not carried on.
    setStoredInt(kKeyRefillStart, getLives() == kMaxLives ? 0 : now);
    return -1;
}

// --- unlimited lives ---------------------------------------------------------------------------

bool LayerLives::hasUnlimitedLives() { return getGameSeconds() < getUnlimitedLivesEndTime(); }

int LayerLives::getUnlimitedLivesEndTime() { return getStoredInt(kKeyUnlimitedEnd, 0); }

int LayerLives::getUnlimitedLivesSecondsLeft() {
    const int now = getGameSeconds();
    const int end = getUnlimitedLivesEndTime();
    return now < end ? end - now : 0;
}

void LayerLives::addUnlimitedLivesTime(int seconds) {
    const int now = getGameSeconds();
    const int end = getUnlimitedLivesEndTime();
    // With now at 1000 and an end of 1600, adding 900 gives 2500; with an end already past it
    // gives 1900.
    setStoredInt(kKeyUnlimitedEnd, (now < end ? end : now) + seconds);
    setLives(kMaxLives);
}

// --- the popup ---------------------------------------------------------------------------------

LayerLives* LayerLives::create() { return eng::createAndInit<LayerLives>(); }

bool LayerLives::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityMessage)) return false;
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* ok = textChild(bindPanelButton(kEntryAction))) setLocalizedText(ok, kTextOk);
    bindPanelButton(kEntryClose);

    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);
    return true;
}

void LayerLives::refresh() {
    eng::Node* info = getPanelChild(kEntryInfo);
    eng::Node* time = childByEntry(info, kEntryTime);
    eng::Node* nextLife = getPanelChild(kEntryNextLife);
    eng::Node* status = getPanelChild(kEntryStatus);
    eng::Node* number = getPanelChild(kEntryLivesNumber);
    eng::Node* perk = getPanelChild(kEntryPerk);

    if (nextLife) setLocalizedText(nextLife, kTextNextLife);
    // This branch returns before updateLifeRefill, so a running refill clock waits, and the first
    // refresh after unlimited lives end credits the whole elapsed time.
    if (hasUnlimitedLives()) {
        if (status) setLocalizedText(status, kTextStatusUnlimited, 2);
        showNode(status, true);
        // An 8 on its side reads as the infinity sign.
        if (number) {
            setLocalizedText(number, std::string("8"));
            number->setRotation(90);
        }
        showNode(nextLife, false);
        showNode(time, false);
        showNode(perk, false);
        return;
    }

    // Set again on each refresh because the unlimited branch writes another text into the same
    // label.
    if (status) setLocalizedText(status, kTextStatusFull, 2);
    const int left = updateLifeRefill();
    // On -1 the old time text stays: there is no remaining time to show.
    if (left >= 0 && time) setLocalizedText(time, formatDuration(left));
    // Read after updateLifeRefill, so a life credited just now is already in the number.
    const int lives = getLives();
    if (number) {
        setLocalizedText(number, std::to_string(lives));
        // Undoes the quarter turn left by the unlimited display.
        number->setRotation(0);
    }
    const bool full = lives == kMaxLives;
    showNode(nextLife, !full);
    showNode(time, !full);
    showNode(status, full);
    showNode(perk, Inventory::getCount(kItemRefillPerk) > 0);
}

void LayerLives::onButton(int) { close(); }

}  // namespace qb
