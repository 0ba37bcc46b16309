#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/board_cell_ref.h"
#include "board/bubble_type.h"
#include "board/grid_geometry.h"
#include "eng/base/geometry.h"

namespace eng {
class Node;
}  // namespace eng

namespace qb {

class BoardEffects;
class BoardHudListener;
class Bubble;

// What a part sees of the board: its cells, popping and scoring, the turn's delay, the layer its
// nodes live on and the screen's listener. Points are board coordinates.
class BoardView {
  public:
    // --- cells ---
    virtual Bubble* bubbleAt(int row, int column) const = 0;
    // Empties a cell without touching the bubble (it pops or flies on its own).
    virtual void clearCell(int row, int column) = 0;
    // A bubble already added to the layer takes an empty cell.
    virtual void placeBubble(int row, int column, Bubble* bubble) = 0;
    // 0 for a shifted row, 1 for an unshifted one.
    virtual int rowSignFlag(int row) const = 0;
    // The nearest free cell next to the bubbles for a bubble entering at (row, column), handed out
    // until clearPickedCells; (-1, -1) when there is none.
    virtual GridCell pickStartCell(int row, int column) = 0;
    virtual void clearPickedCells() = 0;
    virtual eng::Vec2 cellToPosition(int row, int column) const = 0;
    // The level-start entry of a node of the cell: it slides up into place with the board.
    virtual void flyInToCell(eng::Node* node, int row, int column) = 0;
    virtual int rowCount() const = 0;
    virtual int lowestRow() const = 0;
    // The lowest row noted when the last shot was fired.
    virtual int lowestRowAtShot() const = 0;
    virtual int levelIndex() const = 0;
    virtual int getBoardTypeCount() const = 0;
    // Colour cycle q of the question-mark bubbles.
    virtual const std::array<int, 6>& getQuestionMarkColours(int q) const = 0;
    virtual bool hasGears() const = 0;
    virtual bool isCannonKindActive(BubbleType kind) const = 0;
    // A colour of the level's colours.
    virtual BubbleType randomLevelColour() const = 0;
    virtual int rowsInUse() const = 0;
    // The watcher's tick count: a clock of 0.01 s steps that effects share.
    virtual int watcherTicks() const = 0;
    virtual bool isLeafCovered(int row, int column) const = 0;
    // Up to count random cells of plain colour bubbles; drawn cells leave the pool.
    virtual std::vector<eng::RefPtr<BoardCellRef>> drawCandidateCells(int count) = 0;

    // --- popping and scoring ---
    virtual void popBubble(Bubble* bubble, float delay, bool inFlight, bool hard) = 0;
    // Scores the item of a cell with a rising label after the delay.
    virtual void scoreCell(int row, int column, float delay) = 0;
    // A cell struck by something other than a matching shot (an elf, a blast): the bubble there
    // reacts as its kind does to a blast.
    virtual void strikeCell(int row, int column, float delay) = 0;
    virtual void raiseLargestDelay(float delay) = 0;

    // --- the turn ---
    virtual bool isLevelOver() const = 0;
    // The shots ran out (the level may still be won by what is in the air).
    virtual bool isOutOfShots() const = 0;
    virtual void holdTouches() = 0;
    // Cells struck outside a shot were resolved: the hanging check runs again and the turn ends after
    // the delay.
    virtual void settleAfterStrikes(float delay) = 0;

    // --- where parts draw and report ---
    virtual eng::Node* layer() = 0;
    virtual BoardHudListener* listener() const = 0;
    virtual BoardEffects& effects() = 0;

  protected:
    ~BoardView() = default;
};

// One family of specials on the board (rescue, elves, tickets ...): it owns its planes and flags and
// takes part in the board's life through these hooks. Every hook has an empty default.
class BoardPart {
  public:
    virtual ~BoardPart() = default;

    // Once, before the cells are built: the part's reusable nodes.
    virtual void attach(BoardView& board) { board_ = &board; }
    // The cells are built and the level's random targets drawn.
    virtual void onBuilt() {}
    // A bubble pops after the delay.
    virtual void onPopped(Bubble* /*bubble*/, float /*delay*/) {}
    // A shot is being resolved: the guards of the turn's steps open again.
    virtual void onShot() {}
    // A shot landed and cleared its group next to this cell.
    virtual void onLandedNextTo(int /*row*/, int /*column*/, float /*delay*/) {}
    // Before the turn's end runs: true holds it (elves on their way), and the part ends the turn
    // through BoardView::settleAfterStrikes once it is done.
    virtual bool holdsTurn(float /*delay*/) { return false; }
    // The part's step of the turn's end, after the hanging check and the scroll and before the level's
    // end is decided: the board's overlay node ends its move `settled` seconds from now. Returns the
    // wait it adds to the turn.
    virtual float onTurnEnd(float /*settled*/) { return 0; }
    // The level was decided.
    virtual void onLevelEnd(bool /*won*/) {}

  protected:
    BoardView* board_ = nullptr;
};

// The board's parts, made for each board in this order, which is the order every hook runs in.
std::vector<std::unique_ptr<BoardPart>> makeBoardParts();

}  // namespace qb
