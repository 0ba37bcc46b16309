// Chains and locks: the walk along a chain, its break and the end-of-turn clear of broken chains.
#include "board/specials/chain_part.h"

#include <algorithm>
#include <cmath>

#include "board/bubble.h"
#include "board/kind_table.h"

namespace qb {

namespace {

struct LinkRule {
    BubbleType link;
    BubbleType accepts[4];
};

// The overlays each link takes when the walk enters a cell; 0 ends a list.
constexpr LinkRule kLinkRules[] = {
    {20, {17, 36, 39, 20}}, {45, {17, 39, 45, 0}}, {48, {17, 36, 48, 0}},
    {21, {18, 37, 40, 21}}, {46, {18, 40, 46, 0}}, {49, {18, 37, 49, 0}},
    {22, {19, 38, 41, 22}}, {47, {19, 41, 47, 0}}, {50, {19, 38, 41, 50}},
};

enum class Step { kNone, kLeft, kRight, kUpLeft, kDownRight, kUpRight, kDownLeft };

// Where a link leads: a two-way link walks its first side as a walk of its own, then goes on.
struct LinkSteps {
    // The walk takes `first` by recursion and `then` by its loop, so a one-way link leaves `first`
    // at kNone.
    Step first, then;
};

LinkSteps stepsOf(BubbleType link) {
    switch (link) {
        case 20:
            return {Step::kLeft, Step::kRight};
        case 45:
            return {Step::kNone, Step::kRight};
        case 48:
            return {Step::kNone, Step::kLeft};
        case 21:
            return {Step::kUpLeft, Step::kDownRight};
        case 46:
            return {Step::kNone, Step::kDownRight};
        case 49:
            return {Step::kNone, Step::kUpLeft};
        case 22:
            return {Step::kUpRight, Step::kDownLeft};
        case 50:
            return {Step::kNone, Step::kDownLeft};
        case 47:
            return {Step::kNone, Step::kUpRight};
        default:
            return {Step::kNone, Step::kNone};
    }
}

// s is the row flag of the cell stepped from (1 for a shifted row).
GridCell stepFrom(int row, int column, bool s, Step step) {
    // Leaving (4, 3) up-left gives (3, 2) from a shifted row and (3, 3) from an unshifted one.
    switch (step) {
        case Step::kLeft:
            return {row, column - 1};
        case Step::kRight:
            return {row, column + 1};
        case Step::kUpLeft:
            return s ? GridCell{row - 1, column - 1} : GridCell{row - 1, column};
        case Step::kDownRight:
            return s ? GridCell{row + 1, column} : GridCell{row + 1, column + 1};
        case Step::kUpRight:
            return s ? GridCell{row - 1, column} : GridCell{row - 1, column + 1};
        case Step::kDownLeft:
            return s ? GridCell{row + 1, column - 1} : GridCell{row + 1, column};
        case Step::kNone:
            break;
    }
    // This lies outside the grid, so the bounds test in walk ends on it.
    return {-1, -1};
}

}  // namespace

bool ChainPart::linkAccepts(BubbleType link, BubbleType overlay) {
    for (const LinkRule& rule : kLinkRules) {
        if (rule.link != link) continue;
        // The zeros that fill short lists would match a plain bubble, so overlay 0 is ruled out
        // before the search.
        return overlay != 0 &&
               std::find(std::begin(rule.accepts), std::end(rule.accepts), overlay) != std::end(rule.accepts);
    }
    return false;
}

void ChainPart::onBuilt() {
    for (int r = 0; r < kGridRows && !hasChains; ++r)
        for (int c = 0; c < kGridColumns && !hasChains; ++c)
            if (const Bubble* b = board_->bubbleAt(r, c)) hasChains = isChainOverlay(b->getOverlayType());
}

// The row flag is unused, since walk reads the flag of each bubble it stands on. The IsChain marks
// stay set for the caller, and a bubble that was already marked is left out of the result.
std::vector<GridCell> ChainPart::findChained(int row, int column, bool /*rowFlag*/, BubbleType link) {
    std::vector<GridCell> marked;
    walk(row, column, link, marked);
    return marked;
}

// Steps and accepted overlays come from the starting link throughout, even after entering a cell
// with another overlay. With link 20 starting at column 4 and columns 3 to 6 accepted, the
// recursion marks 3, fails at 2, turns right and stops at the marked 4; the loop then marks 5 and
// 6, giving the order 4, 3, 5, 6.
void ChainPart::walk(int row, int column, BubbleType link, std::vector<GridCell>& marked) {
    const LinkSteps steps = stepsOf(link);
    // The walk goes on cell by cell; each two-way link's first side is a walk of its own.
    while (inside(row, column)) {
        Bubble* bubble = board_->bubbleAt(row, column);
        if (!bubble || bubble->getIsChain() || !linkAccepts(link, bubble->getOverlayType())) return;
        // This must come before the side walk: the mark is what stops the recursion from coming
        // back through this cell without end.
        bubble->setIsChain(true);
        marked.push_back({row, column});
        const bool s = bubble->getFlag();
        if (steps.first != Step::kNone) {
            const GridCell side = stepFrom(row, column, s, steps.first);
            walk(side.row, side.column, link, marked);
        }
        if (steps.then == Step::kNone) return;
        const GridCell next = stepFrom(row, column, s, steps.then);
        row = next.row;
        column = next.column;
    }
}

// Makes a real walk, then removes the marks that walk set. A chain whose farthest cell is 3
// columns away gives 3 * 0.15 + 0.85 = 1.3 s; a walk that finds nothing gives 0.85 s.
float ChainPart::breakLength(int row, int column, BubbleType link) {
    float farthest = 0;
    for (const GridCell& cell : findChained(row, column, false, link)) {
        farthest = std::max(farthest, std::hypot(static_cast<float>(cell.row - row),
                                                 static_cast<float>(cell.column - column)));
        if (Bubble* b = board_->bubbleAt(cell.row, cell.column)) b->setIsChain(false);
    }
    return farthest * kBreakStep + kBreakTail;
}

void ChainPart::markBroken(int row, int column) {
    if (inside(row, column)) broken_[row][column] = 1;
}

float ChainPart::onTurnEnd(float /*settled*/) {
    clearBroken();
    return 0;
}

void ChainPart::clearBroken() {
    if (!hasChains) return;
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (!broken_[r][c]) continue;
            Bubble* bubble = board_->bubbleAt(r, c);
            if (!bubble) continue;
            broken_[r][c] = 0;
            // With overlay 0 the bubble is refused by linkAccepts, so later walks stop at it.
            bubble->setOverlayType(0);
        }
    }
}

}  // namespace qb
