#pragma once

#include "eng/base/geometry.h"
#include "eng/scene/scene.h"

namespace eng {
class Label;
}  // namespace eng

namespace qb {

class BubbleBoardLayer;

// The level's HUD. For now: the shooter places the board reads at set-up and a moves-left number.
class LayerGameUI : public eng::Layer {
  public:
    static LayerGameUI* create();
    bool init() override;

    // World positions of the shooter bubble, the next bubble and the third place, written at init.
    static eng::Vec2 bottomBubblePoses[3];

    void showMovesLeft(int moves);
    // Called once by the board when its shooter is shown.
    void attachShooterBar(BubbleBoardLayer* board);
    BubbleBoardLayer* getBoard() const { return board_; }
    eng::Label* getMovesLabel() const { return movesLabel_; }

  private:
    BubbleBoardLayer* board_ = nullptr;
    eng::Label* movesLabel_ = nullptr;
};

}  // namespace qb
