// Dropping what no longer hangs from the ceiling. The turn chain raises a request; the board's 0.01 s
// watcher runs the check once per shot, and every bubble not reached from the ceiling (or held by a
// cloud or a balloon touching others) falls, scores on the way and pops where it lands.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/quest_hook.h"
#include "eng/action/actions.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {
constexpr float kDropScoreDelay = 0.4f;
constexpr float kFloorY = 280;

// The colour meter a plain colour 1..4 charges (red, blue, green, yellow), -1 for any other kind.
int meterOfColour(BubbleType kind) {
    constexpr int kMeters[4] = {1, 0, 3, 2};  // colours 1, 2, 3, 4
    return kind >= 1 && kind <= 4 ? kMeters[kind - 1] : -1;
}

// The cells of the runs of `taken` (a row's bits) that hold a cell of `seeds`: the seeds spread to
// both sides, doubling the reach each step, as long as the cells they cross are taken.
unsigned alongRuns(unsigned seeds, unsigned taken) {
    unsigned up = seeds, down = seeds, upThrough = taken, downThrough = taken;
    for (int step = 1; step < 16; step *= 2) {
        up |= upThrough & (up << step);
        upThrough &= upThrough << step;
        down |= downThrough & (down >> step);
        downThrough &= downThrough >> step;
    }
    return (up | down) & 0xffffu;
}
}  // namespace

bool BoardLayerImpl::chargesMeter(BubbleType kind) const {
    const int meter = meterOfColour(kind);
    return meter >= 0 && meterFills_[static_cast<size_t>(meter)] > 0;
}

void BoardLayerImpl::watchBoard(float /*dt*/) {
    if (dropRequested_) checkFalling();
    ++watcherTicks_;
}

// Flood fill of the held mark from a cell over every bubble it reaches. The marks live in row masks
// rather than on the bubbles, so a check over a full board touches no sprite it keeps.
void BoardLayerImpl::fillHeld(int row, int column) {
    if (!isInsideGrid(row, column) || !grid_.taken(row, column) || isHeld(row, column)) return;
    GridCell stack[kRows * kColumns];
    int top = 0;
    setHeld(row, column, true);
    stack[top++] = {row, column};
    while (top > 0) {
        const GridCell cell = stack[--top];
        for (const GridCell& n : neighbourCells(cell.row, cell.column, rowSignFlag(cell.row))) {
            if (!isInsideGrid(n.row, n.column) || !grid_.taken(n.row, n.column) || isHeld(n.row, n.column))
                continue;
            setHeld(n.row, n.column, true);
            stack[top++] = n;
        }
    }
}

// The ceiling's hold spread by sweeps instead of a flood: down the rows (each row from above, then
// along its runs of bubbles), then up the rows the same way from below, until an upward sweep adds
// nothing. A board hanging straight down settles in one round of two sweeps; the result is the same
// set a flood from the held cells would reach. A row is a bit mask (column c at bit c), so a sweep
// over a full board reads 300 bytes of masks. The held rows hold the seeds and come back with the
// spread.
void BoardLayerImpl::spreadHeld(int rows) {
    std::array<unsigned, kRows>& held = heldRows_;
    constexpr unsigned kAll = (1u << kColumns) - 1;
    auto sweepRow = [&](int r, int from) {
        const unsigned taken = grid_.rowMask(r);
        unsigned grown = held[r];
        if (grown == taken) return false;  // the whole row holds already
        if (from >= 0 && from < rows) {
            // Cell c touches cells c + shift and c + shift + 1 of the next row.
            const unsigned next = held[from];
            grown |= taken & (rowSignFlag(r) == 1 ? next | (next << 1) : next | (next >> 1)) & kAll;
        }
        // Only a held cell beside a taken one that is not held yet spreads along the row.
        if (((grown << 1) | (grown >> 1)) & taken & ~grown) grown = alongRuns(grown, taken);
        const bool changed = grown != held[r];
        held[r] = grown;
        return changed;
    };
    bool changed = true;
    while (changed) {
        for (int r = 0; r < rows; ++r) sweepRow(r, r - 1);
        // Every bubble held already (a board hanging straight down): no sweep can add one.
        bool allHeld = true;
        for (int r = 0; r < rows && allHeld; ++r) allHeld = held[r] == grid_.rowMask(r);
        if (allHeld) break;
        changed = false;
        for (int r = rows - 1; r >= 0; --r) changed = sweepRow(r, r + 1) || changed;
    }
}

void BoardLayerImpl::checkFalling() {
    dropRequested_ = false;
    if (dropDone_) return;
    dropDone_ = true;
    markHeldBubbles();
    dropFloatingBubbles();
}

void BoardLayerImpl::markHeldBubbles() {
    const int rows = rowCount();
    heldRows_.fill(0);
    if (!levelOver_) {
        bool gearOnRow1 = false;
        for (int c = 0; c < kColumns; ++c)
            gearOnRow1 = gearOnRow1 || (grid_[1][c] && isGearKind(grid_[1][c]->getType()));
        // The ceiling holds row 0, and row 1 too when a gear hangs there.
        if (rows > 0) heldRows_[0] = grid_.rowMask(0);
        if (rows > 1 && gearOnRow1) heldRows_[1] = grid_.rowMask(1);
        spreadHeld(rows);
        if (hasClouds() || hasLanterns()) {
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    Bubble* b = grid_[r][c];
                    if (!b || isHeld(r, c) || !hasOccupiedNeighbour(r, c)) continue;
                    if (b->getType() == kKindCloud ||
                        (b->getOverlayType() == kOverlayLantern && !balloonOnlyGroup(r, c))) {
                        fillHeld(r, c);
                    }
                }
            }
        }
    }
}

// Whether the touching group of a balloon holds nothing but balloons (then it floats away).
bool BoardLayerImpl::balloonOnlyGroup(int row, int column) const {
    std::vector<GridCell> stack{{row, column}};
    std::vector<std::uint8_t> seen(static_cast<size_t>(kRows * kColumns), 0);
    while (!stack.empty()) {
        const GridCell cell = stack.back();
        stack.pop_back();
        const Bubble* b = bubbleAt(cell.row, cell.column);
        if (!b) continue;
        auto& mark = seen[static_cast<size_t>(cell.row * kColumns + cell.column)];
        if (mark) continue;
        mark = 1;
        if (b->getOverlayType() != kOverlayLantern) return false;
        for (const GridCell& n : neighbourCells(cell.row, cell.column, b->getFlag() ? 1 : 0)) {
            if (bubbleAt(n.row, n.column)) stack.push_back(n);
        }
    }
    return true;
}

void BoardLayerImpl::dropFloatingBubbles() {
    if (shotConsumed_ && landingCell_.isValid()) setHeld(landingCell_.row, landingCell_.column, false);
    colourDropFlags_.fill(false);
    const int rows = rowCount();
    bool dropped = false;
    int topRow = -1, topColumn = -1, minColumn = kColumns, maxColumn = -1;
    for (int r = 0; r < rows; ++r) {
        // Most rows hold nothing that falls; their bubbles are not looked at.
        if ((grid_.rowMask(r) & ~heldRows_[r]) == 0) continue;
        for (int c = 0; c < kColumns; ++c) {
            if (!grid_.taken(r, c) || isHeld(r, c)) continue;
            Bubble* b = grid_[r][c];
            if (isGearKind(b->getType())) continue;
            b->setIsPass(false);
            dropped = true;
            if (topRow < 0 || r == topRow) {
                topRow = r;
                topColumn = c;
            }
            minColumn = std::min(minColumn, c);
            maxColumn = std::max(maxColumn, c);
            const BubbleType overlay = b->getOverlayType();
            if (overlay == kOverlayRescueTarget) {
                if (rescue_->rescueHolderAt(r, c)) rescue_->freeTarget(r, c, 0.1f);
                popBubble(b, 0.1f, false, true);
                grid_[r][c] = nullptr;
            } else if (b->getType() == kKindCloud) {
                scorePopped(r, c, 0);
                popBubble(b, 0, false, true);
                grid_[r][c] = nullptr;
            } else if (overlay == kOverlayToggleGhost || overlay == kOverlayToggleSolid) {
                b->stopAllActions();
                b->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::Hide::create(),
                                                   eng::RemoveSelf::create()));
                grid_[r][c] = nullptr;
            } else if (overlay == kOverlayLantern) {
                b->stopAllActions();
                const float d = 0.2f + 0.06f * std::hypot(static_cast<float>(r - landingCell_.row),
                                                          static_cast<float>(c - landingCell_.column));
                b->runAction(
                    eng::Sequence::create(eng::DelayTime::create(d),
                                          eng::Spawn::create(eng::MoveBy::create(0.3, eng::Vec2(0, 120)),
                                                             eng::FadeOut::create(0.3)),
                                          eng::Hide::create(), eng::RemoveSelf::create()));
                grid_[r][c] = nullptr;
            } else if (isCoveredBubble(b)) {
                // A covered bubble that hangs free does not fall: its cover breaks.
                markCoveredBubble(r, c);
                hitCoveredBubble();
            } else {
                // The first landing of each dropped colour gives its meter a fill step of its own.
                if (groupCleared_ && chargesMeter(b->getType())) colourDropFlags_[b->getType() - 1] = true;
                if (isPlainColour(b->getType()) && b->getType() == questColour()) effects_->countQuestDrop();
                runDropJump(b, r, c);
                grid_[r][c] = nullptr;
            }
        }
    }

    if (dropped) {
        ++consecutiveDrops_;
        const eng::Vec2 top = cellToPosition(topRow, topColumn);
        const int bonus = dropScorePool_ * (consecutiveDrops_ - 1);
        if (bonus > 0 && hudListener_) {
            const float wait = std::max(0.0f, 0.4f + (top.y - 510) / 600);
            const int middle = minColumn + (maxColumn - minColumn) / 2;
            hudListener_->bubbleLayerNotifyShowComboPanel(
                bonus, wait, eng::Vec2(cellToPosition(19, middle).x, 510), true, false, 0, false);
            hudListener_->bubbleLayerNotifyUpdateScore(bonus, levelOver_);
        }
        disableBoardTouch();
        // A drop low on the board needs no extra wait; a negative wait would mean "at once" anyway.
        turnEndExtraDelay_ = std::max(0.0f, (top.y - 420) / 700);
    } else {
        consecutiveDrops_ = 0;
        disableBoardTouch();
        turnEndExtraDelay_ = 0;
    }
    dropScorePool_ = 0;
}

void BoardLayerImpl::runDropJump(Bubble* bubble, int row, int column) {
    const eng::Vec2 from = bubble->getPosition();
    const long r1 = lrand48();
    const float side = (r1 & 1) ? 1.0f : -1.0f;
    const float w = static_cast<float>(lrand48() % 100);
    const eng::Vec2 target(from.x + side * (w + 30), kFloorY);
    scorePopped(row, column, kDropScoreDelay, true, target, false, true);
    const float height = static_cast<float>(lrand48() % 150 + 150);
    const float k = levelOver_ || bubble->getType() == 11 ? 0.0011f : 0.0015f;
    const float duration = k * std::sqrt((from.y + height - kFloorY) * (from.y + height - kFloorY) +
                                         (from.x - target.x) * (from.x - target.x));
    bubble->stopAllActions();  // a ripple that still moves it included
    bubble->setIsMove(true);
    bubble->runAction(
        eng::Sequence::create(eng::JumpTo::create(duration, target, height, 1),
                              eng::CallFunc::create([this, bubble] { onDroppedBubbleLanded(bubble); })));
}

void BoardLayerImpl::onDroppedBubbleLanded(Bubble* bubble) {
    const BubbleType kind = bubble->getType();
    if (kind == 11 || kind == 12 || isLockOverlay(bubble->getOverlayType()) ||
        bubble->getOverlayType() == kOverlayRock) {
        const float d = kind == 12 ? 0.1f : 0.3f;
        bubble->runAction(
            eng::Sequence::create(eng::FadeOut::create(d), eng::Hide::create(), eng::RemoveSelf::create()));
        return;
    }
    if (groupCleared_) {
        notifyMoveToColourMeter(kind, bubble->getPosition());
        if (kind >= 1 && kind <= 4 && colourDropFlags_[kind - 1]) {
            colourDropFlags_[kind - 1] = false;
            notifyFillColourMeter();
        }
    }
    popBubble(bubble, 0, false, true);
}

}  // namespace qb
