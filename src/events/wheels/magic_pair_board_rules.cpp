/*
 * Keeps the state of one board as a sequence of steps that the caller must drive. Two taps select
 * a pair and set busy_, and checkPair() then compares the cards. After a mismatch endMismatch()
 * ends the turn; after a match matchedCardRemoved() is called for each of the two cards. The
 * booster enters the same path through startBooster() and pickBoosterPair(), which select the pair
 * in place of the taps. busy_ refuses taps throughout, and refresh() keeps it set once the moves
 * run out with cards left.
 */
#include "events/wheels/magic_pair_board_rules.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qb {

namespace {

constexpr std::array<int, 8> kMoves = {5, 7, 8, 8, 10, 10, 12, 12};
constexpr int kMovesOutside = 5;
constexpr int kBoosterTakePercent = 29;

}  // namespace

int MagicPairBoardRules::movesOf(int level) {
    if (level < 1 || level > static_cast<int>(kMoves.size())) return kMovesOutside;
    return kMoves[static_cast<size_t>(level - 1)];
}

std::string MagicPairBoardRules::checkCardCount(int cards) {
    if (cards <= 0) return "a card layout holds no card";
    if (cards % 2 != 0) return "a card layout holds " + std::to_string(cards) + " cards, not whole pairs";
    if (cards > 2 * kPictures)
        return "a card layout holds " + std::to_string(cards) + " cards, more than " +
               std::to_string(2 * kPictures);
    return {};
}

std::vector<int> MagicPairBoardRules::dealKinds(int cards, const std::function<long()>& draw) {
    if (const std::string why = checkCardCount(cards); !why.empty()) throw std::invalid_argument(why);
    std::vector<int> pool;
    for (int k = 0; k < cards / 2; ++k) pool.insert(pool.end(), {k, k});
    std::vector<int> kinds;
    kinds.reserve(static_cast<size_t>(cards));
    for (int i = 0; i < cards; ++i) {
        const long r = draw();
        const long n = static_cast<long>(pool.size());
        // The double modulo keeps the index in range for a negative draw: with n = 4, -1 gives 3.
        // With the pool {0, 0, 1, 1} a draw of 6 gives index 2, so kind 1, and one copy of it
        // leaves the pool.
        const int kind = pool[static_cast<size_t>(((r % n) + n) % n)];
        pool.erase(std::find(pool.begin(), pool.end(), kind));
        kinds.push_back(kind);
    }
    return kinds;
}

MagicPairBoardRules::MagicPairBoardRules(std::vector<int> kinds, int moves) : moves_(moves) {
    for (int k : kinds) cards_.push_back(Card{k});
    pairOf_.assign(cards_.size(), -1);
    refresh();
}

int MagicPairBoardRules::cardsLeft() const {
    return static_cast<int>(
        std::count_if(cards_.begin(), cards_.end(), [](const Card& c) { return c.onBoard; }));
}

MagicPairBoardRules::Tap MagicPairBoardRules::tap(int card) {
    if (busy_ || card < 0 || card >= static_cast<int>(cards_.size()) ||
        !cards_[static_cast<size_t>(card)].onBoard)
        return Tap::Ignored;
    if (first_ == kNoCard) {
        first_ = card;
        cards_[static_cast<size_t>(card)].faceUp = true;
        return Tap::First;
    }
    // addMoves() can clear busy_ while a pair is still selected, so a third card is refused here
    // as well.
    if (card == first_ || second_ != kNoCard) return Tap::Ignored;
    second_ = card;
    cards_[static_cast<size_t>(card)].faceUp = true;
    busy_ = true;
    return Tap::Second;
}

MagicPairBoardRules::Check MagicPairBoardRules::checkPair(bool costsMove) {
    if (first_ == kNoCard || second_ == kNoCard) return Check::None;
    if (costsMove) moves_ -= 1;
    Card& a = cards_[static_cast<size_t>(first_)];
    Card& b = cards_[static_cast<size_t>(second_)];
    // Both cards count as face down from here on. A mismatch keeps first_ and second_ until
    // endMismatch(), but a match clears them below, so a caller needing a match's indices must
    // read them before this call.
    a.faceUp = b.faceUp = false;
    if (a.kind != b.kind) return Check::Mismatch;
    a.onBoard = b.onBoard = false;
    const int pair = static_cast<int>(pairRemovalsLeft_.size());
    pairRemovalsLeft_.push_back(2);
    pairOf_[static_cast<size_t>(first_)] = pairOf_[static_cast<size_t>(second_)] = pair;
    // The pair is already off the board here, so a last pair matched with the last move counts as
    // won, not as out of moves.
    refresh();
    first_ = second_ = kNoCard;
    return Check::Match;
}

void MagicPairBoardRules::endMismatch() {
    refresh();
    first_ = second_ = kNoCard;
    if (moves_ > 0) busy_ = false;
}

bool MagicPairBoardRules::matchedCardRemoved(int card) {
    if (card < 0 || card >= static_cast<int>(pairOf_.size())) return false;
    const int pair = pairOf_[static_cast<size_t>(card)];
    if (pair < 0) return false;
    // Forgetting the card makes a repeated call for it return false. The pair's counter goes 2, 1,
    // 0, and only the second card's removal gets past the next check.
    pairOf_[static_cast<size_t>(card)] = -1;
    if (--pairRemovalsLeft_[static_cast<size_t>(pair)] != 0) return false;
    if (moves_ > 0) busy_ = false;
    return true;
}

void MagicPairBoardRules::refresh() {
    if (moves_ >= 1) return;
    moves_ = 0;
    if (!won()) busy_ = true;
}

void MagicPairBoardRules::addMoves(int n) {
    // The board is opened first; refresh() blocks it again if the total is still below one.
    moves_ += n;
    busy_ = false;
    refresh();
}

bool MagicPairBoardRules::canUseBooster() const { return !busy_ && second_ == kNoCard && cardsLeft() >= 2; }

bool MagicPairBoardRules::startBooster() {
    bool turned = false;
    for (Card& c : cards_) {
        if (c.onBoard && c.faceUp) {
            c.faceUp = false;
            turned = true;
        }
    }
    first_ = second_ = kNoCard;
    busy_ = true;
    return turned;
}

void MagicPairBoardRules::pickBoosterPair(const std::function<long()>& draw) {
    if (cardsLeft() < 2) return;
    while (second_ == kNoCard) {
        for (size_t i = 0; i < cards_.size() && second_ == kNoCard; ++i) {
            Card& c = cards_[i];
            if (!c.onBoard || c.faceUp) continue;
            // Kinds are dealt in twos and leave together, so a first card has its partner on the
            // board. That partner must be face down, which startBooster() sees to. If it lies
            // earlier in the order, the next sweep finds it. The loop ends only if draw() now and
            // then gives a value that passes the test below.
            if (first_ != kNoCard && c.kind != cards_[static_cast<size_t>(first_)].kind) continue;
            if (draw() % 100 > kBoosterTakePercent) continue;
            c.faceUp = true;
            (first_ == kNoCard ? first_ : second_) = static_cast<int>(i);
        }
    }
}

}  // namespace qb
