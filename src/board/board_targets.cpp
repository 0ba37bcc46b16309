// Random targets of set-up, drawn from the candidate cells: the start-bomb cells of the pre-level
// booster here, the elves and the event tickets in their parts.
#include <algorithm>
#include <cstdlib>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "core/localisation.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

constexpr int kStartBombCount = 3;
constexpr int kLowRows = 11;

}  // namespace

// Draws up to count cells at random from the pool. Every drawn cell leaves the pool, whether it still
// holds a bubble or not, so the draw ends when the pool runs dry however many were asked for.
std::vector<eng::RefPtr<BoardCellRef>> BoardLayerImpl::drawTargets(
    std::vector<eng::RefPtr<BoardCellRef>>& pool, int count) {
    std::vector<eng::RefPtr<BoardCellRef>> drawn;
    while (static_cast<int>(drawn.size()) < count && !pool.empty()) {
        const auto index = static_cast<size_t>(lrand48() % static_cast<long>(pool.size()));
        eng::RefPtr<BoardCellRef> cell = pool[index];
        pool.erase(pool.begin() + static_cast<long>(index));
        if (bubbleAt(cell->row, cell->column)) drawn.push_back(cell);
    }
    return drawn;
}

void BoardLayerImpl::chooseStartBombCells() {
    // Prefer the lowest rows when they alone have enough candidates.
    const int wanted = std::min<int>(kStartBombCount, static_cast<int>(candidateCells_.size()));
    std::vector<eng::RefPtr<BoardCellRef>> low;
    for (const auto& cell : candidateCells_) {
        if (cell->row > rowCount() - kLowRows) low.push_back(cell);
    }
    const bool lowOnly = wanted > 0 && static_cast<int>(low.size()) >= wanted;
    std::vector<eng::RefPtr<BoardCellRef>>& pool = lowOnly ? low : candidateCells_;
    startBombCells_ = drawTargets(pool, wanted);
    startBombCellsMade_ = true;
    if (lowOnly) {
        // The cells drawn from the low rows leave the candidates too.
        for (const auto& used : startBombCells_) {
            candidateCells_.erase(std::remove(candidateCells_.begin(), candidateCells_.end(), used),
                                  candidateCells_.end());
        }
    }
}

}  // namespace qb
