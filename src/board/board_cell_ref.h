#pragma once

#include "eng/base/ref.h"

namespace qb {

// A cell of the board (column, row) that lists of cells can share and keep alive.
class BoardCellRef : public eng::Ref {
  public:
    static BoardCellRef* create(int column = 0, int row = 0);

    int column = 0;
    int row = 0;

  protected:
    BoardCellRef() = default;
    friend class eng::Factory;
};

}  // namespace qb
