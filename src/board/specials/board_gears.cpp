// Gears. Set-up marks a gear level here; the gear part builds the groups and rings from the cells.
#include "board/board_layer_impl.h"
#include "board/bubble.h"

namespace qb {

void BoardLayerImpl::buildGearsFromLevel(int /*levelIndex*/) {
    const int rows = rowCount();
    for (int row = 0; row < rows && !hasGears_; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (grid_[row][column] && isGearKind(grid_[row][column]->getType())) hasGears_ = true;
        }
    }
}

}  // namespace qb
