// The level checker's greedy aim, shared by the checker and the tests that win a level through touches.
#include "greedy_aim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/kind_table.h"
#include "eng/ui/widget.h"
#include "level/layer_bubble_guide.h"
#include "level/layer_guide.h"

namespace levelcheck {

namespace {

using qb::BubbleBoardLayer;
using qb::GridCell;

// One degree apart, as 128 degrees are split into 128 steps; the odd count puts index 64 straight
// up at 90.
constexpr int kAngles = 129;  // candidate directions, 26 to 154 degrees

// The board as the greedy rule sees it: kinds and overlays per cell.
struct Snapshot {
    int rows = 0;
    // Kind 0 stands for an empty cell.
    int kind[qb::kGridRows][qb::kGridColumns] = {};
    int overlay[qb::kGridRows][qb::kGridColumns] = {};
    bool parity = false;
    int sign(int r) const { return qb::rowSignFor(r, parity); }
};

Snapshot snapshotOf(const BubbleBoardLayer& board) {
    Snapshot s;
    s.rows = board.rowCount();
    s.parity = board.getRowParityFlag();
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < qb::kGridColumns; ++c) {
            if (const qb::Bubble* b = board.bubbleAt(r, c)) {
                s.kind[r][c] = b->getType();
                s.overlay[r][c] = b->getOverlayType();
            }
        }
    }
    return s;
}

// The bounds test comes first, so neighbour cells outside the grid can be asked about without
// indexing past the arrays.
bool occupied(const Snapshot& s, int r, int c) { return qb::isInsideGrid(r, c) && s.kind[r][c] != 0; }

// The value of a shot of `colour` landing in `cell`: freed targets first, then what pops and falls,
// else the size of the group it grows.
long valueOf(Snapshot s, GridCell cell, int colour) {
    // A valid cell may still lie below the grid's last row: no shot lands there.
    if (!qb::isInsideGrid(cell.row, cell.column) || occupied(s, cell.row, cell.column)) return -1;
    // `s` is a copy, so placing the shot here leaves the caller's snapshot unchanged for the next
    // direction.
    s.kind[cell.row][cell.column] = colour;
    s.overlay[cell.row][cell.column] = 0;
    // A shot can land in the row below the last one: with 5 rows and a landing in row 5, the count
    // becomes 6.
    s.rows = std::max(s.rows, std::min(cell.row + 1, qb::kGridRows));

    std::vector<GridCell> group, stack{cell};
    static bool seen[qb::kGridRows][qb::kGridColumns];
    // A static array keeps its marks between calls, so it has to be cleared each time.
    for (auto& row : seen)
        for (bool& v : row) v = false;
    while (!stack.empty()) {
        const GridCell g = stack.back();
        stack.pop_back();
        // Several neighbours may push the same cell; the `seen` test lets it count once.
        if (!occupied(s, g.row, g.column) || seen[g.row][g.column]) continue;
        if (s.kind[g.row][g.column] != colour || !qb::canJoinGroup(colour, s.overlay[g.row][g.column]))
            continue;
        seen[g.row][g.column] = true;
        group.push_back(g);
        // Such a cell belongs to the group but does not carry the fill on to its neighbours.
        if (qb::stopsGroupFill(s.overlay[g.row][g.column])) continue;
        for (const GridCell& n : qb::neighbourCells(g.row, g.column, s.sign(g.row))) stack.push_back(n);
    }
    // Fewer than three pop nothing. The value is then at most 2, against 3100 for the smallest
    // group that pops.
    if (group.size() < 3) return static_cast<long>(group.size());

    int freed = 0;
    for (const GridCell& g : group) {
        freed += s.overlay[g.row][g.column] == qb::kOverlayRescueTarget;
        // Emptied before the support search below, so bubbles that hung only from the group lose
        // their hold.
        s.kind[g.row][g.column] = 0;
    }
    // What no longer hangs from row 0 falls.
    static bool held[qb::kGridRows][qb::kGridColumns];
    for (auto& row : held)
        for (bool& v : row) v = false;
    stack.clear();
    // The whole top row is the start; its empty cells are discarded when taken off the stack.
    for (int c = 0; c < qb::kGridColumns; ++c) stack.push_back({0, c});
    while (!stack.empty()) {
        const GridCell g = stack.back();
        stack.pop_back();
        if (!occupied(s, g.row, g.column) || held[g.row][g.column]) continue;
        held[g.row][g.column] = true;
        // Unlike the group fill, support passes through occupied cells of any colour.
        for (const GridCell& n : qb::neighbourCells(g.row, g.column, s.sign(g.row))) stack.push_back(n);
    }
    int dropped = 0;
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < qb::kGridColumns; ++c) {
            // Gear kinds count neither as dropped nor as freed, even when nothing holds them.
            if (!occupied(s, r, c) || held[r][c] || qb::isGearKind(s.kind[r][c])) continue;
            ++dropped;
            freed += s.overlay[r][c] == qb::kOverlayRescueTarget;
        }
    }
    // Four popped, two dropped and one target freed give 1000000 + 6000 + 100 = 1006100. One more
    // target outweighs up to 999 bubbles.
    return 1000000L * freed + 1000L * static_cast<long>(group.size() + static_cast<size_t>(dropped)) + 100;
}

eng::Vec2 direction(int i) {
    const float degrees = 26.0f + 128.0f * static_cast<float>(i) / static_cast<float>(kAngles - 1);
    const float a = degrees * 3.14159265f / 180.0f;
    return eng::Vec2(std::cos(a), std::sin(a));
}

}  // namespace

// Tries each candidate on the board's own guide and keeps the best value. The landing cell has to
// be read right after its prediction, before the next one replaces it.
eng::Vec2 chooseDirection(BubbleBoardLayer& board) {
    const Snapshot s = snapshotOf(board);
    // Without a current bubble the colour is 0, the group stays empty and every free landing cell
    // scores 0.
    const int colour = board.getCurrentBubble() ? board.getCurrentBubble()->getType() : 0;
    const eng::Vec2 from = board.getShooterPosition();
    // Below valueOf's lowest answer, -1, so the first direction is taken even when no shot lands.
    long best = -2;
    eng::Vec2 chosen(0, 1);
    for (int i = 0; i < kAngles; ++i) {
        const eng::Vec2 d = direction(i);
        board.predictGuidePath(from, d);
        const long v = valueOf(s, board.getGuideLandingCell(), colour);
        // Strictly greater, so among equal values the smallest angle wins.
        if (v > best) {
            best = v;
            chosen = d;
        }
    }
    return chosen;
}

namespace {

// Writes `at` only when it returns true. Only the node's own visibility is looked at, not its
// parents'.
bool centreOf(const eng::Node* n, eng::Vec2& at) {
    if (!n || !n->isVisible()) return false;
    const eng::Size size = n->getContentSize();
    at = n->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    return true;
}

}  // namespace

// Searches depth first, a node before its children, and stops at the first button found.
bool findHintButton(eng::Node* node, eng::Vec2& at) {
    if (!node) return false;
    // An open hint layer decides the answer for its branch: if its main button is hidden, its
    // children are not searched.
    if (auto* hint = dynamic_cast<qb::LayerBubbleGuide*>(node); hint && !hint->isClosing())
        return centreOf(hint->getMainButton(), at);
    if (auto* guide = dynamic_cast<qb::LayerGuide*>(node); guide && guide->isShowing()) {
        for (const eng::ui::Widget* button :
             {guide->getTapButton(), guide->getSecondButton(), guide->getThirdButton()}) {
            // A button moved out to kOffScreenX or beyond counts as absent, though it may still be
            // marked visible.
            if (button && button->isVisible() && button->getPositionX() < qb::LayerGuide::kOffScreenX &&
                centreOf(button, at))
                return true;
        }
    }
    for (eng::Node* child : node->getChildren())
        if (findHintButton(child, at)) return true;
    return false;
}

bool readyToShoot(const BubbleBoardLayer& board) {
    return !board.isIntroRunning() && board.isBoardTouchEnabled() && board.isShooterReady() &&
           !board.isShotFlying() && !board.isReloading() && !board.isTurnRunning() &&
           board.getCurrentBubble() && board.getRemainingBubbleCount() > 0;
}

// The press is straight above the shooter and the lift equally far along `direction`, provided
// that has length 1. For a shot straight up the two points coincide.
ShotTouch shotTouch(const BubbleBoardLayer& board, eng::Vec2 direction) {
    const eng::Vec2 shooter = board.getShooterPosition();
    return {board.convertToWorldSpace(shooter + eng::Vec2(0, kPressReach)),
            board.convertToWorldSpace(shooter + direction * kPressReach)};
}

}  // namespace levelcheck
