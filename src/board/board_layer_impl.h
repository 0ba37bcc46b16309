#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/board_cell_ref.h"
#include "board/board_hud_listener.h"
#include "board/board_part.h"
#include "board/bubble_board_layer.h"
#include "board/bubble_grid.h"
#include "board/bubble_type.h"
#include "board/grid_geometry.h"
#include "board/kind_table.h"
#include "board/specials/blast_looks.h"
#include "board/specials/blast_rule.h"
#include "board/specials/board_effects.h"
#include "board/specials/booster_part.h"
#include "board/specials/cannon_part.h"
#include "board/specials/chain_part.h"
#include "board/specials/counter_part.h"
#include "board/specials/cover_part.h"
#include "board/specials/dice_part.h"
#include "board/specials/elves_part.h"
#include "board/specials/gear_part.h"
#include "board/specials/idle_sprite_pool.h"
#include "board/specials/leaf_part.h"
#include "board/specials/rescue_part.h"
#include "board/specials/toggle_part.h"
#include "eng/base/value.h"
#include "eng/layout/action_timeline.h"
#include "eng/runtime/touch.h"
#include "eng/scene/animation.h"
#include "eng/scene/scene.h"

namespace eng {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Label;
class Sprite;
class SkeletonAnimation;
class Touch;
}  // namespace eng

namespace qb {

class BoardHudListener;
class Bubble;

// The board behind BubbleBoardLayer: the grid of bubble sprites and every piece of play state that no
// part owns. One header; the implementation is split by subject: board_lifecycle.cpp (creation, init,
// teardown), board_geometry.cpp (grid geometry and queries), board_setup.cpp and board_targets.cpp
// (building the level), board_intro.cpp (slide-in and intro), board_listener.cpp (reports to the
// screen), board_parts.cpp (the parts and the board's side of their hooks), shooter_queue.cpp,
// aiming.cpp, shot_flight.cpp, match_and_pop.cpp, dropping.cpp, turn_chain.cpp, shot_bonus.cpp, and
// specials/ (the parts and the special bubbles).
//
// The grid does not own its bubbles: every bubble sprite is a child of the board, and the cell that
// refers to a bubble is the truth about where it is. Every plane is an inline 150 x 12 array, so no
// cell access allocates.
class BoardLayerImpl final : public BubbleBoardLayer, public BoardView {
  public:
    static constexpr int kScriptRows = 200;
    static constexpr int kMaxQuestionMarks = 200;
    static constexpr int kCounterKinds = 6;  // counter bubbles, by their index in the kind table
    static constexpr int kCannonKinds = 6;   // cannons, by their index in the kind table

    // Tags of the board's actions and children.
    static constexpr int kSlideActionTag = 100;
    static constexpr int kIntroActionTag = 101;

    template <typename T>
    using Plane = std::array<std::array<T, kColumns>, kRows>;

    // --- creation and access -------------------------------------------------------------------
    // The board of the running level; nullptr when none runs.
    static BoardLayerImpl* running();
    ~BoardLayerImpl() override;
    bool init(const BoardStart& start);

    // --- links to the screen (set by the level's root layer right after creating the board) ---
    void setHudListener(BoardHudListener* listener) override { hudListener_ = listener; }
    BoardHudListener* getHudListener() const override { return hudListener_; }

    // --- touches ------------------------------------------------------------------------------
    virtual bool onTouchBegan(eng::Touch* touch, void* event) override;
    virtual void onTouchMoved(eng::Touch* touch, void* event) override;
    virtual void onTouchEnded(eng::Touch* touch, void* event) override;
    void onTouchCancelled(eng::Touch* touch, void* event);
    void enableBoardTouch();
    void disableBoardTouch();
    bool isBoardTouchEnabled() const override;
    // True from the start of the board's build until the end of its intro; touches are refused.
    bool isIntroRunning() const override { return introRunning_; }

    // --- properties ------------------------------------------------------------------------------
    int getRemainingBubbleCount() const override { return remainingBubbleCount_; }
    void setRemainingBubbleCount(int shots) override { remainingBubbleCount_ = shots; }
    // The level index 0..2079 (level id - 1), the row of the level table.
    int getLevel() const override { return level_; }
    int getNormalBubbleSubTolboCount() const override { return rescue_->rescuedCount(); }
    int getBoardTypeCount() const override { return boardTypeCount_; }
    int getStartBoardTypeCount() const override { return startBoardTypeCount_; }

    // --- shared with the screens around the level ---------------------------------------------

    // --- geometry (board coordinates, 720-wide design) --------------------------------------------
    GridGeometry geometry() const override;
    GridCell positionToCell(eng::Vec2 point) const { return geometry().cellUnder(point); }
    // 0 for a shifted row, 1 for an unshifted one.
    int rowSignFlag(int row) const override { return rowSignFor(row, rowParityFlag_); }
    // The rows the board scans: those in use and the free one below, at most 150.
    int rowCount() const override;
    // rowsInUse from the grid (totalHeight is left alone).
    void recountRows();
    // The rows the board would use now, from its lowest bubble row.
    int rowsInUseNow() const;
    // rowsInUse from the level table's layout, and totalHeight.
    void initRowCountFromLevel(int levelIndex);
    // The board's height from the rows in use.
    void boardHeight();
    int getRowsInUse() const override { return rowsInUse_; }
    int getStartRowCount() const override { return startRowCount_; }
    float getTotalHeight() const override { return totalHeight_; }
    bool getRowParityFlag() const override { return rowParityFlag_; }

    // --- grid queries ----------------------------------------------------------------------------
    // The bubble of a cell; nullptr for an empty cell or one outside the grid.
    Bubble* bubbleAt(int row, int column) const override;
    int bubbleCount() const override;
    // The lowest row (below rowCount) that holds a bubble, or -1.
    int lowestRow() const override;
    // The bubble of kind 6, 7 or 8 in the lowest row that has one (the right-most of that row).
    Bubble* getLowestType6Bubble() const override { return lowestBubbleOfKind(6); }
    Bubble* getLowestType7Bubble() const override { return lowestBubbleOfKind(7); }
    Bubble* getLowestType8Bubble() const override { return lowestBubbleOfKind(8); }
    bool hasOccupiedNeighbour(int row, int column) const override;
    // A random index into the level's colours (0 when the board has none).
    int randomColourSlot() const;
    bool isCellTaken(int row, int column) const override;
    // The nearest free cell next to the bubbles for a bubble entering at (row, column); (-1, -1) if none.
    GridCell pickStartCell(int row, int column) override;

    // --- kind predicates of cells (false for an empty cell); those of kinds are in kind_table.h ---
    bool isSpecialBubbleAt(int row, int column) const override;

    // --- level settings and state (filled by set-up) ---------------------------------------------
    void loadBoardSettings(int levelIndex);
    void initLevelState(int levelIndex);
    void collectLevelColours(int* list);
    void initCannonKinds();
    bool isCannonKindActive(BubbleType kind) const override;
    int getStartShotCount() const override { return startShotCount_; }
    int getStarScore(int i) const override { return i >= 0 && i < 3 ? starScores_[i] : 0; }
    float getMeterFill(int i) const override { return i >= 0 && i < 4 ? meterFills_[i] : 0; }
    int getShotOrderEntry(int row, int index) const override;
    int getShotOrderIndex() const override { return shotOrderIndex_; }
    int getAttemptNumber() const override { return attemptNumber_; }
    int getFirstShotColour() const override { return firstShotColour_; }
    int getSecondShotColour() const override { return secondShotColour_; }
    int getColourListEntry(int i) const override { return i >= 0 && i < 6 ? colourList_[i] : 0; }
    int getRescueTargetCount() const override { return rescueTargetCount_; }
    // The rescue order (seats of the freed mascots), min(rescueTargetCount, 35) entries.
    const std::vector<int>& getRescueOrder() const override { return rescueOrder_; }
    int getTolboKind() const override { return tolboKind_; }
    bool isStreakBonusArmed() const override { return streakBonusArmed_; }
    int getStartBubbleCount() const override { return startBubbleCount_; }
    bool isFixedColourLevel() const override { return fixedColourLevel_; }
    float getPendingEffectDelay() const override { return pendingEffectDelay_; }
    int getCounterValue(int row, int column) const override;
    // The start number of a counter kind; 0 for other kinds.
    int getCounterStartValue(BubbleType kind) const;
    bool isCounterKindLive(BubbleType kind) const override;
    // Colour list q of the question-mark bubbles (BoardTypeCount entries used).
    const std::array<int, 6>& getQuestionMarkColours(int q) const override;
    int getQuestionMarkCount() const override { return questionMarkCount_; }
    // Cells of plain colour bubbles that random targets (elves, tickets, start bombs) may take.
    const std::vector<eng::RefPtr<BoardCellRef>>& getCandidateCells() const override {
        return candidateCells_;
    }
    // The start-bomb cells of the pre-level booster, when it is selected.
    const std::vector<eng::RefPtr<BoardCellRef>>& getStartBombCells() const override {
        return startBombCells_;
    }
    bool hasStartBombCells() const override { return startBombCellsMade_; }

    // Which specials the level has; the per-turn parts read them.
    bool hasCannons() const override { return hasCannons_; }
    bool hasCounters() const override { return hasCounters_; }
    bool hasClouds() const { return hasClouds_; }
    bool hasLeaves() const { return hasLeaves_; }
    bool hasGears() const override { return hasGears_; }
    bool hasLanterns() const override { return hasLanterns_; }
    bool hasElves() const override;
    bool hasChains() const { return chains_->hasChains; }

    // --- set-up ----------------------------------------------------------------------------------
    void buildBoardFromLevel(int levelIndex);
    // The group colour a cell copies from a built neighbour with the same code (left before the upper
    // diagonal before the one above); 0 when none matches.
    BubbleType sameCodeNeighbourKind(int levelIndex, int row, int column, int signFlag, int code) const;
    // A colour of the level's colours, drawn with randomColourSlot (red when the level has none).
    BubbleType randomLevelColour() const override;
    // The slide of a bubble from below the board into its cell.
    void flyInToCell(eng::Node* node, int row, int column) override;
    void placeCeilingBar(eng::Node* bar);
    void addTwinkleStar(Bubble* bubble, eng::Vec2 point);
    eng::Node* getCeilingBar() const override { return ceilingBar_; }

    // --- reports to the listener (each does nothing without a listener) -------------------------
    void notifyRescuedCount();
    void notifySwapBubble();
    void notifyShowReadyGo();
    void notifyToolInUse(bool inUse);
    // Whether the listener lets the board use touches; without a listener it does not.
    bool checkTouchAllowed();
    void notifyShowToolAnimation();
    // Asks the listener to show the guide, once per level.
    void notifyShowGuideOnce() override;
    void notifyLevelWon();
    void setMascotHappy(bool happy);
    void notifyRotationState();
    // Raises a negative shot count to 0 first (the stored count too).
    void notifyShotsLeft() override;
    // The points of a score label are its tag.
    void onScoreLabelShown(eng::Node* label) override;
    void notifyTargetFly(eng::Vec2 from, eng::Vec2 to, float duration);
    void notifyMoveToColourMeter(BubbleType colour, eng::Vec2 from);
    void notifyFillColourMeter();
    void notifyShowMascotAnimation();
    bool isLevelWon() const override { return levelWon_; }

    // --- shooter ---------------------------------------------------------------------------------
    void createQueuedBubbles();
    void createShooterBubble();
    void showShooterQueue();
    BubbleType pickNextShooterColour() override;
    // Lists the plain colours on the board in first-seen order (red alone when there is none).
    void scanBoardColours();
    Bubble* getCurrentBubble() const override { return currentBubble_; }
    Bubble* getNextBubble() const override { return nextBubble_; }
    Bubble* getThirdBubble() const override { return thirdBubble_; }
    eng::Vec2 getShooterPosition() const override;

    // --- specials placed by set-up ---------------------------------------------------------------
    void createCover74Overlay(Bubble* bubble);
    void createCover78Overlay(Bubble* bubble);
    void buildGearsFromLevel(int levelIndex);
    void initLeafStates();
    // Lights the colour lanterns once the bubbles are in place.
    void showBalloonStrings();
    void applyPreLevelBoosters();
    void showDiceColourStill(eng::SkeletonAnimation* dice, BubbleType kind);

    // The board's watcher, every 0.01 s.
    void watchBoard(float dt);

    // --- shooter queue, aiming and the guide, shot flight and snapping ----------------------------
    // (shooter_queue.cpp, aiming.cpp, shot_flight.cpp)
    struct ColourCandidate {
        BubbleType colour;
        int size;
    };
    static constexpr int kGuideLines = 3;  // centre, left and right lines
    static constexpr int kGuideDotsPerLine = 100;
    static constexpr float kFlightStep = 0.014f;
    static constexpr const char* kFlightKey = "shot_flight";

    // Queue.
    void reloadShooter() override;
    void onReloadFinished();
    void swapShooterBubbles() override;
    // After a swap: an armed booster or wild ball stays on the shooter ball.
    void keepToolOnShooter(Bubble* before);
    void refreshQueuedColours() override;
    void skinAimGuide(BubbleType kind, bool forAiming);
    void skinGuideLine(int line);
    void reskinBubble(Bubble* bubble, BubbleType kind) override;
    void setShooterColour(BubbleType kind);
    Bubble* createThirdBubble();
    // The choice among exposed groups (largest first) with the level's odds.
    BubbleType chooseFromCandidates(const std::vector<ColourCandidate>& candidates);
    BubbleType getFixedColour();
    // A random entry of the board's colours, rescanned when stale; red for an empty list.
    BubbleType randomListedColour();
    void setThirdBallOn(bool on) override { thirdBallOn_ = on; }
    bool isReloading() const override { return reloading_; }
    int getColoursGenerated() const override { return coloursGenerated_; }
    void setColoursGenerated(int n) override { coloursGenerated_ = n; }

    // Aiming and firing.
    void drawAimGuide(eng::Vec2 point);
    void setAimAngle(eng::Vec2 point);
    void hideAimGuide();
    void hideAimGuideDots();
    void placeShooterArrow();
    void hideShooterArrow();
    eng::Sprite* getAimArrow() const override { return aimArrow_; }
    bool guideHitsBoard(eng::Vec2 point) const;
    static bool circlesOverlap(eng::Vec2 a, float ra, eng::Vec2 b, float rb);
    // The cell a shot stopping at this point snaps into.
    GridCell findGuideLandingCell(eng::Vec2 point) const;
    // The guide's path from a point along a direction: its end, bounces and landing cell.
    void predictGuidePath(eng::Vec2 from, eng::Vec2 direction) override;
    GridCell getGuideLandingCell() const override { return guideLandingCell_; }
    eng::Vec2 getFirstBounce() const override { return firstBounce_; }
    // Dots of a line that show now.
    int getGuideDotCount(int line = 0) const override;
    void animateGuideDots(int line, int count);
    void resetGuideDots(int line);
    void launchShot(eng::Vec2 point) override;
    void startFlight();
    // Removes the flight step (the level-end check of the turn does).
    void stopFlight();
    void setShooterReady();
    void playLaunchTrail();
    bool isShooterReady() const override { return shooterReady_; }
    bool isShotFlying() const override { return shotFlying_; }
    bool isShotInProgress() const override { return shotInProgress_; }
    // The row of the ceiling line: row 0's centre height.
    float ceilingLine() const override;

    // Flight and snapping.
    void updateFlight(float dt);
    bool hitsSideWall(eng::Vec2 point) const override;
    bool hitsBoard(eng::Vec2 point) const override;
    // The ceiling, or a bubble (ghosts aside) whose centre lies closer than `reach`.
    bool touchesBoard(eng::Vec2 point, float reach) const;
    // The nearest free cell around the point (the window widens when it is full); (-1, -1) only for a
    // full grid.
    GridCell findSnapCell(eng::Vec2 point) const override;
    void snapToGrid(Bubble* ball, bool isMainShot, bool isLeftBall) override;
    void pushNeighbours(int row, int column, bool flag, float strength, Bubble* bubble);
    void restoreGhostCover(Bubble* ball);
    // Ripple offset of a bubble at this distance from the landing.
    GridCell getShotLandingCell() const override { return shotCell_; }
    // The cell the guide predicted when the last shot was fired, and whether the shot snapped there.
    GridCell getFiredPrediction() const override { return firedPrediction_; }
    bool lastShotHitPrediction() const override { return lastLandingMatched_; }

    // --- resolution, dropping, turn chain, level end and shot bonus --------------------------------
    // (match_and_pop.cpp, dropping.cpp, turn_chain.cpp, shot_bonus.cpp)
    // Contract with the landing: it calls resetGroupCounter() and markGroup(cell, sign, shot colour),
    // puts the shot in its grid cell with RowCol and Flag set, and at the end of its landing move
    // calls resolveLandedShot(shot). Firing a shot calls lowerDropGuard().
    void resetGroupCounter() override {
        groupCounter_ = 0;
        groupCells_.clear();
    }
    int getGroupCounter() const override { return groupCounter_; }
    // Same-colour fill from a cell; every joining bubble gets IsSame and adds one to the counter.
    void markGroup(int row, int column, bool rowSign, BubbleType colour) override;
    void resolveLandedShot(Bubble* shot) override;
    void clearMatchedGroup(int row, int column, bool rowFlag);
    void triggerNeighbourSpecials(int row, int column, bool rowFlag);
    // Pops one bubble after a delay; the caller empties its cell.
    void popBubble(Bubble* bubble, float delay, bool inFlight, bool hard) override;
    // Scores the item of a cell (or one falling or flying at a point) with a rising label.
    void scorePopped(int row, int column, float delay, bool atPoint = false, eng::Vec2 point = {},
                     bool high = false, bool dropped = false);
    void onShotTargetArrived(bool addsShots) override;
    float getLargestDelay() const override { return largestDelay_; }
    void raiseLargestDelay(float d) override { largestDelay_ = std::max(largestDelay_, d); }
    int getStreakLevel() const override { return streakLevel_; }
    int getComboCount() const override { return comboCount_; }
    int getMatchStreak() const override { return matchStreak_; }
    int getShotPoints() const override { return shotPoints_; }
    // Dropping: the turn raises the request, the watcher runs the check once per shot.
    void requestHangingCheck() override { dropRequested_ = true; }
    bool isDropRequested() const override { return dropRequested_; }
    void lowerDropGuard() { dropDone_ = false; }
    void checkFalling() override;
    // The hanging check's held cells, without dropping anything.
    void markHeldBubbles();
    void dropFloatingBubbles();
    int getConsecutiveDrops() const override { return consecutiveDrops_; }
    float getTurnEndExtraDelay() const override { return turnEndExtraDelay_; }
    // Turn chain and level end.
    void endTurn(float delay) override;
    // Gear levels: the gears turn before the scroll, which waits for their moves.
    void endTurnWithGears(float delay);
    // Returns the seconds from now at which the board's overlay node has finished its move.
    float scrollBoard();
    // The seconds a scroll by `diff` rows takes.
    float scrollTime(int diff) const;
    // The seconds the scroll after this turn's gear moves will take.
    float gearMoveTime() const;
    // The wait of a gear turn between the gears' step and the scroll.
    float gearTurnWait() const;
    void checkLevelEnd();
    void showOutOfMoves() override;
    void addExtraBubbles(int n) override;
    void resumeAfterExtraShots(int mode);
    void showLastMovesNotice();
    // Shows the queue for the shots left after a shot target changed them.
    void showQueueForShots();
    void showOneTargetLeftNotice();
    // The board-wide effect of a milestone combo.
    void playBoardOverlayAnimation() override;
    // The light behind the shooter while the won level spends its shots.
    void playWinLight();
    eng::SkeletonAnimation* getWinLight() const { return winLightSkeleton_; }
    // One extra shot's two sprites: shown around the node, then flown to the shooter.
    void flyInExtraShot(eng::Node* centre, int i);
    void takeBonusShot();
    void stopKeptParticles();
    bool isTurnRunning() const override { return turnRunning_; }
    bool isLevelDecided() const override { return levelDecided_; }
    // The shots left when the level was judged won (before the bonus spends them).
    int getWonShotsLeft() const override { return wonShotsLeft_; }
    // Every countable bubble left: the win needs none.
    int countBubblesToClear() const;
    void runShotBonus();
    // Specials of the resolution (specials/board_special_reactions.cpp): a booster or wild ball
    // that landed, a shot target (overlay 15 adds two shots, 16 takes two) collected at a delay, and a
    // special bubble next to the landing cell or hit by a blast, set off after a delay.
    // A shot target in a clear: overlay 16 (plusTwo) gives two shots, overlay 15 takes two; its token
    // flies to the shot counter and changes the count when it arrives.
    void collectShotTarget(int row, int column, float delay, bool plusTwo);
    void flyShotTargetToken(eng::Vec2 from, float delay, bool addsShots);
    bool wasShotConsumed() const override { return shotConsumed_; }
    const ShotHits& shotHits() const override { return shotHits_; }
    // The combo panel of a shot's points: the streak of clearing shots, the specials set off and the
    // freed targets.
    void showComboPanel(int row, int column, bool special);
    // Jewels next to a cleared cell take the group's colour (or pop, after the wild ball).
    void popKind13Group(int landRow, int landColumn, int row, int column, BubbleType groupKind);
    void turnJewelIntoColour(int row, int column, BubbleType kind, float delay);
    // A clear of twenty or more: ribbons and a burst, once until it has been hidden again.
    void celebrateBigClear();
    bool isBigClearReady() const { return bigClearReady_; }

    // --- obstacles (specials/board_obstacles.cpp, board_covers.cpp) ---------------------------------
    bool touchesCoveredBubble(int row, int column, bool rowFlag) const;
    bool touchesLinkedBubble(int row, int column, bool rowFlag) const;
    bool touchesMeterDrainBubble(int row, int column, bool rowFlag) const;
    void markCoveredBubble(int row, int column);
    // Breaks every marked cover not yet broken this turn.
    void hitCoveredBubble();
    void popCloud(int row, int column, float delay);
    void markLinkedBubbles(int row, int column, bool rowFlag);
    void popLinkedBubbles(int row, int column);
    // Pops every meter-drain bubble marked in the mark plane; the meters empty once a shot.
    void popMeterDrainBubble();
    // The shot itself pops with a reaction next to it (nothing when a group already took it).
    void popShotForReaction(int row, int column);
    // A blast bubble goes off with its own blast; false for any other bubble.
    bool setOffBlast(int row, int column, bool rowFlag);
    void clearLeafAt(int row, int column);
    // Chains, linked and meter-drain bubbles, covers and clouds that a clear or a blast reached react
    // after the delay; false for any other bubble.
    bool reactAsObstacle(int row, int column, float delay);

    // --- gift bags and dice (specials/board_gift_bags.cpp, board_dice.cpp) ----------------------------
    bool openGiftBag(int landRow, int landColumn, int row, int column);
    void changeGiftBag(int row, int column, float delay);
    void applyGiftBagOutcome(Bubble* bag);
    BubbleType randomMeterColour();
    void turnIntoKind(Bubble* bubble, BubbleType kind);
    void turnIntoChargedKind(Bubble* bubble, BubbleType kind);
    void turnIntoTargetKind(Bubble* bubble, BubbleType kind);
    void throwDice(int row, int column);
    void getDiceColourName(int row, int column, BubbleType kind);
    void rollPendingDice();

    // --- chains (specials/board_chains.cpp) ------------------------------------------------------------
    void popChainedBubbles(int row, int column, bool rowFlag, BubbleType link, float delay);
    void breakChainAnimation(int row, int column, float delay);
    void clearBrokenChains();

    // --- counters (specials/board_counters.cpp) ----------------------------------------------------------
    void stepCounters();

    // --- colour boosters (specials/board_colour_boosters.cpp) ---------------------------------------
    void armRedBooster() override { armColourBooster(BoosterColour::kRed); }
    void armGreenBooster() override { armColourBooster(BoosterColour::kGreen); }
    void armYellowBooster() override { armColourBooster(BoosterColour::kYellow); }
    void armBlueBooster() override { armColourBooster(BoosterColour::kBlue); }
    void armColourBooster(BoosterColour colour);
    void armAllBoosters() override;
    void cancelColourBoosters() override;
    bool isBoosterBallArmed() const override;
    void setMeterBusy(bool busy) override { boosters_->meterBusy = busy; }
    BoosterPart& boosters() const { return *boosters_; }
    // Shows or hides the yellow booster's two extra balls as the shot is fired.
    void updateComboDisplay();
    void fadeOutCellMasks();
    // Hangs the armed colours' overlays on the shooter ball again (after a swap).
    void reattachBoosterOverlays();
    void removeBoosterOverlays(Bubble* ball);
    void removeYellowExtraBalls();
    // A booster or tool ball that landed: its blast, combination or clear instead of a match. True
    // when the shot was one (the turn is then its to end).
    bool resolveBoosterShot(Bubble* shot, int row, int column, bool rowFlag);

    // --- the blast rule and the single blasts (specials/board_blasts.cpp) --------------------------
    // What every blast does with one cell it reaches, t seconds from its start; the step it took
    // (kUntouchable for an empty or skipped cell).
    Blasted blastCell(int row, int column, float t, const BlastDelays& delays, BlastTally& tally);
    // The end of a blast's turn: its own base, stretched by gift bags (giftBagTime past the latest
    // traveller) and by the cells' own effects. Written to largestDelay.
    float blastEndDelay(float base, float giftBagTime, const BlastTally& tally);
    void bombBlast(int row, int column, bool rowFlag, float step, const char* animation, int frames,
                   float frameTime, bool ringSprites);
    void clearRowBlast(int row, int column, bool rowFlag);
    void clearColumnBlast(int row, int column, bool rowFlag);
    void smallBlast(int row, int column, bool rowFlag, bool hitNeighbours, bool endsTurn);
    void runYellowBooster();
    void collectChargeBubble(int row, int column, float delay);
    // A special set off by a blast: after the delay it reacts by its kind.
    void triggerSpecialAfter(int row, int column, float delay);
    void runSpecialReaction(int row, int column);
    // When the own effect of a cell popped at `delay` ends.
    float getPopEffectDelay(int row, int column, float delay) const;
    // The centre of a blast: a ghost again where the shot took a ghost's cell, else emptied.
    void clearBlastCentre(int row, int column, bool keepGhost = true);
    void removeFromCell(int row, int column);
    // The frame animation prefix1.png .. prefixN.png, made once per board.
    eng::Animation* lookAnimation(const char* prefix, int frames, float frameTime);
    void playFrameAnimationAt(eng::Vec2 at, const char* prefix, int frames, float frameTime, float delay,
                              int z = kBlastLookZ, float rotation = 0);
    // A flash over a blasted cell, from a pool that never cuts a running flash short.
    void playCellFlashAt(eng::Vec2 at, float delay);
    // The bomb's centre flash and the shocks of its rings, pointing `rotation` degrees away from it.
    void playCentreFlash(eng::Vec2 at, float delay, float hold);
    void playShockSprite(eng::Vec2 at, float delay, float rotation, float hold);
    void addBeamSprite(int row, int column, float delay);
    // Later obstacles' entry points; each keeps the plain pop (or nothing) until its obstacle is built.
    void turnCellIntoGhost(int row, int column);
    void hitRock(int row, int column, float delay);
    // A column's sweep finds the chain group of a chained cell before the cell reacts.
    void flagChainGroup(int row, int column, BubbleType chain);
    bool hitLeafCell(int row, int column, float delay);
    bool isGiftBagCell(int row, int column) const;
    static constexpr int kBlastLookZ = 130;
    static constexpr int kFlashZ = 140;
    // Ten rows of twelve cells, the widest band; the flashes mark only its popped cells.
    static constexpr std::size_t kLookPoolSize = 120;
    static constexpr std::size_t kFlashPoolSize = 60;
    static constexpr std::size_t kFlashPoolReserve = 200;

    // --- combinations (specials/board_combinations.cpp) -------------------------------------------
    void runCombination(Combination combination, int row, int column, bool rowFlag);
    eng::Node* comboRunner() const { return comboRunner_; }

    // --- tools (specials/board_tools.cpp) ------------------------------------------------------------
    bool canUseTool() const override;
    void armWildBall() override;
    void cancelWildBall() override;
    void showWildBallEffect();
    void hideWildBallEffect();
    void armLineTool() override;
    void lineToolClear(int row, int column);
    void disarmLineTool();
    void showThirdBall();
    // The wild ball's clear: the colour groups of the six neighbours.
    void clearAround(int row, int column, bool rowFlag);
    void hitRocksAround(int row, int column, bool rowFlag);

    // --- pre-level boosters (specials/board_pre_level_boosters.cpp) ---------------------------------
    void applyVideoBooster();
    void placeStartBombs();
    void placeBombAt(int row, int column);
    void showLightningStrikes();
    void showLightningEffect();
    void showLightningSpark(eng::Vec2 at, float scale, float duration);
    void showSuperSwapEffect();
    const std::array<bool, BoardStart::kPreLevelSlots>& preLevelSelection() const {
        return preLevelSelected_;
    }
    int videoBooster() const { return videoBooster_; }

    // --- parts ----------------------------------------------------------------------------------------
    const std::vector<BoardPart*>& partList() const override { return partList_; }
    RescuePart& rescue() const { return *rescue_; }
    CoverPart& covers() const { return *covers_; }
    ChainPart& chains() const { return *chains_; }
    DicePart& dice() const { return *dice_; }
    CounterPart& counters() const { return *counters_; }
    TogglePart& toggles() const { return *toggles_; }
    CannonPart& cannons() const { return *cannons_; }
    GearPart& gears() const { return *gears_; }
    LeafPart& leaves() const { return *leaves_; }
    ElvesPart& elves() const { return *elves_; }
    BoardEffects& effects() override { return *effects_; }
    // What a pop sets off besides itself, part by part.
    void onBubblePopEffects(Bubble* bubble, float delay);
    // The shot bonus is paid: the screen takes the level-won hand-off, once.
    void reportLevelWon();
    void setOutOfShots(bool v) override { outOfShots_ = v; }

    // --- BoardView -------------------------------------------------------------------------------------
    void clearCell(int row, int column) override;
    void placeBubble(int row, int column, Bubble* bubble) override;
    void clearPickedCells() override { takenCells_.clear(); }
    eng::Vec2 cellToPosition(int row, int column) const override {
        return geometry().cellCentre(row, column);
    }
    int levelIndex() const override { return level_; }
    int lowestRowAtShot() const override { return launchLowestRow_; }
    int rowsInUse() const override { return rowsInUse_; }
    int watcherTicks() const override { return watcherTicks_; }
    bool isLeafCovered(int row, int column) const override;
    std::vector<eng::RefPtr<BoardCellRef>> drawCandidateCells(int count) override;
    void scoreCell(int row, int column, float delay) override { scorePopped(row, column, delay); }
    void strikeCell(int row, int column, float delay) override;
    bool isLevelOver() const override { return levelOver_; }
    bool isOutOfShots() const override { return outOfShots_ || outOfMovesFlag_; }
    void holdTouches() override;
    void settleAfterStrikes(float delay) override;
    eng::Node* layer() override { return this; }
    BoardHudListener* listener() const override { return hudListener_; }

  protected:
    BoardLayerImpl() = default;
    friend class BubbleBoardLayer;

  private:
    void registerInstance();
    void clearPlanes();
    void createTouchListener();
    void createWinLight();
    void createReusableNodes();
    Bubble* lowestBubbleOfKind(BubbleType kind) const;
    int lastLevelRowWithBubble(int levelIndex) const;
    void countAttempt();
    void dealScriptColours();
    void makeRescueOrder();
    // Building the cells.
    void placeCell(int levelIndex, int row, int column);
    BubbleType cellColour(int levelIndex, int row, int column, int code, int sel, bool& fromSel);
    void addOverlayCodeSprite(Bubble* bubble, int code);
    void addCannonBase(Bubble* bubble);
    bool addPlaneThreeOverlay(Bubble* bubble, int row, int column, int ov);
    void addRescueTarget(Bubble* bubble, int row, int column);
    void addMaskChild(Bubble* bubble);
    void addCounterParts(Bubble* bubble, int row, int column);
    void addLateOverlay(Bubble* bubble, int row, int column, int ov);
    void placeQuestionMarks(int levelIndex);
    void placeCovers();
    // Random targets.
    std::vector<eng::RefPtr<BoardCellRef>> drawTargets(std::vector<eng::RefPtr<BoardCellRef>>& pool,
                                                       int count);
    void chooseStartBombCells();
    void runIntro();
    void finishIntro();
    Bubble* makeShooterBubble(eng::Vec2 position, float scale);

    // --- links ---
    BoardHudListener* hudListener_ = nullptr;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    eng::SkeletonAnimation* winLightSkeleton_ = nullptr;
    eng::Node* introNode_ = nullptr;
    eng::Node* turnChainNode_ = nullptr;
    eng::Node* ceilingBar_ = nullptr;
    eng::Node* ribbon_ = nullptr;
    std::array<eng::Vec2, 3> shooterSlots_{};
    std::array<bool, BoardStart::kPreLevelSlots> preLevelSelected_{};

    // --- properties ---
    int remainingBubbleCount_ = 0;
    eng::Vec2 realCenter_, realLeft_, realRight_;
    int level_ = 0;
    int boardTypeCount_ = 0;
    int startBoardTypeCount_ = 0;

    // --- geometry ---
    int rowsInUse_ = 0;
    int startRowCount_ = 0;
    float totalHeight_ = 0;
    bool rowParityFlag_ = false;
    int lastFilledRow_ = 0;
    float visibleWidth_ = 0, visibleHeight_ = 0;

    // --- settings and counters ---
    int startShotCount_ = 0;
    std::array<int, 3> starScores_{};
    std::array<float, 4> meterFills_{};
    std::array<int, 6> colourList_{};
    std::array<bool, 6> colourPresent_{};
    bool colourListCurrent_ = false;
    int rescueTargetCount_ = 0;
    std::vector<int> rescueOrder_;
    int attemptNumber_ = 0;
    // The level settings' shot scripts, one row per attempt.
    std::vector<std::array<int, kScriptLength>> shotOrderTable_ =
        std::vector<std::array<int, kScriptLength>>(kScriptRows);
    int shotOrderIndex_ = 0;
    int firstShotColour_ = 0, secondShotColour_ = 0;
    int startBubbleCount_ = 0;
    int suitId_ = 0;
    int tolboKind_ = 0;
    bool streakBonusArmed_ = false;
    int gameRole_ = 0;
    int saveVersion_ = 0;

    // --- play state that set-up starts ---
    bool introRunning_ = false;
    bool levelWon_ = false;
    bool guideShown_ = false;
    bool fixedColourLevel_ = false;
    bool superSightOn_ = false;
    float specialTurnPause_ = 0;
    float pendingEffectDelay_ = 0;
    std::array<bool, kCannonKinds> cannonKindActive_{};
    std::array<int, kCounterKinds> counterStartValues_{};
    std::array<std::array<int, 6>, kMaxQuestionMarks> questionMarkColours_{};
    int questionMarkCount_ = 0;
    bool hasCannons_ = false, hasCovers_ = false, hasToggleBubbles_ = false, hasToggleOverlays_ = false;
    bool hasQuestionMarks_ = false, hasCounters_ = false, hasClouds_ = false, hasLeaves_ = false;
    bool hasGears_ = false, hasLanterns_ = false;
    bool balloonStringsShown_ = false;
    std::vector<eng::RefPtr<BoardCellRef>> candidateCells_;
    std::vector<eng::RefPtr<BoardCellRef>> startBombCells_;
    bool startBombCellsMade_ = false;
    // The cells pickStartCell handed out this turn, at most CannonPart::kMaxTargets.
    std::vector<GridCell> takenCells_;

    // --- planes, all cleared by init ---
    BubbleGrid grid_;
    Plane<std::uint8_t> markGrid_{};
    Plane<int> gearRingGrid_{};
    Plane<eng::Node*> gearNodeGrid_{};
    Plane<int> cannonGrid_{};
    Plane<std::uint8_t> coverGrid_{};
    Plane<std::uint8_t> toggleGrid_{};
    Plane<std::uint8_t> leafGrid_{};
    Plane<std::uint8_t> leafCoverGrid_{};
    Plane<std::uint8_t> leafActiveGrid_{};
    Plane<eng::Vec2> leafPointGrid_{};
    Plane<int> groupGrid_{};
    Plane<std::uint8_t> groupVisitedGrid_{};
    Plane<std::uint8_t> linkedGrid_{};

    // --- shooter ---
    Bubble* currentBubble_ = nullptr;
    Bubble* nextBubble_ = nullptr;
    Bubble* thirdBubble_ = nullptr;
    BubbleType nextKind_ = 0, thirdKind_ = 0;
    int coloursGenerated_ = 0;

    // --- reusable nodes of the effects and the shooter ---
    std::vector<eng::Label*> labelPool_;
    // The bomb's shock sprites and centre flashes, taken in turn (the index wraps from the last to 0).
    std::vector<eng::Sprite*> spritePool_;
    std::size_t spritePoolNext_ = 0;
    eng::Sprite* nextShockSprite();
    std::vector<eng::Sprite*> queueMarkers_;
    std::vector<eng::Sprite*> queueMarkersSmall_;
    eng::Sprite* shooterBase_ = nullptr;
    eng::Sprite* shooterGlow_ = nullptr;
    eng::Sprite* landingMarker_ = nullptr;
    eng::Sprite* aimArrow_ = nullptr;
    eng::Node* swapHint_ = nullptr;

    // --- shooter, aiming and flight state ---
    bool touchGateOpen();
    bool canAim() const;
    // Whether another finger than this one owns the aim; a finger whose lift the board missed (its
    // listener was off or paused then) no longer does.
    bool aimOwnedByOther(const eng::Touch* touch);
    // Whether the bubble sits in a cell of the grid.
    bool isOnGrid(const Bubble* bubble) const;
    bool inAimBand(eng::Vec2 p) const;
    bool aimAt(eng::Vec2 p);
    void placeGuideDots(int line, eng::Vec2 direction);
    std::string guideDotFrame(BubbleType kind) const;
    int countGroupInRegion(int row, int column, BubbleType colour, int top, int bottom,
                           Plane<std::uint8_t>& visited) const;
    bool thirdBallOn_ = false;
    bool reloading_ = false;
    bool shooterReady_ = true;
    bool shotFlying_ = false;
    bool shotInProgress_ = false;
    Bubble* flyingBall_ = nullptr;
    eng::RefPtr<eng::Touch> aimTouch_;  // the finger that owns the aim
    Bubble* leftBall_ = nullptr;
    Bubble* rightBall_ = nullptr;
    bool leftBallFlying_ = false, rightBallFlying_ = false;
    int launchLowestRow_ = -1;
    std::array<std::vector<eng::Sprite*>, kGuideLines> guideDots_;
    std::array<std::vector<eng::Vec2>, kGuideLines> guidePoints_;
    // The colour the dots should show and the skin each line's dots do show: a hidden line is
    // re-skinned when it is next placed, not at every reload.
    BubbleType guideKind_ = 0;
    std::array<int, kGuideLines> guideLineSkin_{};
    // Per line, one past the last dot shown since the line was last hidden whole: the dots beyond it
    // are hidden, so the questions about shown dots read no sprite that cannot answer yes.
    std::array<std::size_t, kGuideLines> guideShownEnd_{};
    eng::Vec2 firstBounce_, secondBounce_, guideEndPoint_;
    GridCell guideLandingCell_;
    std::array<GridCell, 6> guideAround_{};
    GridCell firedPrediction_;
    GridCell shotCell_;
    int shotSign_ = 0;
    bool lastLandingMatched_ = false;
    bool ghostReplaced_ = false;
    BubbleType replacedGhostKind_ = 0;

    // --- resolution and turn state ---
    void popLandedShot(int row, int column);
    // How the landing cell of a cleared group goes: with the group, at once without points (next to
    // a cover), or left for the linked or meter-drain bubble next to it to take.
    enum class LandingCellStep { kClears, kPopsUnscored, kWaits };
    LandingCellStep landingCellStep(int row, int column, bool rowFlag) const;
    void fillHeld(int row, int column);
    void spreadHeld(int rows);
    void runDropJump(Bubble* bubble, int row, int column);
    void onDroppedBubbleLanded(Bubble* bubble);
    eng::Label* nextScoreLabel();
    void winLevel();
    void loseLevel();
    void reloadAfterShot();
    // Clears what the previous shot's resolution left in the per-shot flags.
    void beginResolution();
    void launchLineTool();
    void resolveLineToolShot(GridCell target);
    void refreshQueueAfterTurn();
    void closeTurn();
    // Runs the parts' step of the turn's end; returns the largest wait one asks for.
    float runPartsTurnEnd(float settled);
    bool balloonOnlyGroup(int row, int column) const;
    static constexpr int kTouchOnActionTag = 140;
    bool shotUsedTool_ = false;
    bool specialReacted_ = false;
    ShotHits shotHits_;
    BubbleType shotKind_ = 0;
    int levelNoticeCount_ = 0;
    int comboExtraScore_ = 0;
    bool bigClearReady_ = true;
    eng::SkeletonAnimation* bigClearSkeleton_ = nullptr;
    static constexpr int kBigClearZ = 100;
    int specialCoin_ = 0;
    int groupCounter_ = 0;
    float largestDelay_ = 0;
    bool groupCleared_ = false;
    // Colours 1..4 dropped this turn whose meter still owes the drop its fill step.
    std::array<bool, 4> colourDropFlags_{};
    bool chargesMeter(BubbleType kind) const;
    bool shotConsumed_ = false;
    bool poppedThisShot_ = false;
    int streakLevel_ = 1;
    int comboCount_ = 0;
    int matchStreak_ = 0;
    int shotsFired_ = 0;
    int shotPoints_ = 0;
    int bonusPoints_ = 0;
    int freedThisShot_ = 0;
    int scoreLabelIndex_ = 0;
    GridCell landingCell_{-1, -1};
    bool dropRequested_ = false;
    bool dropDone_ = false;
    int watcherTicks_ = 0;
    int consecutiveDrops_ = 0;
    int dropScorePool_ = 0;
    float turnEndExtraDelay_ = 0;
    bool endTurnGuard_ = false;
    bool turnRunning_ = false;
    bool levelDecided_ = false;
    bool levelOver_ = false;
    bool outOfMovesFlag_ = false;
    bool extraShotsFlag_ = false;
    int targetsFlying_ = 0;
    int previousRowCount_ = 0;
    bool oneTargetLeftShown_ = false;
    int wonShotsLeft_ = 0;
    std::vector<eng::RefPtr<eng::Node>> keptParticles_;
    // The cells markGroup took since the counter was reset, and the hanging check's result: per row
    // a mask of the held cells (column c at bit c).
    std::vector<GridCell> groupCells_;
    std::array<unsigned, kRows> heldRows_{};
    bool isHeld(int row, int column) const { return (heldRows_[row] >> column) & 1u; }
    void setHeld(int row, int column, bool held) {
        heldRows_[row] = held ? heldRows_[row] | (1u << column) : heldRows_[row] & ~(1u << column);
    }

    // --- parts ---
    void makeParts();
    std::vector<std::unique_ptr<BoardPart>> parts_;
    std::vector<BoardPart*> partList_;
    RescuePart* rescue_ = nullptr;
    ElvesPart* elves_ = nullptr;
    BoardEffects* effects_ = nullptr;
    BoosterPart* boosters_ = nullptr;
    CoverPart* covers_ = nullptr;
    ChainPart* chains_ = nullptr;
    DicePart* dice_ = nullptr;
    CounterPart* counters_ = nullptr;
    TogglePart* toggles_ = nullptr;
    CannonPart* cannons_ = nullptr;
    GearPart* gears_ = nullptr;
    LeafPart* leaves_ = nullptr;
    bool outOfShots_ = false;
    bool levelWinShown_ = false;

    // --- boosters, blasts and tools ---
    void addBoosterOverlay(Bubble* ball, BoosterColour colour, bool shown);
    Bubble* makeYellowExtraBall();
    void resolveSideBallLanding();
    Bubble* deferredShot_ = nullptr;  // the yellow shot waits for its side balls
    eng::Node* comboRunner_ = nullptr;
    struct LookAnimation {
        const char* prefix;
        int frames;
        float frameTime;
        eng::RefPtr<eng::Animation> animation;
    };
    std::vector<LookAnimation> lookAnimations_;
    IdleSpritePool flashPool_;
    IdleSpritePool lookPool_;
    // Every look of a blast runs in this one action on the board.
    eng::RefPtr<BlastLooks> blastLooks_;
    void playLook(eng::Sprite* sprite, eng::Animation* animation, float delay, bool removeAtEnd,
                  IdleSpritePool* pool, std::size_t slot);
    std::vector<eng::Node*> wildEffects_;
    eng::Node* lineToolIndicator_ = nullptr;
    eng::Node* lightningLayout_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> lightningTimeline_;
    bool lineToolShot_ = false;
    int videoBooster_ = -1;
    bool preLevelRunning_ = false;
};

}  // namespace qb
