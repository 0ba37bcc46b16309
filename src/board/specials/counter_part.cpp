// Counters: each turn an active counter of a live kind counts one down; at 0 it pops.
#include "board/specials/counter_part.h"

#include <string>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"

namespace qb {

namespace {
const eng::Color3B kIdleLabel(135, 124, 100);
const eng::Color3B kCountingLabel(255, 255, 255);
const eng::Color3B kRedLabel(200, 0, 0);
const eng::Color3B kGrey(110, 110, 110);
constexpr const char* kRedFrame = "sin_proje_noisy125_red.png";
constexpr int kRedFrom = 3;
}  // namespace

void CounterPart::setValue(int row, int column, int value) {
    if (!inside(row, column)) return;
    values_[row][column] = value;
    // A value of 0 or less is stored but doesn't clear the flag, as other cells may still be
    // counting.
    if (value > 0) hasCounters = true;
}

bool CounterPart::step(int lowestRowAtShot) {
    if (!hasCounters || stepped) return false;
    stepped = true;
    reachedZero = false;
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* bubble = board_->bubbleAt(r, c);
            if (!isCounterBubble(bubble)) continue;
            const BubbleType kind = bubble->getType();
            // The number label is tagged with the bubble's own kind. The cast gives null when that
            // child is absent or is no label, hence the checks below.
            auto* label = dynamic_cast<eng::Label*>(bubble->getChildByTag(kind));
            eng::Node* grey = bubble->getChildByTag(kGreyTag);
            eng::Node* marker = bubble->getChildByTag(kMarkerTag);
            // The label colour and marker go back to idle before the tests, so a counter outside
            // the zone or already run out doesn't keep its counting look.
            if (label) label->setColor(kIdleLabel);
            if (grey) {
                grey->setColor(kGrey);
                grey->setVisible(false);
            }
            if (marker) marker->setVisible(false);
            if (!inZone(r, lowestRowAtShot) || values_[r][c] < 1) continue;
            if (marker) marker->setVisible(true);
            // A kind that isn't live yet shows its marker but keeps its number.
            if (!kindLive[static_cast<std::size_t>(traitsOf(kind).counter)]) continue;
            if (label) label->setColor(kCountingLabel);
            const int value = --values_[r][c];
            if (label) label->setString(std::to_string(value));
            if (value <= kRedFrom) {
                if (label) label->setColor(kRedLabel);
                bubble->setSpriteFrame(kRedFrame);
            }
            // A stored 1 becomes 0 and pops in this same step; a stored 0 was already skipped
            // above, so it can't pop twice.
            if (value == 0) {
                reachedZero = true;
                board_->popBubble(bubble, 0, false, true);
                board_->clearCell(r, c);
            }
        }
    }
    // Kinds are woken after the scan, so a counter of a newly live kind first counts down at a
    // later step. This also restores the red label that the idle reset took from low counters in
    // the zone.
    relabel(lowestRowAtShot);
    return reachedZero;
}

float CounterPart::onTurnEnd(float /*settled*/) {
    if (!step(board_->lowestRowAtShot())) return 0;
    BoardView* board = board_;
    // An invisible sprite carries the delay: after 1 s the board settles, then the sprite removes
    // itself. The 2 s returned outlast that.
    eng::Sprite* waiter = eng::Sprite::createWithSpriteFrameName("enc_hmn_local.png");
    waiter->setVisible(false);
    board->layer()->addChild(waiter, 10);
    waiter->runAction(eng::Sequence::create(eng::DelayTime::create(1.0),
                                            eng::CallFunc::create([board] { board->settleAfterStrikes(0); }),
                                            eng::RemoveSelf::create()));
    return 2.0f;
}

void CounterPart::relabel(int lowestRowAtShot) {
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* bubble = board_->bubbleAt(r, c);
            if (!isCounterBubble(bubble) || !inZone(r, lowestRowAtShot) || values_[r][c] < 1) continue;
            kindLive[static_cast<std::size_t>(traitsOf(bubble->getType()).counter)] = true;
            if (values_[r][c] > kRedFrom) continue;
            if (auto* label = dynamic_cast<eng::Label*>(bubble->getChildByTag(bubble->getType())))
                label->setColor(kRedLabel);
            bubble->setSpriteFrame(kRedFrame);
        }
    }
}

}  // namespace qb
