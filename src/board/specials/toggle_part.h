#pragma once

#include <array>
#include <cstdint>

#include "board/board_part.h"
#include "board/bubble_type.h"

namespace qb {

class Bubble;

// Bubbles that change state once a turn whatever the player did: question marks take the next colour
// of their cycle, spikes open and close, ghosts turn solid or passable, cages open and close. On gear
// levels the ghosts, cages and question marks change after the gears have turned instead.
class TogglePart final : public BoardPart {
  public:
    static constexpr int kQuestionTag = 103;
    static constexpr int kCageTag = 90;
    static constexpr float kGhostOpacity = 140;

    bool hasQuestionMarks = false;
    bool hasSpikes = false;
    bool hasGhosts = false;
    bool hasCages = false;
    // The toggles ran this turn; cleared when the next shot resolves.
    bool togglesDone = false;
    // Position in the question marks' colour cycle.
    int questionColourIndex = 0;

    // The overlay a cell took at the last ghost toggle (0 without a ghost).
    BubbleType ghostOverlayAt(int row, int column) const {
        return inside(row, column) ? ghostPlane_[row][column] : 0;
    }

    // The step of the turn's end; returns the least wait after it.
    float toggleTwoStateBubbles();
    // The gear-level forms, run after the gears' turn; each returns the least wait after it.
    float advanceQuestionMarks();
    float toggleGhosts();
    float toggleCages();

    // The ends of the swap animations.
    static void swapSpikeKind(Bubble* bubble);
    static void swapCageOverlay(Bubble* bubble);
    void finishQuestionColour(Bubble* bubble, int row, int column);

    void onBuilt() override;
    void onShot() override { togglesDone = false; }
    float onTurnEnd(float settled) override;

  private:
    static bool inside(int row, int column) {
        return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
    }
    void advanceIndex();
    // One bubble's step; each returns whether the bubble changed.
    bool changeQuestionMark(Bubble* bubble, int row, int column);
    bool toggleSpike(Bubble* bubble);
    bool toggleGhost(Bubble* bubble, int row, int column);
    bool toggleCage(Bubble* bubble, bool& soundPlayed);
    std::array<std::array<BubbleType, kGridColumns>, kGridRows> ghostPlane_{};
};

}  // namespace qb
