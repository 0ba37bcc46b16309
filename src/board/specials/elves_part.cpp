// Elves: they pop out of hit bubbles during the turn and, at its end, each flies to a bubble near the
// bottom and clears it.
#include "board/specials/elves_part.h"

#include <algorithm>
#include <cstdlib>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/level_table.h"

namespace qb {

namespace {
constexpr int kElfZ = 10;
// One below the elves, so the trail runs behind them.
constexpr int kElfTrailZ = 9;
constexpr int kElvesAtLeast = 6;
constexpr float kTakeOffAfterScroll = 0.2f;
}  // namespace

// Makes the whole pool of hidden elves up front. They belong to the board's layer and are reused
// from turn to turn, handed out in order by elfCount_; the elves that ride on bubbles are separate
// skeletons made in placeElves.
void ElvesPart::attach(BoardView& board) {
    BoardPart::attach(board);
    for (int i = 0; i < kElvesCount; ++i) {
        elves_[i] = eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_exception_safe/elves.skel",
                                                           "hon_beautiful/hon_exception_safe/elves.atlas");
        elves_[i]->setVisible(false);
        board.layer()->addChild(elves_[i], kElfZ);
        elfTargets_[i] = eng::Vec2(-1, -1);
    }
}

// Reads the level table rather than the board, and one cell with the elves code is enough.
bool ElvesPart::levelHasElves(int levelIndex) {
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int code = LevelTable::cell(levelIndex, kLevelKindPlane, row, column);
            if (traitsOf(code).elvesCode) return true;
        }
    }
    return false;
}

void ElvesPart::onBuilt() {
    if (levelHasElves(board_->levelIndex())) placeElves();
}

void ElvesPart::placeElves() {
    hasElves_ = true;
    // One elf per five rows in use plus one, but at least six: 25 rows give max(6, 6) = 6 and 40
    // rows give 9.
    const int wanted = std::max(kElvesAtLeast, board_->rowsInUse() / 5 + 1);
    for (const auto& cell : board_->drawCandidateCells(wanted)) {
        Bubble* bubble = board_->bubbleAt(cell->row, cell->column);
        eng::SkeletonAnimation* elf = eng::SkeletonAnimation::createWithFile(
            "hon_beautiful/hon_exception_safe/elves.skel", "hon_beautiful/hon_exception_safe/elves.atlas");
        // Both coordinates fall between 18 and 40, so riders don't all sit at the same spot in
        // their bubbles.
        elf->setPosition(static_cast<float>(18 + lrand48() % 23), static_cast<float>(18 + lrand48() % 23));
        elf->setAnimation(0, "1_idle", true);
        // The overlay type doubles as the child's tag; onPopped tests the one and looks up the
        // rider by the other.
        bubble->addChild(elf, 0, kOverlayElves);
        bubble->setOverlayType(kOverlayElves);
    }
}

// The rider hides after the same delay as the pool elf needs to appear at the bubble's place, so
// the two look like one elf jumping out.
void ElvesPart::onPopped(Bubble* bubble, float delay) {
    if (bubble->getOverlayType() != kOverlayElves) return;
    delay = std::max(delay, 0.0f);
    playElvesHit(bubble->getPosition(), delay);
    if (eng::Node* elf = bubble->getChildByTag(kOverlayElves))
        elf->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Hide::create()));
}

eng::SkeletonAnimation* ElvesPart::getElf(int i) const {
    return i >= 0 && i < kElvesCount ? elves_[static_cast<size_t>(i)] : nullptr;
}

// The bubble's kind and its overlay must both accept an elf.
bool ElvesPart::canHostElf(const Bubble* bubble) {
    return bubble && !traitsOf(bubble->getType()).elfRefused &&
           !overlayTraitsOf(bubble->getOverlayType()).elfRefused;
}

void ElvesPart::playElvesHit(eng::Vec2 position, float delay) {
    // Set before the pool is checked, so a hit that finds no free elf still counts as one for the
    // end of the turn.
    elvesHit_ = true;
    playSoundEffect("yk_qui_everything");
    // The pool holds 20 elves; a hit beyond them shows nothing rather than reach past the pool.
    if (elfCount_ < 0 || elfCount_ >= kElvesCount) return;
    eng::SkeletonAnimation* elf = elves_[static_cast<size_t>(elfCount_)];
    ++elfCount_;
    if (!elf) return;
    // A reused elf may still carry actions from its last flight, such as the delayed Hide of its
    // landing.
    elf->stopAllActions();
    elf->setAnimation(0, "2_hit", false);
    elf->addAnimation(0, "animation", true);
    elf->setTimeScale(1.0f);
    elf->setPosition(position);
    elf->setScale(0.5f);
    // Grows from 0.5 to 2.5 and settles at 1.5, 0.5 s in all after the delay.
    elf->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)), eng::Show::create(),
                                         eng::ScaleTo::create(0.3f, 2.5f), eng::ScaleTo::create(0.2f, 1.5f)));
}

// Draws at random among the cells that can host an elf and aren't taken by another elf this turn.
// With the lowest row at 25, rows 16 and below are searched. Returns (-1, -1) when none is left.
GridCell ElvesPart::pickElfTargetCell() {
    std::vector<GridCell> candidates;
    const int lowest = board_->lowestRow();
    for (int r = board_->rowCount() - 1; r >= 0 && r >= lowest - 9; --r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (!canHostElf(board_->bubbleAt(r, c))) continue;
            const eng::Vec2 cell(static_cast<float>(r), static_cast<float>(c));
            // Rows and columns are small whole numbers, which a float holds exactly, so comparing
            // for equality works.
            if (std::find(elfTargets_.begin(), elfTargets_.end(), cell) != elfTargets_.end()) continue;
            candidates.push_back(GridCell{r, c});
        }
    }
    if (candidates.empty()) return GridCell{-1, -1};
    return candidates[static_cast<size_t>(lrand48() % static_cast<long>(candidates.size()))];
}

bool ElvesPart::holdsTurn(float /*delay*/) { return elvesFlying_; }

// Returns 0 when no elf was hit or the level is over. Otherwise it books the take-off: a board
// settled after 0.5 s sends them off at 0.7 s.
float ElvesPart::onTurnEnd(float settled) {
    if (!elvesHit_ || board_->isLevelOver()) return 0;
    const float takeOff = std::max(settled, 0.0f) + kTakeOffAfterScroll;
    // The level's end is decided before they leave; a won level keeps them home (moveElves checks).
    board_->layer()->runAction(eng::Sequence::create(eng::DelayTime::create(takeOff),
                                                     eng::CallFunc::create([this] { moveElves(); })));
    return takeOff;
}

bool ElvesPart::moveElves() {
    // Checked again because the level may have ended during the wait since onTurnEnd.
    if (!elvesHit_ || board_->isLevelOver()) return false;
    elvesHit_ = false;
    float longest = 0;
    bool flew = false;
    const int count = std::min(elfCount_, kElvesCount);
    for (int k = 0; k < count; ++k) {
        const GridCell target = pickElfTargetCell();
        // Stored before the next elf picks, which is what keeps two elves from choosing the same
        // cell.
        elfTargets_[static_cast<size_t>(k)] =
            eng::Vec2(static_cast<float>(target.row), static_cast<float>(target.column));
        eng::SkeletonAnimation* elf = elves_[static_cast<size_t>(k)];
        Bubble* bubble = board_->bubbleAt(target.row, target.column);
        // An elf without a bubble to fly to is left where it is.
        if (!elf || !bubble) continue;
        const eng::Vec2 to = bubble->getPosition();
        // A fixed speed: 400 units take 0.6 s. The longest flight decides when the turn goes on.
        const float flight = elf->getPosition().distance(to) * 0.0015f;
        longest = std::max(longest, flight);
        flew = true;
        const GridCell cell = target;
        // Cuts off the jump out of the bubble. If that was still waiting, the elf is hidden, which
        // is why the flight begins with its own Show.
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
            board_->layer()->addChild(trail, kElfTrailZ);
            trail->runAction(eng::MoveTo::create(flight, to));
        }
    }
    // The flights carry their own cell, so the list can be emptied once all have been sent.
    elfTargets_.fill(eng::Vec2(-1, -1));
    if (!flew) return false;
    elvesFlying_ = true;
    board_->holdTouches();
    // A hidden node carries the timer, so it can remove itself afterwards. The extra 0.3 s lets
    // the last elf finish landing.
    eng::Sprite* waiter = eng::Sprite::create();
    waiter->setVisible(false);
    board_->layer()->addChild(waiter);
    waiter->runAction(eng::Sequence::create(eng::DelayTime::create(longest + 0.3f),
                                            eng::CallFunc::create([this] { finishElvesTurn(); }),
                                            eng::RemoveSelf::create()));
    return true;
}

// Everything is reset before the board settles, because holdsTurn would hold the end of turn for
// as long as elvesFlying_ is set.
void ElvesPart::finishElvesTurn() {
    elvesHit_ = false;
    elfCount_ = 0;
    elvesFlying_ = false;
    board_->settleAfterStrikes(0.3f);
}

// Strikes the cell rather than a remembered bubble, so whatever stands there at landing takes the
// hit. The elf is hidden, not removed, since the pool uses it again.
void ElvesPart::onElfLanded(eng::Node* elf, GridCell cell) {
    playSoundEffect("yk_whi_first");
    ++elvesLanded_;
    if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(elf))
        skeleton->setAnimation(0, "4_last", false);
    if (elf) elf->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::Hide::create()));
    board_->strikeCell(cell.row, cell.column, 0.3f);
}

}  // namespace qb
