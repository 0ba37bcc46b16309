#include "events/boards/layer_tournament.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/event_window.h"
#include "home/layer_inbox.h"

namespace qb {

namespace {
eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

int storedEnd() { return getStoredTime("tournament_endtime"); }

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "*" : "") + parts[i];
    return text;
}

// The opponent of a ranking row: rows above the player's are opponents 0.., rows below it the next.
int opponentOfRow(int row, int playerIndex) {
    const int r = std::clamp(row, 0, LayerTournament::kOpponents - 1);
    return r < playerIndex ? r : std::min(r - 1, LayerTournament::kOpponents - 1);
}
}  // namespace

std::vector<int> LayerTournament::vectorStars;
std::vector<std::string> LayerTournament::names;

// --- the race -----------------------------------------------------------------------------------

int LayerTournament::getTimeLeft() { return eventTimeLeft("tournament_endtime", kWindowSeconds); }

int LayerTournament::getUserStars() { return std::max(0, getStoredInt("tournament_user_star", 0)); }

void LayerTournament::addUserStars(int stars) {
    if (getTimeLeft() >= 1) setStoredInt("tournament_user_star", getUserStars() + stars);
}

int LayerTournament::getRaceIndex() { return getStoredInt("tournament_idx", 0); }

bool LayerTournament::canAutoShow() {
    return currentLevel() >= kMinLevel && getTimeLeft() > 0 && getStoredInt("tournament_showed", 0) == 0;
}

// From level 31 on, when no race was ever stored, the last one ended at least 172,800 s ago, or its
// end lies more than 172,800 s ahead (a clock set back). Only then does the finished race's prize go.
bool LayerTournament::checkStart() {
    if (currentLevel() < kMinLevel) return false;
    const int end = storedEnd();
    const int now = getGameSeconds();
    if (end != 0 && now - end < kWindowSeconds && end - now <= kWindowSeconds) return false;
    sendPrize();
    return true;
}

void LayerTournament::reset() {
    sendPrize();
    setStoredInt("tournament_showed", 0);
    setStoredInt("tournament_idx", getRaceIndex() + 1);
    setStoredInt("tournament_user_star", 0);
    makeOpponentNames();
    makeOpponentStars();
    // The race ends at the local midnight two days after the start of today.
    const int sinceMidnight = getHour() * 3600 + getMinute() * 60 + getSec();
    store()->setDoubleForKey("tournament_endtime",
                             static_cast<double>(getGameSeconds() - sinceMidnight + kWindowSeconds));
}

// --- the opponents ------------------------------------------------------------------------------

std::string LayerTournament::makeName() {
    std::string name;
    for (int i = 0; i < kNameLength; ++i) {
        const int v = static_cast<int>(lrand48() % 64);
        if (v < 26) {
            name += static_cast<char>('a' + v);
        } else if (v < 52) {
            name += static_cast<char>('A' + v - 26);
        } else if (v < 62) {
            name += static_cast<char>('0' + v - 52);
        } else {
            name += v == 62 ? '_' : '#';
        }
    }
    return name;
}

void LayerTournament::makeOpponentNames() {
    names.clear();
    for (int i = 0; i < kOpponents; ++i) names.push_back(makeName());
    store()->setStringForKey("tournament_names", joined(names));
}

void LayerTournament::loadOpponentNames() {
    const std::string text = store()->getStringForKey("tournament_names", "");
    names = splitString(text, "*", true);
    // Names are drawn from letters, digits, '_' and '#' only, so a stored one with anything else (or
    // longer than drawn) is damage that the ranking would show.
    const bool damaged = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.size() > static_cast<size_t>(kNameLength) ||
               name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#") !=
                   std::string::npos;
    });
    // A short or damaged list would leave rows without a name: the whole list is made anew.
    if (damaged || names.size() < static_cast<size_t>(kOpponents)) {
        if (!text.empty()) reportDamagedValue("tournament_names");
        makeOpponentNames();
    } else {
        names.resize(kOpponents);
    }
}

void LayerTournament::makeOpponentStars() {
    vectorStars.clear();
    for (int i = 0; i < kOpponents; ++i) {
        vectorStars.push_back(static_cast<int>(endStars[i] * ((lrand48() % 20) / 100.0 + 0.9)));
    }
    std::sort(vectorStars.begin(), vectorStars.end(), std::greater<>());
    std::vector<std::string> parts;
    for (int v : vectorStars) parts.push_back(std::to_string(v));
    store()->setStringForKey("tournament_end_stars", joined(parts));
}

double LayerTournament::elapsedFactor() {
    const int left = getTimeLeft();
    const int elapsed = left < 0 ? kWindowSeconds : kWindowSeconds - left;
    return static_cast<double>(elapsed) / kWindowSeconds;
}

void LayerTournament::loadOpponentStars(bool atEnd) {
    std::vector<int> finals;
    const std::string text = store()->getStringForKey("tournament_end_stars", "");
    for (const std::string& part : splitString(text, "*", true)) {
        finals.push_back(std::max(0, std::atoi(part.c_str())));
    }
    if (!text.empty() && (finals.size() < static_cast<size_t>(kOpponents) || !isStoredNumberList(text)))
        reportDamagedValue("tournament_end_stars");
    if (finals.size() < static_cast<size_t>(kOpponents)) {
        // A short list would be read past its end by the ranking: the finals are drawn anew.
        makeOpponentStars();
        finals = vectorStars;
    }
    finals.resize(kOpponents);
    std::sort(finals.begin(), finals.end(), std::greater<>());
    const double factor = atEnd ? 1.0 : elapsedFactor();
    vectorStars.clear();
    for (int v : finals) vectorStars.push_back(static_cast<int>(v * factor));
}

// --- the ranking --------------------------------------------------------------------------------

int LayerTournament::getPlayerRank() {
    if (vectorStars.size() < static_cast<size_t>(kOpponents)) loadOpponentStars(false);
    const int stars = getUserStars();
    if (stars < 1) return kOpponents;
    for (int i = 0; i < kOpponents; ++i) {
        if (stars >= vectorStars[i]) return i;
    }
    return kOpponents;
}

int LayerTournament::getRowStars(int row) {
    const int index = getPlayerRank();
    if (row == index) return getUserStars();
    return vectorStars[opponentOfRow(row, index)];
}

std::string LayerTournament::getName(int row) {
    const int index = getPlayerRank();
    if (row == index) return getStringById(kTextPlayer);
    if (names.size() < static_cast<size_t>(kOpponents)) loadOpponentNames();
    return names[opponentOfRow(row, index)];
}

int LayerTournament::getPrize(int index) {
    if (index < 0 || index >= kPrizePlaces) return 0;
    const int coins = rewardCoins[index];
    return getRaceIndex() % 2 == 1 ? coins / 3 : coins;
}

void LayerTournament::sendPrize() {
    if (getUserStars() < 1) return;
    // The prize goes by the race's final scores, whatever part of them was last shown.
    loadOpponentStars(true);
    const int index = getPlayerRank();
    // The mail is written before the stars are spent, and a race's mail (its end time) goes once: an
    // app killed between the two writes sends the prize on the next start, and only one.
    const int end = storedEnd();
    if (index < kPrizePlaces && !LayerInbox::hasMail(index + 1, end))
        LayerInbox::addMail(index + 1, getPrize(index), end);
    setStoredInt("tournament_user_star", 0);
}

}  // namespace qb
