#pragma once

#include "eng/scene/node.h"

namespace qb {

class LayerMagicPairBoard;

// One card of the magic pair board: a back and a face with the card's picture; a tap reports to
// the board, which decides what the card does.
class ItemMagicPairCard : public eng::Node {
  public:
    static constexpr float kDealSeconds = 0.4f;
    static constexpr float kTurnSeconds = 0.12f;
    static constexpr float kFlyAfter = 0.633f;
    static constexpr float kFlySeconds = 0.8f;

    static ItemMagicPairCard* create(int index, int kind, LayerMagicPairBoard* board);
    int index() const { return index_; }
    int kind() const { return kind_; }
    bool isFaceUp() const { return faceUp_; }
    // From the middle of the board to the card's place, face down.
    void dealDown(eng::Vec2 from);
    void flipUp();
    void flipDown();
    // Off the board to one side (-1 left, +1 right), turning and fading.
    void flyAway(int direction);
    void onTouch();

  protected:
    friend class eng::Factory;
    ItemMagicPairCard() = default;
    bool initCard(int index, int kind, LayerMagicPairBoard* board);

  private:
    void turnTo(bool faceUp);

    int index_ = 0;
    int kind_ = 0;
    bool faceUp_ = false;
    LayerMagicPairBoard* board_ = nullptr;
    eng::Node* back_ = nullptr;
    eng::Node* face_ = nullptr;
};

}  // namespace qb
