// The bonus of a won level: every shot left flies out of the shooter, pops and pays 500 points; the
// level-won hand-off follows once the last of those points is in the score.
#include <algorithm>
#include <cstdlib>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/score_label_style.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"

namespace qb {

namespace {
constexpr int kBonusPoints = 500;
constexpr float kJumpSecondsPerPoint = 0.0012f;
constexpr float kBonusLabelZ = 20;
}  // namespace

void BoardLayerImpl::runShotBonus() {
    const int n = std::max(remainingBubbleCount_, 0);
    if (nextBubble_) nextBubble_->setVisible(false);
    if (currentBubble_) currentBubble_->setVisible(false);
    collectLevelColours(colourList_.data());

    float lastPoints = 0;  // when the last label pays, counted from now
    for (int i = 0; i < n; ++i) {
        const int z = 100 - i;
        Bubble* leaving = currentBubble_;
        // A level whose layout lists no plain colour still gets a real colour.
        const BubbleType colour = boardTypeCount_ > 0 ? colourList_[randomColourSlot()] : kKindRed;
        Bubble* fresh = Bubble::initWithType(colour);
        fresh->setPosition(getShooterPosition());
        fresh->setVisible(false);
        addMaskChild(fresh);
        addChild(fresh, z);
        currentBubble_ = fresh;
        if (!leaving) continue;

        const eng::Vec2 p(static_cast<float>(50 + lrand48() % 610),
                          static_cast<float>(550 + lrand48() % 610));
        const float jump = kJumpSecondsPerPoint * leaving->getPosition().distance(p);
        const double wait = 0.05 * i;
        leaving->setLocalZOrder(z);
        leaving->stopAllActions();
        leaving->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::Show::create(), eng::DelayTime::create(wait),
            eng::CallFunc::create([this] { takeBonusShot(); }), eng::JumpTo::create(jump, p, 90, 1),
            eng::DelayTime::create(12 * 0.02), eng::Hide::create(), eng::RemoveSelf::create()));

        eng::Label* label = eng::Label::createWithBMFont(kScoreLabelFont, std::to_string(kBonusPoints));
        styleScoreLabel(label);
        label->setTag(kBonusPoints);
        label->setPosition(p);
        label->setScale(2 * kScoreLabelScale);
        label->setVisible(false);
        addChild(label, static_cast<int>(kBonusLabelZ));
        const float show = jump + 0.1f * static_cast<float>(i);
        lastPoints = std::max(lastPoints, show);
        label->runAction(eng::Sequence::create(
            eng::DelayTime::create(show), eng::FadeIn::create(0.0001), eng::Show::create(),
            eng::CallFuncN::create([this](eng::Node* node) { onScoreLabelShown(node); }),
            eng::ScaleTo::create(0.3, kScoreLabelScale),
            eng::Spawn::create(eng::MoveBy::create(1.0, eng::Vec2(0, 80)), eng::FadeOut::create(1.0)),
            eng::Hide::create(), eng::RemoveSelf::create()));
    }

    // The hand-off waits for the last label's points, so the won screen sees the whole score.
    const float handOff = std::max(0.1f * static_cast<float>(n) + 0.5f, n > 0 ? lastPoints + 0.1f : 0.5f);
    introNode_->stopAllActions();
    introNode_->runAction(eng::Sequence::create(eng::DelayTime::create(handOff),
                                                eng::CallFunc::create([this] { reportLevelWon(); })));
}

}  // namespace qb
