// Elves: they pop out of hit bubbles during the turn and, at its end, each flies to a bubble near the
// bottom and clears it.
#include <algorithm>
#include <cstdlib>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {
constexpr int kElfZ = 10;
constexpr int kElfTrailZ = 9;

// Both ends are inclusive, so a pair such as {14, 14} matches a single value.
bool inRanges(int v, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [lo, hi] : ranges)
        if (v >= lo && v <= hi) return true;
    return false;
}
}  // namespace

// Type and overlay must both pass. An empty cell gives false, which lets pickElfTargetCell hand
// over lookups unchecked.
bool BubbleBoardLayer::canHostElf(const Bubble* bubble) {
    if (!bubble) return false;
    // Leaves, cannons, gift bags and the big specials stay clear of elves, as do locked, caged,
    // covered and ghost bubbles.
    if (inRanges(bubble->getType(), {{6, 12}, {14, 14}, {65, 69}, {79, 84}, {116, 116}})) return false;
    return !inRanges(bubble->getOverlayType(),
                     {{15, 15}, {17, 19}, {36, 44}, {63, 63}, {87, 89}, {131, 134}, {891, 891}});
}

void BubbleBoardLayer::playElvesHit(eng::Vec2 position, float delay) {
    // Set before the pool check, so even a hit that shows no elf makes the turn stop for the
    // elves' move.
    elvesHit_ = true;
    elfOutThisTurn_ = true;
    playSoundEffect("yk_qui_everything");
    // The pool holds 20 elves; a hit beyond them shows nothing rather than reach past the pool.
    if (elfCount_ < 0 || elfCount_ >= kElvesCount) return;
    eng::SkeletonAnimation* elf = elves_[static_cast<size_t>(elfCount_)];
    ++elfCount_;
    if (!elf) return;
    // Drops actions left from an earlier use, such as the delayed Hide from onElfLanded, which
    // could otherwise hide the elf again.
    elf->stopAllActions();
    elf->setAnimation(0, "2_hit", false);
    elf->addAnimation(0, "animation", true);
    elf->setTimeScale(1.0f);
    elf->setPosition(position);
    elf->setScale(0.5f);
    // The elf is shown only after the delay, then swells from 0.5 to 2.5 and settles at 1.5.
    elf->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)), eng::Show::create(),
                                         eng::ScaleTo::create(0.3f, 2.5f), eng::ScaleTo::create(0.2f, 1.5f)));
}

GridCell BubbleBoardLayer::pickElfTargetCell() {
    std::vector<GridCell> candidates;
    const int lowest = lowestRow();
    // Goes from the last row up to nine above the lowest: if lowestRow() is 14, row 5 is the last
    // one looked at.
    for (int r = rowCount() - 1; r >= 0 && r >= lowest - 9; --r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!canHostElf(bubbleAt(r, c))) continue;
            const eng::Vec2 cell(static_cast<float>(r), static_cast<float>(c));
            // Cells already given to another elf in this move are skipped. Comparing floats
            // exactly works because they hold small whole numbers.
            if (std::find(elfTargets_.begin(), elfTargets_.end(), cell) != elfTargets_.end()) continue;
            candidates.push_back(GridCell{r, c});
        }
    }
    if (candidates.empty()) return GridCell{-1, -1};
    return candidates[static_cast<size_t>(lrand48() % static_cast<long>(candidates.size()))];
}

// True tells the caller not to end the turn, because the elves' own sequence will call endTurn
// later. The wait goes from pending to flying, and finishElvesTurn closes it.
bool BubbleBoardLayer::holdTurnForElves(float delay) {
    // While elves are on their way the turn waits for them.
    if (elvesFlying_ || elvesPending_) return true;
    if (!elvesHit_ || levelOver_) return false;
    elvesPending_ = true;
    runAction(
        eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)), eng::CallFunc::create([this] {
                                  // Cleared before anything else; if it stayed set,
                                  // holdTurnForElves would keep answering true and the turn would
                                  // never end.
                                  elvesPending_ = false;
                                  // If no elf takes off there is no landing to wait for, so the
                                  // turn ends here.
                                  if (!moveElves()) endTurn(0.0f);
                              })));
    return true;
}

bool BubbleBoardLayer::moveElves() {
    if (!elvesHit_ || levelOver_) return false;
    // The hit is used up even if no target is found, so the endTurn that follows isn't held for
    // the same elves again.
    elvesHit_ = false;
    float longest = 0;
    bool flew = false;
    const int count = std::min(elfCount_, kElvesCount);
    for (int k = 0; k < count; ++k) {
        const GridCell target = pickElfTargetCell();
        // Recorded at once, so the next pick in this loop avoids the cell.
        elfTargets_[static_cast<size_t>(k)] =
            eng::Vec2(static_cast<float>(target.row), static_cast<float>(target.column));
        eng::SkeletonAnimation* elf = elves_[static_cast<size_t>(k)];
        Bubble* bubble = bubbleAt(target.row, target.column);
        if (!elf || !bubble) continue;
        const eng::Vec2 to = bubble->getPosition();
        // Flight time grows with distance at 0.0015 seconds per unit: 400 units take 0.6 seconds.
        const float flight = elf->getPosition().distance(to) * 0.0015f;
        longest = std::max(longest, flight);
        flew = true;
        // The landing gets the cell, not the bubble pointer, because the bubble may be gone by
        // then.
        const CellRecord cell{target.row, target.column, 0};
        elf->stopAllActions();
        elf->setAnimation(0, "animation", true);
        elf->runAction(eng::Sequence::create(
            eng::Show::create(), eng::MoveTo::create(flight, to),
            eng::CallFuncN::create([this, cell](eng::Node* n) { onElfLanded(n, cell); })));
        eng::ParticleSystem* trail = eng::ParticleSystem::create("by/tlf_gla_late.plist");
        if (trail) {
            trail->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            trail->setDuration(flight);
            trail->setAutoRemoveOnFinish(true);
            trail->setPosition(elf->getPosition());
            addChild(trail, kElfTrailZ);
            trail->runAction(eng::MoveTo::create(flight, to));
        }
    }
    // Row and column -1 match no real cell, so the next move starts with every cell free.
    elfTargets_.fill(eng::Vec2(-1, -1));
    if (!flew) return false;
    elvesFlying_ = true;
    disableBoardTouch();
    eng::Sprite* waiter = eng::Sprite::create();
    waiter->setVisible(false);
    addChild(waiter);
    // The longest flight sets the wait. The extra 0.3 seconds cover the pause before a landed elf
    // hides, so a 0.6 second flight ends the turn after 0.9.
    waiter->runAction(eng::Sequence::create(eng::DelayTime::create(longest + 0.3f),
                                            eng::CallFunc::create([this] { finishElvesTurn(); }),
                                            eng::RemoveSelf::create()));
    return true;
}

void BubbleBoardLayer::finishElvesTurn() {
    disableBoardTouch();
    dropDone_ = false;
    groupCleared_ = false;
    outOfShots_ = false;
    elvesHit_ = false;
    elfOutThisTurn_ = false;
    elfCount_ = 0;
    // Has to be false before endTurn, or holdTurnForElves would go on holding the turn.
    elvesFlying_ = false;
    endTurn(0.3f);
}

void BubbleBoardLayer::onElfLanded(eng::Node* elf, CellRecord cell) {
    playSoundEffect("yk_whi_first");
    ++elvesLanded_;
    if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(elf))
        skeleton->setAnimation(0, "4_last", false);
    if (elf) elf->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::Hide::create()));
    const int r = cell.row, c = cell.column;
    Bubble* bubble = bubbleAt(r, c);
    // The elf still plays its landing and hides when its target has already gone; only the
    // clearing is skipped.
    if (!bubble) return;
    const BubbleType kind = bubble->getType();
    const BubbleType overlay = bubble->getOverlayType();
    // There is no return here: once the target is freed, the bubble itself goes on through the
    // checks below, using the overlay read earlier.
    if (overlay == kOverlayRescueTarget) {
        eng::SkeletonAnimation* target = rescueSkeletonAt(r, c);
        freeRescueTarget(r, c, 0.3f, target ? target->getPosition() : cellToPosition(r, c));
        ++freedThisShot_;
    }
    if (overlay == kOverlayShotTargetMinus) {
        collectShotTarget(r, c, 0.3f, true);
        popBubble(bubble, 0.3f, false, true);
        grid_[r][c] = nullptr;
        return;
    }
    // This type is hidden and replaced by its own effect, without the popBubble and scorePopped
    // calls an ordinary bubble gets.
    if (kind == 13) {
        bubble->setVisible(false);
        showJewelPop(bubble);
        grid_[r][c] = nullptr;
        return;
    }
    if (kind == 85 || kind == 86) {
        popBubble(bubble, 0.3f, false, true);
        grid_[r][c] = nullptr;
        return;
    }
    // Chains, covers, clouds and rocks react as they do to a blast.
    if (isChainOverlay(overlay) || isCoveredBubble(bubble) || kind == kKindCloud || overlay == kOverlayRock) {
        // The cell isn't emptied here; what becomes of the bubble is left to setOffSpecial.
        setOffSpecial(r, c, bubble->getFlag(), 0.3f);
        return;
    }
    // Scoring goes by row and column, so it comes before the cell is emptied.
    scorePopped(r, c, 0.7f);
    popBubble(bubble, 0.3f, false, true);
    grid_[r][c] = nullptr;
}

void BubbleBoardLayer::driftNode(eng::Node* node) {
    if (!node) return;
    // The remainder is 0 to 22, so both coordinates fall between 18 and 40.
    const eng::Vec2 to(static_cast<float>(18 + lrand48() % 23), static_cast<float>(18 + lrand48() % 23));
    // Each move ends by starting the next, so the drift goes on until the node's actions are
    // stopped.
    node->runAction(eng::Sequence::create(eng::MoveTo::create(0.8f, to),
                                          eng::CallFuncN::create([this](eng::Node* n) { driftNode(n); })));
}

}  // namespace qb
