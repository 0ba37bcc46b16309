#pragma once

#include "board/bubble_type.h"
#include "eng/base/geometry.h"

namespace qb {

// Why a level is over; no report passes one today, the listener operation keeps room for it.
enum class GameOverType : int {
    kOutOfShots = 0,
};

// What the board reports to the screen that holds it: the only way the board reaches the screens
// around it. The screen implements it and hands itself to the board right after creating it; the
// board never owns it. Every report has an empty default, so a listener overrides what it acts on.
// Points are in the board's coordinates unless a report says otherwise. levelWon is true once the
// level has been judged won, so that the level-end bonus can be told apart.
class BoardHudListener {
  public:
    virtual void bubbleLayerNotifyUpdateRescuedCount(int /*rescued*/) {}
    virtual void bubbleLayerNotifyCollectTool(BubbleType /*colour*/, eng::Vec2 /*from*/, float /*duration*/) {
    }
    virtual void bubbleLayerNotifySwapBubble() {}
    virtual void bubbleLayerNotifyShowReadyGo() {}
    // A score pop-up: points rising from a point after a delay, a bonus panel or a combo panel.
    virtual void bubbleLayerNotifyShowComboPanel(int /*points*/, float /*delay*/, eng::Vec2 /*at*/,
                                                 bool /*bonus*/, bool /*praise*/, int /*combo*/,
                                                 bool /*milestone*/) {}
    virtual void bubbleLayerSetToolInUse(bool /*inUse*/) {}
    virtual void bubbleLayerNotifyUpdateToolState() {}
    // Whether the board may use a touch for aiming, swapping or firing.
    virtual bool bubbleLayerCheckTouch() { return false; }
    virtual void bubbleLayerNotifyUpdateColourMeter(BubbleType /*colour*/, bool /*full*/) {}
    virtual void bubbleLayerNotifyShowToolAnimation() {}
    virtual void bubbleLayerNotifyShowGuide() {}
    // The shot bonus has been paid: the level-won hand-off (piggy bank, then the won screen).
    virtual void bubbleLayerNotifyShowWinLayer() {}
    virtual void bubbleLayerSetMascotHappy(bool /*happy*/) {}
    // Out of shots with the level not won: the out-of-moves offer.
    virtual void bubbleLayerNotifyShowGameOver(GameOverType /*type*/) {}
    virtual void bubbleLayerNotifyUpdateRotationState() {}
    virtual void bubbleLayerNotifyUpdateToolTrip() {}
    virtual void bubbleLayerNotifyUpdateRemainingBubble(int /*shots*/, bool /*levelWon*/) {}
    // The points to add (one pop, combo or bonus at a time), not a total.
    virtual void bubbleLayerNotifyUpdateScore(int /*points*/, bool /*levelWon*/) {}
    virtual void bubbleLayerNotifyShowTargetFly(eng::Vec2 /*from*/, eng::Vec2 /*to*/, float /*duration*/) {}
    // A cleared bubble of a colour charges that colour's meter.
    virtual void bubbleLayerNotifyMoveToColourMeter(BubbleType /*colour*/, eng::Vec2 /*from*/) {}
    virtual void bubbleLayerNotifyShowMascotAnimation() {}

    // --- what the screen builds around the board ---------------------------------------------------
    // The shooter bar goes under the board's bubbles once the queue first shows.
    virtual void bubbleLayerNotifyShowShooterQueue() {}
    // A freed mascot has reached its seat: the mascot's sign shows.
    virtual void bubbleLayerNotifyShowRescueSign() {}
    // The colour meter charged last by this shot takes its fill step.
    virtual void bubbleLayerNotifyFillColourMeter() {}
    // A charge bubble popped: the meter of its colour fills at once.
    virtual void bubbleLayerNotifyChargeColourMeterFull(BubbleType /*colour*/, eng::Vec2 /*from*/) {}
    // The first level's notice: a shot that matched nothing.
    virtual void bubbleLayerNotifyShowLevelNotice() {}
    // A meter-drain bubble popped: every colour meter runs down to empty.
    virtual void bubbleLayerNotifyClearColourMeters() {}
    // Five shots are left: the last-moves notice.
    virtual void bubbleLayerNotifyShowLastMoves() {}
    // A bubble carrying an event ticket popped; the ticket leaves from this point (world coordinates).
    virtual void bubbleLayerNotifyTicketPopped(BubbleType /*overlay*/, eng::Vec2 /*worldPoint*/) {}

  protected:
    ~BoardHudListener() = default;
};

}  // namespace qb
