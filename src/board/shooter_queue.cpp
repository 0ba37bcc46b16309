// The shooter queue at level start: loading the three shooter bubbles and showing them in the intro.
// The colour choice here is the simple one (a random colour of the level); the queue's own choice,
// reloads and swaps come with the shooter.
#include <algorithm>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "eng/action/actions.h"
#include "level/layer_game_ui.h"

namespace qb {

namespace {
constexpr int kShooterZ = 2;
constexpr float kNextScale = 0.85f;
constexpr float kThirdScale = 0.75f;
const eng::Vec2 kThirdPosition(323, 80);
}  // namespace

BubbleType BubbleBoardLayer::pickNextShooterColour() {
    ++coloursGenerated_;
    return randomLevelColour();
}

eng::Vec2 BubbleBoardLayer::getShooterPosition() const { return LayerGameUI::bottomBubblePoses[0]; }

Bubble* BubbleBoardLayer::makeShooterBubble(eng::Vec2 position, float scale) {
    Bubble* bubble = Bubble::initWithType(pickNextShooterColour());
    bubble->setPosition(position);
    bubble->setScale(scale);
    bubble->setVisible(false);
    addMaskChild(bubble);
    addChild(bubble, kShooterZ);
    return bubble;
}

void BubbleBoardLayer::createQueuedBubbles() {
    nextBubble_ = makeShooterBubble(shooterSlots_[1], kNextScale);
    thirdBubble_ = makeShooterBubble(kThirdPosition, kThirdScale);
    nextKind_ = nextBubble_->getType();
    thirdKind_ = thirdBubble_->getType();
}

void BubbleBoardLayer::createShooterBubble() { currentBubble_ = makeShooterBubble(shooterSlots_[0], 1.0f); }

void BubbleBoardLayer::showShooterQueue() {
    if (hud_) hud_->attachShooterBar(this);
    if (nextBubble_) nextBubble_->setVisible(false);
    if (thirdBubble_) thirdBubble_->setVisible(false);
    if (currentBubble_) {
        currentBubble_->setScale(0.1f);
        currentBubble_->setPosition(getShooterPosition());
        currentBubble_->runAction(eng::Sequence::create(eng::DelayTime::create(0.8), eng::Show::create(),
                                                        eng::ScaleTo::create(0.3, 1.0f)));
    }
    if (nextBubble_) {
        nextBubble_->setScale(0.1f);
        nextBubble_->runAction(eng::Sequence::create(eng::DelayTime::create(0.8), eng::Show::create(),
                                                     eng::ScaleTo::create(0.3, kNextScale)));
    }
}

}  // namespace qb
