// The level's slide-in and the intro that runs until the player may shoot.
#include <utility>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "eng/action/actions.h"

namespace qb {

namespace {
constexpr double kSlideSecondsPerRow = 0.05;
constexpr float kSlideStartY = 300;
constexpr float kCeilingAboveRowZero = 27;
constexpr int kLanternLightTag = 919;
}  // namespace

// Every bubble slides for the same time, whatever its row: with 12 rows in use that is 0.6 s.
// Equal distance and equal time keep the rows together on the way.
void BoardLayerImpl::flyInToCell(eng::Node* node, int row, int column) {
    // Every row starts the same distance below its cell, so the board slides up as one block.
    const eng::Vec2 target = cellToPosition(row, column);
    node->setPosition(target.x, kSlideStartY - kRowHeight * static_cast<float>(row));
    eng::Action* slide = eng::MoveTo::create(rowsInUse_ * kSlideSecondsPerRow, target);
    slide->setTag(kSlideActionTag);
    node->runAction(slide);
}

void BoardLayerImpl::placeCeilingBar(eng::Node* bar) {
    const float x = rowParityFlag_ ? 344.5f : 376.0f;
    // The start height is kSlideStartY plus kCeilingAboveRowZero, 300 + 27, so the bar begins as
    // far above row 0 as it ends and travels in step with the bubbles. Changing one of these
    // values alone would break that.
    bar->setPosition(x, 327);
    eng::Action* slide = eng::MoveTo::create(rowsInUse_ * kSlideSecondsPerRow,
                                             eng::Vec2(x, cellToPosition(0, 0).y + kCeilingAboveRowZero));
    slide->setTag(kSlideActionTag);
    bar->runAction(slide);
}

void BoardLayerImpl::runIntro() {
    // This falls 0.05 s before the slide ends: 12 rows give 7 * 0.05 + 0.2 = 0.55 s against a
    // slide of 0.6 s. The steps half a second later therefore find the bubbles in their cells.
    const double arrive = (rowsInUse_ - 5) * kSlideSecondsPerRow + 0.2;
    eng::Action* intro = eng::Sequence::create(
        eng::DelayTime::create(arrive), eng::CallFunc::create([this] { notifyShowMascotAnimation(); }),
        eng::DelayTime::create(0.5), eng::CallFunc::create([this] {
            showBalloonStrings();
            initLeafStates();
            notifyShowToolAnimation();
            notifyShowReadyGo();
            showShooterQueue();
            applyPreLevelBoosters();
        }),
        eng::DelayTime::create(0.7), eng::CallFunc::create([this] { finishIntro(); }));
    intro->setTag(kIntroActionTag);
    introNode_->runAction(intro);
}

void BoardLayerImpl::showBalloonStrings() {
    // The flag makes a repeated call do nothing.
    if (balloonStringsShown_) return;
    balloonStringsShown_ = true;
    for (int r = 0; r < kRows; ++r) {
        for (Bubble* bubble : std::as_const(grid_)[r]) {
            if (!bubble || bubble->getOverlayType() != kOverlayLantern) continue;
            bubble->setLocalZOrder(1);
            if (eng::Node* light = bubble->getChildByTag(kLanternLightTag)) light->setVisible(true);
        }
    }
}

// Touches are refused until this runs, 1.2 s after the mascot step.
void BoardLayerImpl::finishIntro() { introRunning_ = false; }

}  // namespace qb
