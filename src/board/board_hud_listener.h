#pragma once

#include "board/bubble_type.h"
#include "eng/base/geometry.h"

namespace qb {

// Why a level is over; no report passes one today, the listener operation keeps room for it.
enum class GameOverType : int {
    kOutOfShots = 0,
};

// What the board reports to the screen that holds it. The screen implements it and hands itself to
// the board right after creating it; the board never owns it. Points are in the board's coordinates.
// levelWon is true once the level has been judged won, so that the level-end bonus can be told apart.
class BoardHudListener {
  public:
    virtual void bubbleLayerNotifyUpdateRescuedCount(int rescued) = 0;
    virtual void bubbleLayerNotifyCollectTool(BubbleType colour, eng::Vec2 from, float duration) = 0;
    virtual void bubbleLayerNotifySwapBubble() = 0;
    virtual void bubbleLayerNotifyShowReadyGo() = 0;
    virtual void bubbleLayerNotifyShowComboPanel(int points, float delay, eng::Vec2 at, bool bonus,
                                                 bool praise, int combo, bool milestone) = 0;
    virtual void bubbleLayerSetToolInUse(bool inUse) = 0;
    virtual void bubbleLayerNotifyUpdateToolState() = 0;
    // Whether the board may use a touch for aiming, swapping or firing.
    virtual bool bubbleLayerCheckTouch() = 0;
    virtual void bubbleLayerNotifyUpdateColourMeter(BubbleType colour, bool full) = 0;
    virtual void bubbleLayerNotifyShowToolAnimation() = 0;
    virtual void bubbleLayerNotifyShowGuide() = 0;
    virtual void bubbleLayerNotifyShowWinLayer() = 0;
    virtual void bubbleLayerSetMascotHappy(bool happy) = 0;
    virtual void bubbleLayerNotifyShowGameOver(GameOverType type) = 0;
    virtual void bubbleLayerNotifyUpdateRotationState() = 0;
    virtual void bubbleLayerNotifyUpdateToolTrip() = 0;
    virtual void bubbleLayerNotifyUpdateRemainingBubble(int shots, bool levelWon) = 0;
    // The points to add (one pop, combo or bonus at a time), not a total.
    virtual void bubbleLayerNotifyUpdateScore(int points, bool levelWon) = 0;
    virtual void bubbleLayerNotifyShowTargetFly(eng::Vec2 from, eng::Vec2 to, float duration) = 0;
    virtual void bubbleLayerNotifyMoveToColourMeter(BubbleType colour, eng::Vec2 from) = 0;
    virtual void bubbleLayerNotifyShowMascotAnimation() = 0;

  protected:
    ~BoardHudListener() = default;
};

}  // namespace qb
