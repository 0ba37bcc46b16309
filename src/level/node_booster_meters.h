#pragma once

#include "eng/scene/node.h"

namespace qb {

class BubbleBoardLayer;

// The board's four colour meters. For now an empty node that knows its board.
class NodeBoosterMeters : public eng::Node {
  public:
    static NodeBoosterMeters* create();
    void setBoard(BubbleBoardLayer* board) { board_ = board; }
    BubbleBoardLayer* getBoard() const { return board_; }

  private:
    BubbleBoardLayer* board_ = nullptr;
};

}  // namespace qb
