#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "board/board_part.h"
#include "board/grid_geometry.h"

namespace eng {
class Node;
}  // namespace eng

namespace qb {

class Bubble;

// Gears: cells of kind 135 (turning against the clock) or 136 (with it) that never pop or fall. The
// cells around a gear group form its ring; each turn every ring bubble moves one ring cell onwards,
// carrying its overlays and decorations. A gear that no bubble touches any more is blown away.
class GearPart final : public BoardPart {
  public:
    static constexpr float kTurnTime = 0.4f;
    static constexpr float kFreeGearDelay = 1.0f;
    // The gear's plate under its ring, from the editor.
    static constexpr int kGearNodeEntry = 2144;
    static constexpr int kGearBodyEntry = 2145;
    // Teeth on a gear's rim, three for each ring cell.
    static constexpr int kTeethPerCell = 3;

    bool hasGears = false;
    // Some gear touches no bubble: it goes at this turn's end and the gears wait before they move.
    bool freeGear = false;
    float moveDelay = 0;
    // The gears turned this turn; cleared when the next shot resolves.
    bool turned = false;

    int gearIdAt(int row, int column) const { return isInsideGrid(row, column) ? gearIds_[row][column] : 0; }
    int ringIdAt(int row, int column) const { return isInsideGrid(row, column) ? ringIds_[row][column] : 0; }
    // The cell a ring cell's bubble moves to in one turn; the cell itself outside every ring.
    GridCell nextRingCell(int row, int column) const;
    // Whether the gear group of the cell touches some bubble.
    bool isInGearRing(int row, int column) const;
    // The support check: sets freeGear and the move delay.
    void checkGearRingsSupported();
    // Every ring bubble moves one cell onwards, all targets taken before any cell is written.
    void rotateGears();
    // Removes the gears that touch no bubble and their rings; returns how many gear cells went.
    int blastGears();

    // The gear cell's plate and the ring cell's tooth decoration (children tagged 1 to 3, the node
    // tagged with the gear's kind); nullptr where there is none.
    eng::Node* gearNodeAt(int row, int column) const {
        return isInsideGrid(row, column) ? gearNodes_[row][column] : nullptr;
    }
    eng::Node* toothNodeAt(int row, int column) const {
        return isInsideGrid(row, column) ? toothNodes_[row][column] : nullptr;
    }
    // Every plate and tooth decoration, for the moves of the whole board.
    void forEachGearNode(const std::function<void(eng::Node*)>& fn) const;

    // Told of every ring move (from, to) with its delay and duration, for what other parts keep per cell.
    std::function<void(const std::vector<std::pair<GridCell, GridCell>>&, float, float)> onRingMoved;

    void onBuilt() override;
    void onShot() override { turned = false; }
    float onTurnEnd(float settled) override;

  private:
    // Gear ids flood over adjacent gear cells; ring cells join the first gear group next to them.
    void initGear(int row, int column, int id);
    void buildRings();
    // The ring cells of each gear id in turning order.
    void orderRings();
    // The plates of the gear cells and the look of the cells inside a run of gears.
    void buildGearNodes();
    // Three teeth on the rim of the first gear cell next to each ring cell.
    void buildTeeth();
    // Each tooth slides one place along the rim while the gear turns, and is back on its own after.
    void turnTeeth(int fromRow);
    void removeTeeth(int row, int column);
    std::array<std::array<eng::Node*, kGridColumns>, kGridRows> gearNodes_{};
    std::array<std::array<eng::Node*, kGridColumns>, kGridRows> toothNodes_{};
    std::array<std::array<int, kGridColumns>, kGridRows> gearIds_{};
    std::array<std::array<int, kGridColumns>, kGridRows> ringIds_{};
    std::array<std::array<GridCell, kGridColumns>, kGridRows> next_{};
    int gearCount_ = 0;
};

}  // namespace qb
