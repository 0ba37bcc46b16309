#pragma once

#include <array>
#include <cstdint>

#include "board/board_part.h"
#include "board/bubble_type.h"
#include "board/grid_geometry.h"

namespace qb {

class Bubble;

// Leaves: near the bottom of the board a leaf lays a thin cover on a free neighbour, thickens it on a
// later turn, then claims the next. Clearing a cell removes the covers around it, and a leaf whose
// cover was removed this turn rests instead of growing.
class LeafPart final : public BoardPart {
  public:
    static constexpr BubbleType kLeafKind = 116;
    static constexpr BubbleType kThinCover = 891;
    static constexpr BubbleType kThickCover = 89;
    static constexpr int kGrowthTag = 117;
    static constexpr int kThinTag = 191;
    static constexpr int kThickTag = 190;
    enum State : std::uint8_t { kResting = 0, kReady = 1, kGrowing = 2, kGrownOutside = 3 };

    bool hasLeaves = false;
    // The leaves spread this turn; cleared when the next shot resolves.
    bool spread = false;

    int stateAt(int row, int column) const { return isInsideGrid(row, column) ? states_[row][column] : 0; }
    void setState(int row, int column, int state) {
        if (isInsideGrid(row, column)) states_[row][column] = static_cast<std::uint8_t>(state);
    }
    bool isActive(int row, int column) const { return isInsideGrid(row, column) && active_[row][column]; }
    int coverStageAt(int row, int column) const {
        return isInsideGrid(row, column) ? stage_[row][column] : 0;
    }
    GridCell claimantOf(int row, int column) const {
        return isInsideGrid(row, column) ? claimant_[row][column] : GridCell{};
    }
    bool wasHit(int row, int column) const { return isInsideGrid(row, column) && hit_[row][column]; }
    // The ten lowest rows of bubbles.
    bool inZone(int row) const { return row >= board_->lowestRow() - 9; }

    static bool canTakeLeafCover(const Bubble* bubble);
    // Some neighbour can take a cover, or holds this leaf's thin cover to thicken.
    bool canLeafSpread(int row, int column) const;
    void initLeafStates();
    void spreadLeaves();
    void growLeaf(int row, int column);
    void addLeafCover(int row, int column, int stage);
    // Removes the covers around (row, column), popping the source first when asked; returns whether
    // some cover went.
    bool clearLeafAt(int srcRow, int srcColumn, int row, int column, bool popSource, float delay,
                     float scoreDelay);
    void popLeafWithCovers(int row, int column, float delay);
    // After a match: the leaves next to the landing cell pop with their covers, thick covers there go.
    void clearLeavesAround(int row, int column);
    void removeLeafCover(int row, int column, float delay);
    void flagLeavesNextTo(int row, int column);

    void onBuilt() override;
    void onShot() override { spread = false; }
    float onTurnEnd(float settled) override;

  private:
    void playGrowth(Bubble* leaf, bool backwards);
    // The leaf stops showing its growth.
    void rest(Bubble* leaf, int row, int column);
    template <typename T>
    using Plane = std::array<std::array<T, kGridColumns>, kGridRows>;
    Plane<std::uint8_t> states_{};
    Plane<std::uint8_t> active_{};
    Plane<std::uint8_t> hit_{};
    Plane<std::uint8_t> stage_{};
    Plane<std::uint8_t> flag_{};
    Plane<GridCell> claimant_{};
};

}  // namespace qb
