#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "eng/scene/scene.h"
#include "events/wheels/magic_pair_board_rules.h"

namespace eng {
class Label;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

class ItemMagicPairCard;

// The card board of one magic pair level: the cards are dealt face down, two taps turn a pair, a
// pair of equal pictures flies off and the level is won when no card is left. The moves, the
// booster and the out-of-moves choice follow MagicPairBoardRules. Winning or leaving brings the
// event's map back.
class LayerMagicPairBoard : public eng::Layer {
  public:
    // The child name the layer is added under: the name table's entry 1817.
    static constexpr int kNameEntry = 1817;
    static constexpr const char* kName = "LayerMagicPairBoard";
    static constexpr int kMovePrice = 5000;
    static constexpr int kBoosterPrice = 3000;
    static constexpr int kExtraMoves = 3;
    static constexpr float kCheckAfter = 0.65f;
    static constexpr float kTurnBackSeconds = 0.75f;
    static constexpr float kRemoveAfter = 1.433f;

    // The board of the current level; `draw` gives the random numbers (lrand48 unless told).
    static LayerMagicPairBoard* create(std::function<long()> draw = {});
    bool init(std::function<long()> draw);

    // Card places of a level in design points, centred on the board.
    static std::vector<eng::Vec2> cardLayout(int level);

    void onCardTapped(ItemMagicPairCard* card);
    void checkPair(bool costsMove);
    void useBooster();
    void refresh();
    void onButton(int tag);

    static int getInitialMoves();
    static int getBoosterCount();

    const MagicPairBoardRules& rules() const { return *rules_; }
    const std::vector<ItemMagicPairCard*>& cardItems() const { return cards_; }

  protected:
    friend class eng::Factory;
    LayerMagicPairBoard() = default;

  private:
    void buildControls();
    void onMatched(ItemMagicPairCard* a, ItemMagicPairCard* b);
    void onMatchedCardGone(ItemMagicPairCard* card);
    void win();
    void leave();
    void showOutOfMoves(bool shown);
    void openShop();

    std::function<long()> draw_;
    std::unique_ptr<MagicPairBoardRules> rules_;
    std::vector<ItemMagicPairCard*> cards_;
    eng::Node* table_ = nullptr;
    eng::Label* movesText_ = nullptr;
    eng::Label* coinsText_ = nullptr;
    eng::ui::Button* booster_ = nullptr;
    eng::Node* boosterBadge_ = nullptr;
    eng::Label* boosterCount_ = nullptr;
    eng::Node* boosterPrice_ = nullptr;
    eng::ui::Button* giveUp_ = nullptr;
    eng::ui::Button* moreMoves_ = nullptr;
    eng::Node* banner_ = nullptr;
    eng::Node* shade_ = nullptr;
    bool outOfMovesShown_ = false;
    bool ended_ = false;
};

}  // namespace qb
