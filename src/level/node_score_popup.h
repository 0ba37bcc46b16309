#pragma once

#include "eng/scene/node.h"

namespace qb {

class BubbleBoardLayer;

// The board's floating score numbers of combos and bonuses. For now an empty node that knows its board.
class NodeScorePopup : public eng::Node {
  public:
    static NodeScorePopup* create();
    void setBoard(BubbleBoardLayer* board) { board_ = board; }
    BubbleBoardLayer* getBoard() const { return board_; }

  private:
    BubbleBoardLayer* board_ = nullptr;
};

}  // namespace qb
