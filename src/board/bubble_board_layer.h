#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/board_cell_ref.h"
#include "board/board_start.h"
#include "board/bubble_type.h"
#include "board/grid_geometry.h"
#include "eng/base/value.h"
#include "eng/scene/scene.h"

namespace eng {
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace eng

namespace qb {

class BoardHudListener;
class BoardPart;
class Bubble;

// The layer on which one level is played: what the level scene, the tools and the tests see of it.
// The state and the rules live behind it (board_layer_impl.h); the board tells the screen what happens
// only through its BoardHudListener.
// What the reactions of the specials next to the landing cell did during the last shot; the
// resolution reads the flags when it decides on the miss animation and the combo panel.
struct ShotHits {
    bool kind12 = false, spike = false, linked = false, drain = false, cover = false, cloud = false,
         rock = false;
    // A blast bubble next to the landing went off (it ends the turn itself).
    bool specialNextToShot = false;
    // Every occupied neighbour of the landing cell carries a rock (also true without neighbours).
    bool landedAmongRocks = false;
    bool giftBagOpened = false;
    // The colour meters were emptied by a meter-drain bubble.
    bool meterDrainDone = false;
};

class BubbleBoardLayer : public eng::Layer {
  public:
    static constexpr int kRows = kGridRows;
    static constexpr int kColumns = kGridColumns;
    static constexpr int kScriptLength = 500;
    static constexpr int kElvesCount = 20;

    // --- creation and access -------------------------------------------------------------------
    // Builds the board of the current level; nullptr if the layer cannot start.
    static BubbleBoardLayer* create(const BoardStart& start = BoardStart{});
    // The board of the running level; nullptr when none runs.
    static BubbleBoardLayer* getInstance();

    // --- shared with the screens around the level ---------------------------------------------
    static inline bool hasPlayed = false;    // a shot has been fired in this level
    static inline int streakCoinsCount = 0;  // coins collected from pops in this level
    static inline int startTime = 0;         // game-clock time of the board's init

    // --- the screen ------------------------------------------------------------------------------
    virtual void setHudListener(BoardHudListener* listener) = 0;
    virtual BoardHudListener* getHudListener() const = 0;

    // --- touches ------------------------------------------------------------------------------
    virtual bool onTouchBegan(eng::Touch* touch, void* event) = 0;
    virtual void onTouchMoved(eng::Touch* touch, void* event) = 0;
    virtual void onTouchEnded(eng::Touch* touch, void* event) = 0;
    virtual bool isBoardTouchEnabled() const = 0;
    // True from the start of the board's build until the end of its intro; touches are refused.
    virtual bool isIntroRunning() const = 0;

    // --- the level ---------------------------------------------------------------------------------
    // The level index 0..2079 (level id - 1), the row of the level table.
    virtual int getLevel() const = 0;
    virtual int getRemainingBubbleCount() const = 0;
    virtual void setRemainingBubbleCount(int shots) = 0;
    virtual int getStartShotCount() const = 0;
    virtual int getStarScore(int i) const = 0;
    virtual float getMeterFill(int i) const = 0;
    virtual int getShotOrderEntry(int row, int index) const = 0;
    virtual int getShotOrderIndex() const = 0;
    virtual int getAttemptNumber() const = 0;
    virtual int getFirstShotColour() const = 0;
    virtual int getSecondShotColour() const = 0;
    virtual int getColourListEntry(int i) const = 0;
    virtual int getBoardTypeCount() const = 0;
    virtual int getStartBoardTypeCount() const = 0;
    virtual int getTolboKind() const = 0;
    virtual bool isStreakBonusArmed() const = 0;
    virtual int getStartBubbleCount() const = 0;
    virtual bool isFixedColourLevel() const = 0;
    virtual float getPendingEffectDelay() const = 0;
    virtual int getQuestionMarkCount() const = 0;
    // Colour list q of the question-mark bubbles (BoardTypeCount entries used).
    virtual const std::array<int, 6>& getQuestionMarkColours(int q) const = 0;
    virtual bool isCannonKindActive(BubbleType kind) const = 0;
    virtual int getCounterValue(int row, int column) const = 0;
    virtual bool isCounterKindLive(BubbleType kind) const = 0;
    // Cells of plain colour bubbles that random targets (elves, tickets, start bombs) may take.
    virtual const std::vector<eng::RefPtr<BoardCellRef>>& getCandidateCells() const = 0;
    // The start-bomb cells of the pre-level booster, when it is selected.
    virtual const std::vector<eng::RefPtr<BoardCellRef>>& getStartBombCells() const = 0;
    virtual bool hasStartBombCells() const = 0;
    virtual bool hasCannons() const = 0;
    virtual bool hasCounters() const = 0;
    virtual bool hasLanterns() const = 0;
    virtual bool hasElves() const = 0;
    // The bubble skin set of the current level: (level id / 7 + 5) mod 17.
    static int getBubbleSuitId();

    // --- geometry (board coordinates, 720-wide design) --------------------------------------------
    virtual GridGeometry geometry() const = 0;
    virtual eng::Vec2 cellToPosition(int row, int column) const = 0;
    // 0 for a shifted row, 1 for an unshifted one.
    virtual int rowSignFlag(int row) const = 0;
    // The rows the board scans: those in use and the free one below, at most 150.
    virtual int rowCount() const = 0;
    virtual int getRowsInUse() const = 0;
    virtual int getStartRowCount() const = 0;
    virtual float getTotalHeight() const = 0;
    virtual bool getRowParityFlag() const = 0;
    // The row of the ceiling line: row 0's centre height.
    virtual float ceilingLine() const = 0;
    virtual eng::Node* getCeilingBar() const = 0;

    // --- the grid ----------------------------------------------------------------------------------
    // The bubble of a cell; nullptr for an empty cell or one outside the grid.
    virtual Bubble* bubbleAt(int row, int column) const = 0;
    virtual int bubbleCount() const = 0;
    // The lowest row (below rowCount) that holds a bubble, or -1.
    virtual int lowestRow() const = 0;
    // The bubble of kind 6, 7 or 8 in the lowest row that has one (the right-most of that row).
    virtual Bubble* getLowestType6Bubble() const = 0;
    virtual Bubble* getLowestType7Bubble() const = 0;
    virtual Bubble* getLowestType8Bubble() const = 0;
    virtual bool hasOccupiedNeighbour(int row, int column) const = 0;
    virtual bool isCellTaken(int row, int column) const = 0;
    // The nearest free cell next to the bubbles for a bubble entering at (row, column); (-1, -1) if none.
    virtual GridCell pickStartCell(int row, int column) = 0;
    virtual bool isSpecialBubbleAt(int row, int column) const = 0;

    // --- the shooter -------------------------------------------------------------------------------
    virtual Bubble* getCurrentBubble() const = 0;
    virtual Bubble* getNextBubble() const = 0;
    virtual Bubble* getThirdBubble() const = 0;
    virtual eng::Vec2 getShooterPosition() const = 0;
    virtual BubbleType pickNextShooterColour() = 0;
    virtual void reloadShooter() = 0;
    virtual void swapShooterBubbles() = 0;
    virtual void refreshQueuedColours() = 0;
    virtual void reskinBubble(Bubble* bubble, BubbleType kind) = 0;
    virtual void setThirdBallOn(bool on) = 0;
    virtual bool isReloading() const = 0;
    virtual int getColoursGenerated() const = 0;
    virtual void setColoursGenerated(int n) = 0;
    virtual bool isShooterReady() const = 0;
    // Fires the current bubble towards a point, as a release of the aim does.
    virtual void launchShot(eng::Vec2 point) = 0;

    // --- the aim guide and the flight ------------------------------------------------------------
    // The guide's path from a point along a direction: its end, bounces and landing cell.
    virtual void predictGuidePath(eng::Vec2 from, eng::Vec2 direction) = 0;
    virtual GridCell getGuideLandingCell() const = 0;
    virtual eng::Vec2 getFirstBounce() const = 0;
    // Dots of a line that show now.
    virtual int getGuideDotCount(int line = 0) const = 0;
    // The arrow over the shooter that points along the aim; it shows only while a finger aims.
    virtual eng::Sprite* getAimArrow() const = 0;
    virtual bool isShotFlying() const = 0;
    virtual bool isShotInProgress() const = 0;
    virtual bool hitsSideWall(eng::Vec2 point) const = 0;
    virtual bool hitsBoard(eng::Vec2 point) const = 0;
    // The nearest free cell around the point (the window widens when it is full); (-1, -1) only for a
    // full grid.
    virtual GridCell findSnapCell(eng::Vec2 point) const = 0;
    virtual void snapToGrid(Bubble* ball, bool isMainShot, bool isLeftBall) = 0;
    // Ripple offset of a bubble at this distance from the landing.
    static float rippleOffset(float distance);
    virtual GridCell getShotLandingCell() const = 0;
    // The cell the guide predicted when the last shot was fired, and whether the shot snapped there.
    virtual GridCell getFiredPrediction() const = 0;
    virtual bool lastShotHitPrediction() const = 0;

    // --- resolution --------------------------------------------------------------------------------
    // The landing's contract: resetGroupCounter(), markGroup(cell, sign, shot colour), the shot in its
    // cell, then resolveLandedShot(shot) at the end of its landing move.
    virtual void resetGroupCounter() = 0;
    virtual int getGroupCounter() const = 0;
    // Same-colour fill from a cell; every joining bubble gets IsSame and adds one to the counter.
    virtual void markGroup(int row, int column, bool rowSign, BubbleType colour) = 0;
    virtual void resolveLandedShot(Bubble* shot) = 0;
    // Pops one bubble after a delay; the caller empties its cell.
    virtual void popBubble(Bubble* bubble, float delay, bool inFlight, bool hard) = 0;
    virtual void onShotTargetArrived(bool addsShots) = 0;
    virtual float getLargestDelay() const = 0;
    virtual int getStreakLevel() const = 0;
    virtual int getComboCount() const = 0;
    virtual int getMatchStreak() const = 0;
    virtual int getShotPoints() const = 0;
    virtual bool wasShotConsumed() const = 0;
    virtual const ShotHits& shotHits() const = 0;
    // Dropping: the turn raises the request, the watcher runs the check once per shot.
    virtual void requestHangingCheck() = 0;
    virtual bool isDropRequested() const = 0;
    virtual void checkFalling() = 0;
    virtual int getConsecutiveDrops() const = 0;

    // --- the turn and the level's end ------------------------------------------------------------
    virtual void endTurn(float delay) = 0;
    virtual float getTurnEndExtraDelay() const = 0;
    virtual void showOutOfMoves() = 0;
    // The board-wide effect of a milestone combo (its layout, particles and sound).
    virtual void playBoardOverlayAnimation() = 0;
    virtual void addExtraBubbles(int n) = 0;
    virtual bool isTurnRunning() const = 0;
    virtual bool isLevelDecided() const = 0;
    virtual bool isLevelWon() const = 0;
    // The shots left when the level was judged won (before the bonus spends them).
    virtual int getWonShotsLeft() const = 0;
    // Marks the shots as run out: a freed mascot cries at the end of its seating.
    virtual void setOutOfShots(bool out) = 0;
    // Raises a negative shot count to 0 first (the stored count too).
    virtual void notifyShotsLeft() = 0;
    // A score label shows: its points (the label's tag) go to the listener.
    virtual void onScoreLabelShown(eng::Node* label) = 0;
    // Asks the listener to show the guide, once per level.
    virtual void notifyShowGuideOnce() = 0;

    // --- rescue ------------------------------------------------------------------------------------
    virtual int getRescueTargetCount() const = 0;
    // The rescue order (seats of the freed mascots), min(rescueTargetCount, 35) entries.
    virtual const std::vector<int>& getRescueOrder() const = 0;
    virtual int getNormalBubbleSubTolboCount() const = 0;

    // --- boosters and tools on the shooter ball ------------------------------------------------------
    // A full colour meter arms its booster; several armed together combine on one shot.
    virtual void armRedBooster() = 0;
    virtual void armGreenBooster() = 0;
    virtual void armYellowBooster() = 0;
    virtual void armBlueBooster() = 0;
    // The booster item arms all four; only that set can be taken back.
    virtual void armAllBoosters() = 0;
    virtual void cancelColourBoosters() = 0;
    // The shooter ball is a colour booster ball.
    virtual bool isBoosterBallArmed() const = 0;
    // Whether a tool may be taken now: a plain ball in the shooter, no tool armed, the board idle.
    virtual bool canUseTool() const = 0;
    virtual void armWildBall() = 0;
    virtual void cancelWildBall() = 0;
    virtual void armLineTool() = 0;
    // A meter's particle is on its way to the shooter: touches and tools wait for it.
    virtual void setMeterBusy(bool busy) = 0;

    // --- the parts ---------------------------------------------------------------------------------
    // The part of a kind (rescue, elves, tickets, effects ...), for what only that part knows.
    template <typename T>
    T* part() const {
        for (BoardPart* p : partList())
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    virtual const std::vector<BoardPart*>& partList() const = 0;

  protected:
    BubbleBoardLayer() = default;
};

}  // namespace qb
