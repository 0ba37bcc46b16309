#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qb {

// The rules of one magic pair board: the cards dealt face down, two turned at a time, a pair of
// equal pictures leaving the board, the moves and the booster. The card board plays them out with
// its animations and asks these rules at each step, so that what a tap or a timer does is decided
// in one place.
class MagicPairBoardRules {
  public:
    static constexpr int kPictures = 15;
    static constexpr int kNoCard = -1;

    struct Card {
        int kind = 0;
        bool faceUp = false;
        bool onBoard = true;
    };

    enum class Tap { Ignored, First, Second };
    enum class Check { None, Mismatch, Match };

    // Moves of a level: 5, 7, 8, 8, 10, 10, 12, 12 for levels 1..8 and 5 for any other.
    static int movesOf(int level);
    // The pictures of n cards in card order, pairs of kinds 0..n/2-1 drawn at random from the pool
    // left. A layout must hold whole pairs of the 15 pictures: an odd count, none or more than 30
    // fail with a message naming the count.
    static std::vector<int> dealKinds(int cards, const std::function<long()>& draw);
    // Empty when the count can be dealt, else why not.
    static std::string checkCardCount(int cards);

    MagicPairBoardRules(std::vector<int> kinds, int moves);

    const std::vector<Card>& cards() const { return cards_; }
    int moves() const { return moves_; }
    int first() const { return first_; }
    int second() const { return second_; }
    bool busy() const { return busy_; }
    int cardsLeft() const;
    bool won() const { return cardsLeft() == 0; }

    // A tapped card: the first turns up; a second, different card turns up and blocks the board
    // until its pair check.
    Tap tap(int card);
    // The pair check of the two cards up; a pair the player turned costs a move, matched or not. A
    // match takes both cards off the board.
    Check checkPair(bool costsMove);
    // The end of a mismatch's turn-back: the selection clears and the board opens again if moves
    // are left.
    void endMismatch();
    // A matched card's item is gone. True for the one removal of the pair that runs the end of the
    // match (the board opens again, or the level is won), so that it runs once per pair.
    bool matchedCardRemoved(int card);
    // Out of moves with cards left: the board stays blocked until moves are bought or it is left.
    bool outOfMoves() const { return moves_ < 1 && !won(); }
    // The refresh after each step: out of moves blocks the board.
    void refresh();
    void addMoves(int n);

    // The booster works only on an idle board with at least two cards left, never while a pair is
    // turned and waits for its check.
    bool canUseBooster() const;
    // Starts the booster: every face-up card turns back and the board blocks. Returns whether a card
    // was turned back (the pick then waits for its turn-back).
    bool startBooster();
    // Picks a pair for the booster: sweeps the cards in order, taking a face-down card when
    // draw() mod 100 <= 29, until a first card and a second of its kind are up.
    void pickBoosterPair(const std::function<long()>& draw);

  private:
    std::vector<Card> cards_;
    std::vector<int> pairOf_;
    std::vector<int> pairRemovalsLeft_;
    int moves_ = 0;
    int first_ = kNoCard;
    int second_ = kNoCard;
    bool busy_ = false;
};

}  // namespace qb
