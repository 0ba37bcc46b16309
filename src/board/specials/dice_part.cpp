/*
 * Keeps the shot's list of cells to match again: startShot empties it around the landing, and
 * queue fills the first free entry.
 */
#include "board/specials/dice_part.h"

namespace qb {

void DicePart::startShot(GridCell landing, bool takeShotColour) {
    thrown = false;
    takesShotColour = takeShotColour;
    rematch.fill({-1, -1});
    rematch[0] = landing;
}

bool DicePart::queue(int row, int column) {
    for (GridCell& cell : rematch) {
        if (cell.row != -1 || cell.column != -1) continue;
        cell = {row, column};
        return true;
    }
    return false;
}

}  // namespace qb
