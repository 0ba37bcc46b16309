#pragma once

#include <array>

#include "board/board_part.h"
#include "board/bubble_type.h"
#include "board/grid_geometry.h"
#include "eng/base/geometry.h"

namespace qb {

class Bubble;

// Cannons: near the bottom of the board each cannon fires a new bubble into a free cell close to it,
// every turn or, for the kinds the level names, every other turn after a turn of warning.
class CannonPart final : public BoardPart {
  public:
    static constexpr int kKinds = 6;
    static constexpr int kGunTag = 99;
    static constexpr int kWarningTag = 99;
    static constexpr int kMaskTag = 299;
    // Only cannons in this many of the lowest rows fire.
    static constexpr int kFiringRows = 13;
    // Most cells handed out as targets in one turn.
    static constexpr int kMaxTargets = 30;

    bool hasCannons = false;
    // The cannons acted this turn; cleared when the next shot resolves.
    bool cannonsDone = false;
    // Flips each turn in which cannons act; cannons of a slow kind fire when it is set.
    bool cannonAlternate = false;
    // A cannon took part this turn: the turn waits for its shot.
    bool cannonActed = false;

    // The angle of the gun in a cell, radians.
    float angleAt(int row, int column) const { return isInsideGrid(row, column) ? angles_[row][column] : 0; }

    // How far a gun at `from` turns to reach `to` (radians, both in -pi..pi): across the back of the
    // turn (between +-90 and +-180 degrees) it turns the short way.
    static float turnAmount(float from, float to);
    // The recoil of a gun fired at the angle.
    static eng::Vec2 recoilOffset(float angle);
    // The kind a cannon of this kind fires on the level.
    static BubbleType cannonShotKind(BubbleType cannonKind, int levelIndex, BubbleType randomColour);

    // The turn's step: returns whether some cannon acted.
    bool fireCannons();
    // One cannon aims at a free cell near it and fires; false when it found none.
    bool aimAndFireCannon(int row, int column);
    // The end of a cannon shot's flight: the new bubble takes the target cell.
    void landCannonShot(int cannonRow, int cannonColumn, GridCell target);

    void onBuilt() override;
    void onShot() override { cannonsDone = false; }
    float onTurnEnd(float settled) override;

  private:
    bool firesEveryTurn(const Bubble* cannon) const;
    std::array<std::array<float, kGridColumns>, kGridRows> angles_{};
};

}  // namespace qb
