// Gift bags: a clear next to a bag, or a blast that reaches it, opens it into a blast bubble, a
// charged or a target bubble, as the level's row of the outcome table says.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/specials/gift_bag_outcome.h"
#include "eng/action/actions.h"
#include "eng/action/animate.h"
#include "eng/scene/sprite.h"

namespace qb {

namespace {
// Opens gift bags in place: the bubble stays in its cell and only its kind, look and overlay
// change. A search around a cell finds closed bags, scores them and starts a timed sequence on
// each one. The last step of that sequence collects the colours in play, asks the outcome table
// for a result and reskins the bubble to match. The bubble's gift bag flag, set before the
// sequence starts, keeps a bag from being opened twice.
constexpr float kBagStep = 0.05f;
constexpr int kBagFrames = 8;
constexpr float kBagFrameTime = 0.13f;
constexpr float kBagWait = 0.5f;
constexpr int kEffectZ = 100;
constexpr int kChargeTag = 63;
constexpr int kTargetTag = 16;
}  // namespace

bool BoardLayerImpl::openGiftBag(int landRow, int landColumn, int row, int column) {
    if (Bubble::livingGiftBags() == 0) return false;
    const Bubble* centre = bubbleAt(row, column);
    // The neighbour offsets depend on the row's sign. A cell that is already empty has no bubble
    // to ask, so the row supplies it.
    const int sign = centre ? (centre->getFlag() ? 1 : 0) : rowSignFlag(row);
    bool opened = false;
    for (const GridCell& n : neighbourCells(row, column, sign)) {
        Bubble* bag = bubbleAt(n.row, n.column);
        if (!bag || !traitsOf(bag->getType()).giftBag || bag->getGiftBag()) continue;
        // The delay grows with the distance from the landing cell: 3 rows and 4 columns away is 5
        // cells, so the bag opens after 0.25 s and its points follow at 0.35 s.
        const float d =
            std::hypot(static_cast<float>(landRow - n.row), static_cast<float>(landColumn - n.column)) *
            kBagStep;
        scorePopped(n.row, n.column, d + 0.1f);
        changeGiftBag(n.row, n.column, d);
        opened = true;
    }
    if (opened) shotHits_.giftBagOpened = true;
    return opened;
}

void BoardLayerImpl::changeGiftBag(int row, int column, float delay) {
    Bubble* bag = bubbleAt(row, column);
    if (!bag || bag->getGiftBag()) return;
    // Set before any action runs, so a second hit during the delay or the animation returns early.
    bag->setGiftBag(true);
    const eng::Vec2 at = cellToPosition(row, column);
    // The bag is hidden while the effect plays and shown again just before the outcome replaces
    // its look. Both nodes and effects use the position taken now.
    bag->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)),
        eng::Animate::create(lookAnimation("one_berry_nothing", kBagFrames, kBagFrameTime)),
        eng::Hide::create(), eng::CallFunc::create([this, at] {
            effects_->showFileEffect("by/tlf_seq_score.plist", at, kEffectZ);
        }),
        eng::DelayTime::create(kBagWait), eng::Show::create(),
        eng::CallFunc::create([this, bag] { applyGiftBagOutcome(bag); })));
}

BubbleType BoardLayerImpl::randomMeterColour() {
    // Meter order 0..3 gives colours 2, 1, 4, 3; only meters that fill on this level count.
    constexpr BubbleType kMeterColours[4] = {2, 1, 4, 3};
    std::vector<BubbleType> colours;
    for (int i = 0; i < 4; ++i)
        if (meterFills_[i] > 0) colours.push_back(kMeterColours[i]);
    // With no filling meter there is nothing to draw from, and the modulo below would divide by
    // zero, so callers must expect 0.
    if (colours.empty()) return 0;
    return colours[static_cast<std::size_t>(lrand48() % static_cast<long>(colours.size()))];
}

void BoardLayerImpl::applyGiftBagOutcome(Bubble* bag) {
    if (!bag) return;
    bag->stopAllActions();
    constexpr BubbleType kMeterColours[4] = {2, 1, 4, 3};
    std::vector<BubbleType> meters;
    for (int i = 0; i < 4; ++i)
        if (meterFills_[i] > 0) meters.push_back(kMeterColours[i]);
    scanBoardColours();
    // The count is clamped to the list, so the end of the copy can't pass the end of colourList_.
    std::vector<BubbleType> board(
        colourList_.begin(),
        colourList_.begin() + std::clamp(boardTypeCount_, 0, static_cast<int>(colourList_.size())));
    const GiftOutcome outcome = giftBagOutcome(
        level_, bag->getType(), [] { return lrand48(); }, meters, board);
    switch (outcome.form) {
        // The bubble keeps its kind and its gift bag flag, so later searches skip it.
        case GiftForm::kKeep:
            break;
        case GiftForm::kKind:
            turnIntoKind(bag, outcome.kind);
            break;
        case GiftForm::kCharged:
            turnIntoChargedKind(bag, outcome.kind);
            break;
        case GiftForm::kTarget:
            turnIntoTargetKind(bag, outcome.kind);
            break;
    }
}

void BoardLayerImpl::turnIntoKind(Bubble* bubble, BubbleType kind) {
    if (!bubble) return;
    reskinBubble(bubble, kind);
    if (eng::Action* idle = Bubble::getIdleAnimationByType(kind)) bubble->runAction(idle);
}

void BoardLayerImpl::turnIntoChargedKind(Bubble* bubble, BubbleType kind) {
    if (!bubble) return;
    reskinBubble(bubble, kind);
    // Board code reads the overlay type, while the sprite only shows it, so set both together.
    bubble->setOverlayType(kOverlayMeterCharge);
    eng::Sprite* charge = eng::Sprite::createWithSpriteFrameName("con_data__waikiki.png");
    charge->setPosition(30, 30);
    bubble->addChild(charge, 1, kChargeTag);
}

void BoardLayerImpl::turnIntoTargetKind(Bubble* bubble, BubbleType kind) {
    if (!bubble) return;
    reskinBubble(bubble, kind);
    bubble->setOverlayType(kOverlayShotTargetPlusTwo);
    eng::Sprite* target = eng::Sprite::createWithSpriteFrameName("exe_retur_disk.png");
    target->setPosition(30, 30);
    bubble->addChild(target, 1, kTargetTag);
}

}  // namespace qb
