// The board's parts and the board's side of their hooks.
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/specials/ticket_part.h"

namespace qb {

// Builds the list of parts and ties it to the board. The push order here carries over to
// partList_, which the hook loops walk; parts_ owns the objects, and typed pointers let the board
// call one family directly. The other methods are mainly the board's side of BoardView: guarded
// cell access, target draws and the way a part ends a turn that it held.
std::vector<std::unique_ptr<BoardPart>> makeBoardParts() {
    std::vector<std::unique_ptr<BoardPart>> parts;
    parts.push_back(std::make_unique<RescuePart>());
    parts.push_back(std::make_unique<ElvesPart>());
    parts.push_back(std::make_unique<TicketPart>());
    parts.push_back(std::make_unique<BoardEffects>());
    parts.push_back(std::make_unique<BoosterPart>());
    parts.push_back(std::make_unique<CoverPart>());
    parts.push_back(std::make_unique<ChainPart>());
    parts.push_back(std::make_unique<DicePart>());
    parts.push_back(std::make_unique<CounterPart>());
    // The gears turn before the toggles of their levels change.
    parts.push_back(std::make_unique<GearPart>());
    parts.push_back(std::make_unique<TogglePart>());
    // The leaves spread before the cannons fire.
    parts.push_back(std::make_unique<LeafPart>());
    parts.push_back(std::make_unique<CannonPart>());
    return parts;
}

// Runs once per board: partList_ is appended to without being cleared, and its entries point at
// objects that parts_ owns. TicketPart gets no typed pointer here and is driven through the hooks.
void BoardLayerImpl::makeParts() {
    parts_ = makeBoardParts();
    for (auto& part : parts_) {
        partList_.push_back(part.get());
        if (auto* p = dynamic_cast<RescuePart*>(part.get())) rescue_ = p;
        if (auto* p = dynamic_cast<ElvesPart*>(part.get())) elves_ = p;
        if (auto* p = dynamic_cast<BoardEffects*>(part.get())) effects_ = p;
        if (auto* p = dynamic_cast<BoosterPart*>(part.get())) boosters_ = p;
        if (auto* p = dynamic_cast<CoverPart*>(part.get())) covers_ = p;
        if (auto* p = dynamic_cast<ChainPart*>(part.get())) chains_ = p;
        if (auto* p = dynamic_cast<DicePart*>(part.get())) dice_ = p;
        if (auto* p = dynamic_cast<CounterPart*>(part.get())) counters_ = p;
        if (auto* p = dynamic_cast<TogglePart*>(part.get())) toggles_ = p;
        if (auto* p = dynamic_cast<GearPart*>(part.get())) gears_ = p;
        if (auto* p = dynamic_cast<LeafPart*>(part.get())) leaves_ = p;
        if (auto* p = dynamic_cast<CannonPart*>(part.get())) cannons_ = p;
    }
    // A trapped mascot rides along with its ring cell.
    gears_->onRingMoved = [this](const std::vector<std::pair<GridCell, GridCell>>& moves, float delay,
                                 float duration) { rescue_->moveTargets(moves, delay, duration); };
}

bool BoardLayerImpl::hasElves() const { return elves_->hasElves(); }

void BoardLayerImpl::onBubblePopEffects(Bubble* bubble, float delay) {
    if (!bubble) return;
    for (BoardPart* part : partList_) part->onPopped(bubble, delay);
}

void BoardLayerImpl::clearCell(int row, int column) {
    if (row >= 0 && row < kRows && column >= 0 && column < kColumns) grid_[row][column] = nullptr;
}

void BoardLayerImpl::placeBubble(int row, int column, Bubble* bubble) {
    // An occupied cell keeps its bubble and the new one is silently refused, so a caller that
    // cannot be sure the cell is free must check it first.
    if (!bubble || row < 0 || row >= kRows || column < 0 || column >= kColumns || grid_[row][column]) return;
    grid_[row][column] = bubble;
}

bool BoardLayerImpl::isLeafCovered(int row, int column) const {
    // The range test comes first so that the grid is not read outside its bounds. A cover may come
    // from the level's overlay plane or from a stage that the leaf part keeps; either one counts.
    return row >= 0 && row < kRows && column >= 0 && column < kColumns &&
           (leafCoverGrid_[row][column] != 0 || leaves_->coverStageAt(row, column) != 0);
}

std::vector<eng::RefPtr<BoardCellRef>> BoardLayerImpl::drawCandidateCells(int count) {
    return drawTargets(candidateCells_, count);
}

void BoardLayerImpl::settleAfterStrikes(float delay) {
    disableBoardTouch();
    // The strikes came after this turn's chain: the chain runs once more for what they did.
    endTurnGuard_ = false;
    dropDone_ = false;
    groupCleared_ = false;
    outOfShots_ = false;
    // Must come last, so that the chain finds the flags above already cleared.
    endTurn(delay);
}

void BoardLayerImpl::reportLevelWon() {
    if (levelWinShown_) return;
    // Set before the listener is looked at, so the first call uses up the one report even when no
    // listener is there, unlike notifyShowGuideOnce.
    levelWinShown_ = true;
    notifyLevelWon();
}

}  // namespace qb
