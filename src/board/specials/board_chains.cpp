// Chains: popping a chained bubble walks its chain (the chain part), breaks it with an animation and
// leaves the rest of the chain as plain bubbles at the end of the turn.
#include <algorithm>
#include <cmath>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "eng/action/actions.h"
#include "eng/action/animate.h"

namespace qb {

namespace {
constexpr float kBreakStep = ChainPart::kBreakStep;
constexpr float kBreakTail = ChainPart::kBreakTail;
constexpr int kBreakZ = 100;
}  // namespace

void BoardLayerImpl::popChainedBubbles(int row, int column, bool rowFlag, BubbleType link, float delay) {
    chains_->findChained(row, column, rowFlag, link);
    breakChainAnimation(row, column, delay);
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    scorePopped(row, column, delay + 0.6f);
    popBubble(bubble, delay, false, true);
    grid_[row][column] = nullptr;
}

void BoardLayerImpl::breakChainAnimation(int row, int column, float delay) {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Bubble* bubble = grid_[r][c];
            if (!bubble || !bubble->getIsChain()) continue;
            const float d =
                delay + std::hypot(static_cast<float>(row - r), static_cast<float>(column - c)) * kBreakStep;
            raiseLargestDelay(d);
            if (eng::Node* link = bubble->getChildByTag(bubble->getOverlayType())) {
                const eng::Vec2 at = cellToPosition(r, c);
                link->runAction(eng::Sequence::create(
                    eng::DelayTime::create(d), eng::CallFunc::create([this, at] {
                        effects_->showFileEffect("by/tlf_ver_climb.plist", at, kBreakZ);
                    }),
                    eng::Animate::create(lookAnimation("you_turn_DOM", 12, 0.05f)), eng::Hide::create()));
            }
            chains_->markBroken(r, c);
            bubble->setIsChain(false);
        }
    }
    largestDelay_ += kBreakTail;
}

void BoardLayerImpl::clearBrokenChains() { chains_->clearBroken(); }

void BoardLayerImpl::flagChainGroup(int /*row*/, int /*column*/, BubbleType /*chain*/) {
    // The chain is walked when the chained cell's own reaction runs after the sweep's delay.
}

}  // namespace qb
