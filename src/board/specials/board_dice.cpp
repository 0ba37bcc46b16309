// Dice bubbles: thrown by a shot next to them, they take a new colour and the groups are matched again.
#include <cstdlib>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {
// The returned strings go straight into setAnimation, so they must match the animation names in
// the dice skeleton letter for letter. Any type without a case of its own falls to the default
// name.
const char* diceColourName(BubbleType kind) {
    switch (kind) {
        case 2:
            return "red";
        case 3:
            return "yellow";
        case 4:
            return "green";
        case 70:
            return "perpul";
        case 71:
            return "cyan";
        default:
            return "bule";
    }
}
constexpr float kRollWait = 0.8f;
constexpr float kRollTurn = 1.1f;
}  // namespace

void BoardLayerImpl::showDiceColourStill(eng::SkeletonAnimation* dice, BubbleType kind) {
    if (!dice) return;
    dice->setToSetupPose();
    dice->setVisible(true);
    // The still pose loops on track 0 under a prefixed name: type 3 gives "static_yellow".
    dice->setAnimation(0, std::string("static_") + diceColourName(kind), true);
}

// Plays the throw animation for a colour once, without looping. An empty cell, or a bubble with no
// dice skeleton under its tag, is left untouched.
void BoardLayerImpl::getDiceColourName(int row, int column, BubbleType kind) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    auto* dice = dynamic_cast<eng::SkeletonAnimation*>(bubble->getChildByTag(DicePart::kDiceTag));
    if (!dice) return;
    dice->setToSetupPose();
    dice->setVisible(true);
    dice->setAnimation(0, diceColourName(kind), false);
}

void BoardLayerImpl::throwDice(int row, int column) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    dice_->thrown = true;
    const BubbleType kind = bubble->getType();
    // A dice that already has the shot's colour keeps it, but is still queued below and matched
    // again.
    if (kind != shotKind_) {
        BubbleType next = 0;
        if (dice_->takesShotColour) {
            next = shotKind_;
        } else {
            scanBoardColours();
            std::vector<BubbleType> others;
            // For example, colours {2, 3, 4} and a dice of type 3 leave {2, 4}, and the random
            // remainder picks index 0 or 1.
            for (int i = 0; i < static_cast<int>(colourList_.size()) && i < boardTypeCount_; ++i)
                if (colourList_[i] != 0 && colourList_[i] != kind) others.push_back(colourList_[i]);
            // A board whose only colour is the dice's own leaves the dice as it is.
            if (!others.empty())
                next = others[static_cast<std::size_t>(lrand48() % static_cast<long>(others.size()))];
        }
        // Zero means no colour was found. A shot that isn't a plain colour can't be taken over
        // either.
        if (next != 0 && isPlainColour(next)) {
            // The dice's skeleton shows its colour; the bubble's own picture stays blank.
            bubble->setType(next);
            getDiceColourName(row, column, next);
        }
    }
    dice_->queue(row, column);
}

void BoardLayerImpl::rollPendingDice() {
    eng::Sprite* roller = eng::Sprite::create();
    roller->setVisible(false);
    addChild(roller);
    // The callback owns this copy, so later changes to the rematch list don't affect the cells it
    // visits.
    const auto cells = dice_->rematch;
    roller->runAction(
        eng::Sequence::create(eng::DelayTime::create(kRollWait), eng::CallFunc::create([this, cells] {
                                  for (const GridCell& cell : cells) {
                                      if (!cell.isValid()) continue;
                                      // The board may have changed during the wait, so each cell
                                      // is looked up again, and groups cleared earlier in this
                                      // loop count too.
                                      Bubble* b = bubbleAt(cell.row, cell.column);
                                      if (!b) continue;
                                      resetGroupCounter();
                                      markGroup(cell.row, cell.column, b->getFlag(), b->getType());
                                      clearMatchedGroup(cell.row, cell.column, b->getFlag());
                                  }
                              }),
                              eng::RemoveSelf::create()));
    // The 1.1 seconds added here exceed the 0.8 second wait, which leaves the rematch time to run
    // before the turn ends.
    largestDelay_ += kRollTurn;
    endTurn(largestDelay_);
}

}  // namespace qb
