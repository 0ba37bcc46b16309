/*
 * Makes autoreleased references to a grid cell; a holder must retain one to keep it.
 */
#include "board/board_cell_ref.h"

namespace qb {

BoardCellRef* BoardCellRef::create(int column, int row) {
    auto* cell = new BoardCellRef();
    cell->column = column;
    cell->row = row;
    cell->autorelease();
    return cell;
}

}  // namespace qb
