// Obstacle bubbles: clouds, rocks, linked and meter-drain bubbles, ghosts, and the neighbour tests the
// group clear asks about them. Covers are the cover part's (board_covers.cpp).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"

namespace qb {

namespace {

// Tests what kinds of bubble touch a cell and takes obstacles off the board or changes them.
// Linked bubbles go in two steps: a flood fill marks linkedGrid_, then the pop walks the grid,
// clears each mark and removes the bubble. Drains are popped the same way from markGrid_. Cells
// are emptied in grid_ at once, while the delayed animations play on, so later steps of the turn
// already see the gap.
constexpr float kLinkedStep = 0.08f;
constexpr int kEffectZ = 10;
constexpr int kParticleZ = 100;
constexpr int kRockTag = 124;
constexpr int kGhostMaskTag = 299;
constexpr std::uint8_t kGhostOpacity = 140;
constexpr const char* kDrainParticle = "by/tlf_noi_console.plist";

}  // namespace

// --- neighbour tests -----------------------------------------------------------------------------

namespace {
// Stops at the first neighbour that passes and skips empty cells, so the test never gets null. The
// row flag selects the neighbour offsets and must belong to the row of the cell asked about.
template <typename Test>
bool anyNeighbour(const BoardLayerImpl& board, int row, int column, bool rowFlag, Test test) {
    for (const GridCell& n : neighbourCells(row, column, rowFlag ? 1 : 0))
        if (const Bubble* b = board.bubbleAt(n.row, n.column); b && test(b)) return true;
    return false;
}
}  // namespace

bool BoardLayerImpl::touchesCoveredBubble(int row, int column, bool rowFlag) const {
    return anyNeighbour(*this, row, column, rowFlag, [](const Bubble* b) { return isCoveredBubble(b); });
}

bool BoardLayerImpl::touchesLinkedBubble(int row, int column, bool rowFlag) const {
    return anyNeighbour(*this, row, column, rowFlag,
                        [](const Bubble* b) { return b->getType() == kKindLinked; });
}

bool BoardLayerImpl::touchesMeterDrainBubble(int row, int column, bool rowFlag) const {
    return anyNeighbour(*this, row, column, rowFlag,
                        [](const Bubble* b) { return b->getType() == kKindMeterDrain; });
}

// A covered neighbour decides first: the cell pops unscored even when a linked or drain bubble
// touches it too. Without a cover, a linked or drain neighbour makes it wait, and with neither it
// clears.
BoardLayerImpl::LandingCellStep BoardLayerImpl::landingCellStep(int row, int column, bool rowFlag) const {
    const bool covered = touchesCoveredBubble(row, column, rowFlag);
    if (touchesLinkedBubble(row, column, rowFlag) || touchesMeterDrainBubble(row, column, rowFlag))
        return covered ? LandingCellStep::kPopsUnscored : LandingCellStep::kWaits;
    return covered ? LandingCellStep::kPopsUnscored : LandingCellStep::kClears;
}

// --- clouds and rocks ----------------------------------------------------------------------------

void BoardLayerImpl::popCloud(int row, int column, float delay) {
    Bubble* cloud = bubbleAt(row, column);
    if (!cloud) return;
    delay = std::max(delay, 0.0f);
    // The cell is freed now, but the sprite stays visible until the delay has passed and then
    // removes itself.
    grid_[row][column] = nullptr;
    cloud->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::Hide::create(), eng::RemoveSelf::create()));
    playFrameAnimationAt(cellToPosition(row, column), "StationaryPopEffect_Atlas", 7, 0.1f, delay, kEffectZ);
}

void BoardLayerImpl::hitRock(int row, int column, float delay) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble || bubble->getOverlayType() != kOverlayRock) return;
    delay = std::max(delay, 0.0f);
    // The bubble stays; only its rock goes.
    bubble->setOverlayType(0);
    // The rock sprite is only hidden, so it remains a child of the bubble under its tag.
    if (eng::Node* rock = bubble->getChildByTag(kRockTag)) {
        rock->stopAllActions();
        rock->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Hide::create()));
    }
    // The burst starts small and transparent, grows to 3.5 while fading in for 0.3 s, fades out in
    // 0.1 s and removes itself. It is a child of the bubble, so it moves with it.
    eng::Sprite* burst = eng::Sprite::createWithSpriteFrameName("cal_EDI_lift.png");
    burst->setPosition(30, 30);
    burst->setVisible(false);
    burst->setScale(0.2f);
    burst->setOpacity(0);
    bubble->addChild(burst, 2);
    const eng::Vec2 at = cellToPosition(row, column);
    burst->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::CallFunc::create([this, at] { effects_->showShotTrailBurst(at, 2); }), eng::Show::create(),
        eng::Spawn::create(eng::ScaleTo::create(0.3, 3.5f), eng::FadeIn::create(0.3)),
        eng::FadeOut::create(0.1), eng::Hide::create(), eng::RemoveSelf::create()));
}

// --- linked bubbles ------------------------------------------------------------------------------

void BoardLayerImpl::markLinkedBubbles(int row, int column, bool rowFlag) {
    // A flood fill over kind-14 bubbles with an explicit stack.
    struct Step {
        int row, column;
        // The sign belongs to this cell's row and is carried along, because the offsets differ
        // between rows.
        bool sign;
    };
    std::vector<Step> stack{{row, column, rowFlag}};
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        // The bounds test must come before the array access. The mark test ends the fill: when A
        // pushes B and B pushes A again, the second A is already marked and is dropped.
        if (!isInsideGrid(s.row, s.column) || linkedGrid_[s.row][s.column]) continue;
        const Bubble* b = bubbleAt(s.row, s.column);
        // Neighbours are pushed whatever their kind and filtered here, so a start cell that holds
        // no linked bubble marks nothing.
        if (!b || b->getType() != kKindLinked) continue;
        linkedGrid_[s.row][s.column] = 1;
        for (const GridCell& n : neighbourCells(s.row, s.column, s.sign ? 1 : 0)) {
            if (const Bubble* next = bubbleAt(n.row, n.column))
                stack.push_back({n.row, n.column, next->getFlag()});
        }
    }
}

void BoardLayerImpl::popLinkedBubbles(int row, int column) {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!linkedGrid_[r][c]) continue;
            // The mark goes even if the cell has been emptied since, so no stale mark reaches the
            // next pop.
            linkedGrid_[r][c] = 0;
            Bubble* b = grid_[r][c];
            if (!b) continue;
            // The pop spreads outward from the given cell: 3 rows and 4 columns away gives 5 *
            // 0.08 = 0.4 s.
            const float d =
                std::hypot(static_cast<float>(row - r), static_cast<float>(column - c)) * kLinkedStep;
            raiseLargestDelay(d);
            b->setType(0);
            popBubble(b, d, false, true);
            grid_[r][c] = nullptr;
        }
    }
}

// --- meter drains --------------------------------------------------------------------------------

void BoardLayerImpl::popMeterDrainBubble() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // The kind isn't checked here, so only cells meant to go may be marked before the
            // call.
            if (!markGrid_[r][c]) continue;
            markGrid_[r][c] = 0;
            Bubble* b = grid_[r][c];
            if (!b) continue;
            b->setType(0);
            effects_->showFileEffect(kDrainParticle, cellToPosition(r, c), kParticleZ);
            grid_[r][c] = nullptr;
            b->runAction(eng::Sequence::create(eng::Hide::create(), eng::RemoveSelf::create()));
        }
    }
    // The bubbles above are removed on every call, but the listener is told to clear the meters
    // only once per shot, however many drains went.
    if (shotHits_.meterDrainDone) return;
    shotHits_.meterDrainDone = true;
    if (hudListener_) hudListener_->bubbleLayerNotifyClearColourMeters();
}

// --- ghosts --------------------------------------------------------------------------------------

void BoardLayerImpl::turnCellIntoGhost(int row, int column) {
    Bubble* old = bubbleAt(row, column);
    if (!old || isGhostOverlay(old)) return;
    // Read before the old bubble is removed, since the ghost stands in the same row and needs the
    // same flag.
    const bool flag = old->getFlag();
    old->setVisible(false);
    // Without this, currentBubble_ would keep pointing at the bubble removed below.
    if (old == currentBubble_) currentBubble_ = nullptr;
    grid_[row][column] = nullptr;
    old->removeAllChildren();
    old->removeFromParentAndCleanup(true);

    // The ghost takes the board's replacement kind, not the kind of the bubble it replaces.
    const BubbleType kind = replacedGhostKind_;
    Bubble* ghost = Bubble::initWithType(kind);
    ghost->setRowCol(eng::Vec2(static_cast<float>(row), static_cast<float>(column)));
    ghost->setFlag(flag);
    ghost->setPosition(cellToPosition(row, column));
    ghost->setIsSame(false);
    ghost->setOverlayType(kOverlayToggleGhost);
    ghost->setType(kind);
    ghost->setOpacity(kGhostOpacity);
    // The kind is part of the frame name, so kind 3 loads "sin_proje_noisy131_3.png" and each kind
    // used here needs such a frame.
    ghost->setSpriteFrame("sin_proje_noisy131_" + std::to_string(kind) + ".png");
    eng::Sprite* mask = eng::Sprite::createWithSpriteFrameName("dri_honey_beautiful.png");
    mask->setPosition(36, 38);
    mask->setVisible(false);
    ghost->addChild(mask, 99, kGhostMaskTag);
    addChild(ghost, 1);
    grid_[row][column] = ghost;
}

}  // namespace qb
