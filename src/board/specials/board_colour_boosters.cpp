// Arming the colour boosters on the shooter ball: one colour from its full meter, all four from the
// booster item, taking an item-armed set back, and the yellow booster's two extra balls.
#include <array>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"

namespace qb {

namespace {

// Arms boosters on currentBubble_ by changing its type, recording the colour in the shared booster
// part and hanging an overlay child on the ball. armColourBooster is the common path;
// armAllBoosters runs it once per colour and then marks the set as coming from the item, the only
// kind of set that cancelColourBoosters takes back. Arming yellow also builds leftBall_ and
// rightBall_, hidden at first and shown by updateComboDisplay. The shooter's plain kind has to be
// saved before the ball's type changes, because cancelling restores it.
constexpr int kMaskTag = 299;
constexpr int kExtraBallZ = 1;

// boosterLook indexes this table with the numeric value of BoosterColour, so the rows (red, blue,
// green, yellow) have to stay in the enum's order.
constexpr std::array<BoosterLook, kBoosterColours> kLooks{{
    {106, kKindRed, kKindBomb, 102},
    {109, kKindBlue, kKindRowBlast, 103},
    {107, kKindGreen, kKindColumnBlast, 100},
    {108, kKindYellow, kKindSmallBlast, 101},
}};

constexpr std::array<BoosterColour, kBoosterColours> kAllColours{
    BoosterColour::kRed, BoosterColour::kBlue, BoosterColour::kGreen, BoosterColour::kYellow};

}  // namespace

const BoosterLook& boosterLook(BoosterColour colour) { return kLooks[static_cast<int>(colour)]; }

bool BoardLayerImpl::isBoosterBallArmed() const {
    if (!currentBubble_ || currentBubble_->getOverlayType() != 0) return false;
    const BubbleType kind = currentBubble_->getType();
    for (const BoosterLook& look : kLooks)
        if (look.ball == kind) return true;
    return false;
}

void BoardLayerImpl::addBoosterOverlay(Bubble* ball, BoosterColour colour, bool shown) {
    if (!ball) return;
    const BoosterLook& look = boosterLook(colour);
    eng::Node* overlay = ball->getChildByTag(look.overlayTag);
    // An overlay already carrying this tag is reused, so repeated calls switch one child on or off
    // instead of stacking copies.
    if (!overlay) {
        Bubble* made = Bubble::initWithType(look.overlayColour);
        const eng::Size size = ball->getContentSize();
        made->setPosition(size.width / 2, size.height / 2);
        ball->addChild(made, look.overlayTag, look.overlayTag);
        overlay = made;
    }
    // Stopping first keeps a second idle animation from running on top of one a reused overlay may
    // still have; a hidden overlay is left with none.
    overlay->stopAllActions();
    overlay->setVisible(shown);
    if (!shown) return;
    if (eng::Action* idle = Bubble::getIdleAnimationByType(look.overlayBlast)) overlay->runAction(idle);
}

void BoardLayerImpl::removeBoosterOverlays(Bubble* ball) {
    for (BoosterColour c : kAllColours) {
        const int tag = boosterLook(c).overlayTag;
        while (eng::Node* overlay = ball->getChildByTag(tag)) overlay->removeFromParentAndCleanup(true);
    }
}

void BoardLayerImpl::fadeOutCellMasks() {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Bubble* bubble = grid_[r][c];
            if (!bubble) continue;
            if (eng::Node* mask = bubble->getChildByTag(kMaskTag)) {
                mask->runAction(eng::Sequence::create(eng::FadeOut::create(0.3), eng::Hide::create()));
            }
            const BubbleType kind = bubble->getType();
            if (kind == 11 || kind == 12 || kind == 85 || kind == 86)
                bubble->setColor(eng::Color3B(255, 255, 255));
        }
    }
}

Bubble* BoardLayerImpl::makeYellowExtraBall() {
    Bubble* ball = Bubble::initWithType(boosterLook(BoosterColour::kYellow).ball);
    ball->setVisible(false);
    ball->setPosition(getShooterPosition());
    addChild(ball, kExtraBallZ);
    // The yellow overlay and the three others, all hidden until the shot shows them.
    for (BoosterColour c :
         {BoosterColour::kYellow, BoosterColour::kRed, BoosterColour::kGreen, BoosterColour::kBlue})
        addBoosterOverlay(ball, c, false);
    return ball;
}

void BoardLayerImpl::removeYellowExtraBalls() {
    for (Bubble** ball : {&leftBall_, &rightBall_}) {
        if (*ball) (*ball)->removeFromParentAndCleanup(true);
        *ball = nullptr;
    }
    // A removed ball no longer flies.
    leftBallFlying_ = rightBallFlying_ = false;
}

void BoardLayerImpl::armColourBooster(BoosterColour colour) {
    BoosterPart& b = *boosters_;
    if (!currentBubble_) return;
    if (b.wildArmed) cancelWildBall();
    if (b.fromItem) cancelColourBoosters();
    // The kinds are normally saved at the first colour. If blue follows red, the ball already has
    // red's booster type, and saving again would lose the plain kind. Red with wildPersists set
    // saves regardless.
    if ((!b.wildArmed && !b.anyArmed()) || (colour == BoosterColour::kRed && b.wildPersists)) {
        b.savedShooterKind = currentBubble_->getType();
        b.savedNextKind = nextBubble_ ? nextBubble_->getType() : 0;
        if (thirdBallOn_ && thirdBubble_) b.savedThirdKind = thirdBubble_->getType();
    }
    const BoosterLook& look = boosterLook(colour);
    currentBubble_->setType(look.ball);
    const int i = static_cast<int>(colour);
    // Arming a colour twice must not count twice, because resolveBoosterShot and chooseCombination
    // pick the effect from armedCount.
    if (!b.armed[i]) {
        b.armed[i] = true;
        ++b.armedCount;
    }
    if (!b.suppressMaskFade) fadeOutCellMasks();
    skinAimGuide(kKindRed, true);
    addBoosterOverlay(currentBubble_, colour, true);
    if (colour == BoosterColour::kYellow) {
        removeYellowExtraBalls();
        leftBall_ = makeYellowExtraBall();
        rightBall_ = makeYellowExtraBall();
    }
}

void BoardLayerImpl::armAllBoosters() {
    BoosterPart& b = *boosters_;
    if (!currentBubble_) return;
    if (b.wildArmed) {
        cancelWildBall();
    } else {
        b.savedShooterKind = currentBubble_->getType();
    }
    // Holds back the fade inside the four armColourBooster calls, so that it runs once after the
    // loop.
    b.suppressMaskFade = true;
    for (BoosterColour c :
         {BoosterColour::kRed, BoosterColour::kGreen, BoosterColour::kYellow, BoosterColour::kBlue})
        armColourBooster(c);
    fadeOutCellMasks();
    // Set only after the loop, because armColourBooster cancels an item-armed set on entry and
    // would undo the colours armed just before.
    b.fromItem = true;
    b.suppressMaskFade = false;
}

void BoardLayerImpl::cancelColourBoosters() {
    BoosterPart& b = *boosters_;
    if (!hudListener_ || !b.fromItem || !currentBubble_) return;
    reskinBubble(currentBubble_, b.savedShooterKind);
    // With the count at zero and yellow still flagged, updateComboDisplay hides both extra balls;
    // it returns at once when yellow is not armed, so it has to run before the flags are dropped.
    b.armedCount = 0;
    updateComboDisplay();
    for (BoosterColour c : kAllColours) {
        if (eng::Node* overlay = currentBubble_->getChildByTag(boosterLook(c).overlayTag)) {
            overlay->stopAllActions();
            overlay->setVisible(false);
        }
    }
    b.disarmColours();
    removeYellowExtraBalls();
    skinAimGuide(currentBubble_->getType(), false);
    hudListener_->bubbleLayerNotifyUpdateToolState();
}

void BoardLayerImpl::updateComboDisplay() {
    const BoosterPart& b = *boosters_;
    if (!b.isArmed(BoosterColour::kYellow)) return;
    for (Bubble* ball : {leftBall_, rightBall_}) {
        if (!ball) continue;
        // The extra balls appear for yellow alone or with one partner. Yellow and red give a count
        // of 2, so each ball shows those two overlays and hides green and blue; a third colour
        // makes the count 3 and hides the balls.
        const bool show = b.armedCount == 1 || b.armedCount == 2;
        ball->setVisible(show);
        for (BoosterColour c : kAllColours) {
            const bool on = show && (c == BoosterColour::kYellow || (b.armedCount == 2 && b.isArmed(c)));
            addBoosterOverlay(ball, c, on);
        }
    }
}

void BoardLayerImpl::reattachBoosterOverlays() {
    const BoosterPart& b = *boosters_;
    if (!currentBubble_) return;
    for (BoosterColour c : kAllColours)
        if (b.isArmed(c)) addBoosterOverlay(currentBubble_, c, true);
}

}  // namespace qb
