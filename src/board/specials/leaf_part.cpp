// Leaves: their states, growth and covers, and the clearing of covers around cleared cells.
#include "board/specials/leaf_part.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/specials/board_effects.h"
#include "eng/action/actions.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"

namespace qb {

namespace {
constexpr const char* kGrowthPrefix = "rec_unles_golf";
constexpr int kGrowthFrames = 14;
// With 14 frames the growth takes 0.56 seconds, which is also the time onTurnEnd reports.
constexpr float kGrowthFrameTime = 0.04f;
constexpr int kGrowthActionTag = 1160;

bool inRange(BubbleType v, BubbleType lo, BubbleType hi) { return v >= lo && v <= hi; }

eng::Animation* growthAnimation(bool backwards) {
    eng::Animation* animation = eng::Animation::create();
    for (int i = 1; i <= kGrowthFrames; ++i) {
        // Backwards, the first step shows frame 14 and the last one frame 1.
        const int frame = backwards ? kGrowthFrames + 1 - i : i;
        animation->addSpriteFrameWithName(kGrowthPrefix + std::to_string(frame) + ".png");
    }
    animation->setDelayPerUnit(kGrowthFrameTime);
    return animation;
}
}  // namespace

// Decides by overlay first and then by kind. Both leaf covers are in the overlay list, so a
// covered bubble can't be claimed again, and a leaf can't be covered itself.
bool LeafPart::canTakeLeafCover(const Bubble* bubble) {
    if (!bubble || bubble->getQuestionMark()) return false;
    const BubbleType o = bubble->getOverlayType();
    if (o == 52 || inRange(o, 15, 22) || inRange(o, 36, 41) || inRange(o, 45, 50) || o == 63 || o == 87 ||
        o == 88 || o == kThickCover || o == kThinCover || o == 124 || inRange(o, 131, 134))
        return false;
    const BubbleType k = bubble->getType();
    return !(inRange(k, 6, 14) || inRange(k, 64, 69) || k == 73 || k == 74 || inRange(k, 77, 86) ||
             k == kLeafKind || inRange(k, 125, 130));
}

void LeafPart::onBuilt() {
    // An invalid claimant means that no leaf owns the cell's cover, which growLeaf requires before
    // it claims a cell.
    for (auto& row : claimant_) row.fill(GridCell{});
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const Bubble* bubble = board_->bubbleAt(r, c);
            if (!bubble) continue;
            hasLeaves = hasLeaves || bubble->getType() == kLeafKind;
            // A thick cover present from the start gets stage 2 but no claimant, so no leaf treats
            // it as its own thin cover.
            if (bubble->getOverlayType() == kThickCover) stage_[r][c] = 2;
        }
    }
}

float LeafPart::onTurnEnd(float /*settled*/) {
    // The spread flag limits this to one growth until it is cleared; a turn without growth adds no
    // waiting time.
    if (!hasLeaves || spread) return 0;
    spreadLeaves();
    return kGrowthFrames * kGrowthFrameTime;
}

void LeafPart::initLeafStates() {
    if (!hasLeaves) return;
    for (int r = kGridRows - 1; r >= 0; --r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* leaf = board_->bubbleAt(r, c);
            if (!leaf || leaf->getType() != kLeafKind) continue;
            const bool zone = inZone(r);
            if (eng::Node* growth = leaf->getChildByTag(kGrowthTag)) growth->setVisible(zone);
            states_[r][c] = zone ? kReady : kResting;
            // active_ records whether the growth picture is out. It has to match the visibility
            // set above, as it decides later whether the growth or its reverse is played.
            active_[r][c] = zone ? 1 : 0;
        }
    }
}

bool LeafPart::canLeafSpread(int row, int column) const {
    for (const GridCell& n : neighbourCells(row, column, board_->rowSignFlag(row))) {
        const Bubble* b = board_->bubbleAt(n.row, n.column);
        // A bubble that could take a cover is enough. A thin cover fails this test because of its
        // overlay, hence the separate test on stage and claimant below.
        if (b && canTakeLeafCover(b)) return true;
        // Its own thin cover is still to thicken.
        if (b && stage_[n.row][n.column] == 1 && claimant_[n.row][n.column] == GridCell{row, column})
            return true;
    }
    return false;
}

void LeafPart::playGrowth(Bubble* leaf, bool backwards) {
    // Stops a growth still running, so that forward and backward plays never change the leaf's
    // frame together.
    leaf->stopActionByTag(kGrowthActionTag);
    eng::Action* play = eng::Animate::create(growthAnimation(backwards));
    play->setTag(kGrowthActionTag);
    leaf->runAction(play);
}

void LeafPart::rest(Bubble* leaf, int row, int column) {
    // The reverse plays only for a leaf that was out; one already resting just has its picture
    // hidden again.
    if (active_[row][column]) playGrowth(leaf, true);
    active_[row][column] = 0;
    if (eng::Node* growth = leaf->getChildByTag(kGrowthTag)) growth->setVisible(false);
}

// Moves every leaf one step through its states. In the zone a ready leaf puts out a thin cover and
// becomes kGrowing, thickens it at the next spread and is ready again. Outside the zone the second
// growth ends in kGrownOutside, and the spread after that sends the leaf to rest.
void LeafPart::spreadLeaves() {
    if (!hasLeaves || spread) return;
    spread = true;
    // Leaves act one after another and see the covers of those before them, so in a contest for a
    // cell the higher row, then the lower column, claims first.
    for (int r = board_->rowCount() - 1; r >= 0; --r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* leaf = board_->bubbleAt(r, c);
            if (!leaf || leaf->getType() != kLeafKind) continue;
            const bool zone = inZone(r);
            auto grow = [&] {
                // Tested before active_ is set below, so the animation plays on leaving rest and
                // not at each further growth.
                if (!active_[r][c]) playGrowth(leaf, false);
                growLeaf(r, c);
                active_[r][c] = 1;
                if (eng::Node* growth = leaf->getChildByTag(kGrowthTag)) growth->setVisible(true);
            };
            // This test comes before the hit test, so a blocked leaf keeps its hit mark until a
            // spread in which it can grow.
            if (!canLeafSpread(r, c)) {
                states_[r][c] = kResting;
                rest(leaf, r, c);
            } else if (hit_[r][c]) {
                // The mark costs the leaf one growth and is then used up. In the zone it is ready
                // for the next spread; outside, its state stays as it was.
                hit_[r][c] = 0;
                rest(leaf, r, c);
                if (zone) states_[r][c] = kReady;
            } else if (states_[r][c] == kReady) {
                states_[r][c] = kGrowing;
                grow();
            } else if (states_[r][c] == kGrowing) {
                states_[r][c] = kGrownOutside;
                grow();
                if (zone) states_[r][c] = kReady;
            } else if (states_[r][c] == kGrownOutside) {
                // Grown outside the zone: it rests, in the zone too, and so grows again from there.
                states_[r][c] = kResting;
                rest(leaf, r, c);
            } else if (zone) {
                // Waking takes a whole spread: a resting leaf in the zone becomes ready now and
                // grows at the next one.
                states_[r][c] = kReady;
            }
        }
    }
}

// Thickens the leaf's own thin covers if it can, and otherwise claims one random free neighbour
// for a new thin cover.
void LeafPart::growLeaf(int row, int column) {
    const auto around = neighbourCells(row, column, board_->rowSignFlag(row));
    bool thickened = false;
    for (const GridCell& n : around) {
        Bubble* b = board_->bubbleAt(n.row, n.column);
        if (!b || stage_[n.row][n.column] != 1 || claimant_[n.row][n.column] != GridCell{row, column})
            continue;
        // A thin cover is the leaf's own: it may thicken whatever its overlay now says.
        if (b->getQuestionMark()) continue;
        stage_[n.row][n.column] = 2;
        addLeafCover(n.row, n.column, 2);
        // Marks thick covers in the leaf's own row only; removeLeafCover resets the mark.
        if (n.row == row) flag_[n.row][n.column] = 1;
        thickened = true;
    }
    // A leaf does one or the other in a growth. A thin cover skipped for its question mark doesn't
    // count, so the leaf may still claim another cell.
    if (thickened) return;
    std::vector<GridCell> free;
    for (const GridCell& n : around) {
        const Bubble* b = board_->bubbleAt(n.row, n.column);
        if (b && stage_[n.row][n.column] == 0 && canTakeLeafCover(b) && !claimant_[n.row][n.column].isValid())
            free.push_back(n);
    }
    if (free.empty()) return;
    // lrand48 never returns a negative number, so the remainder is a valid index into the list,
    // which is not empty here.
    const GridCell pick = free[static_cast<std::size_t>(lrand48() % static_cast<long>(free.size()))];
    stage_[pick.row][pick.column] = 1;
    // Naming the owner reserves the cell: other leaves neither claim it nor thicken its cover.
    claimant_[pick.row][pick.column] = {row, column};
    addLeafCover(pick.row, pick.column, 1);
}

void LeafPart::addLeafCover(int row, int column, int stage) {
    Bubble* bubble = board_->bubbleAt(row, column);
    if (!bubble) return;
    const bool thin = stage == 1;
    const int tag = thin ? kThinTag : kThickTag;
    // The tag keeps a repeated call from adding a second picture. Thickening leaves the thin
    // picture in place, so a thick cover can carry both.
    if (!bubble->getChildByTag(tag)) {
        eng::Sprite* cover =
            eng::Sprite::createWithSpriteFrameName(thin ? "com_immut_sign1.png" : "ont_she_vowel1.png");
        cover->setPosition(thin ? eng::Vec2(46, 27) : eng::Vec2(14, 33));
        bubble->addChild(cover, 1, tag);
        cover->setScale(0.2f);
        cover->runAction(eng::ScaleTo::create(0.2, 1.0f));
    }
    bubble->setOverlayType(thin ? kThinCover : kThickCover);
}

bool LeafPart::clearLeafAt(int srcRow, int srcColumn, int row, int column, bool popSource, float delay,
                           float scoreDelay) {
    // On a board without leaves the source isn't popped either, even with popSource set.
    if (!hasLeaves) return false;
    if (popSource) {
        if (Bubble* source = board_->bubbleAt(srcRow, srcColumn)) {
            board_->popBubble(source, delay, false, true);
            // The source cell is emptied before the neighbours are visited; the distances below
            // need only its coordinates.
            board_->clearCell(srcRow, srcColumn);
        }
    }
    bool removed = false;
    for (const GridCell& n : neighbourCells(row, column, board_->rowSignFlag(row))) {
        const Bubble* b = board_->bubbleAt(n.row, n.column);
        if (!b || (b->getOverlayType() != kThickCover && b->getOverlayType() != kThinCover)) continue;
        // Covers go in order of distance from the source, 0.05 seconds for each cell: from (4, 3)
        // to (5, 4) the distance is about 1.41, which gives about 0.07 seconds.
        const float d =
            0.05f * std::hypot(static_cast<float>(n.row - srcRow), static_cast<float>(n.column - srcColumn));
        board_->scoreCell(n.row, n.column, d + scoreDelay);
        removeLeafCover(n.row, n.column, d + scoreDelay);
        removed = true;
    }
    return removed;
}

void LeafPart::popLeafWithCovers(int row, int column, float delay) {
    // The added half second applies to the leaf's pop and to its covers alike.
    if (board_->bubbleAt(row, column))
        clearLeafAt(row, column, row, column, true, delay + 0.5f, delay + 0.5f);
}

void LeafPart::clearLeavesAround(int row, int column) {
    if (!hasLeaves) return;
    for (const GridCell& n : neighbourCells(row, column, board_->rowSignFlag(row))) {
        const Bubble* b = board_->bubbleAt(n.row, n.column);
        if (!b) continue;
        if (b->getType() == kLeafKind) {
            // The -0.5 cancels the half second that popLeafWithCovers adds, so the leaf pops at
            // once.
            popLeafWithCovers(n.row, n.column, -0.5f);
        } else if (b->getOverlayType() == kThickCover) {
            board_->scoreCell(n.row, n.column, 0);
            removeLeafCover(n.row, n.column, 0);
        }
    }
}

void LeafPart::removeLeafCover(int row, int column, float delay) {
    if (!isInsideGrid(row, column)) return;
    // The records are reset before the bubble is looked up, so a cell that has already lost its
    // bubble is released as well and can be claimed anew.
    claimant_[row][column] = GridCell{};
    flag_[row][column] = 0;
    stage_[row][column] = 0;
    flagLeavesNextTo(row, column);
    Bubble* bubble = board_->bubbleAt(row, column);
    if (!bubble) return;
    // The cell counts as uncovered at once; the picture goes after the delay.
    bubble->setOverlayType(0);
    // The callback captures the board pointer alone and gets the bubble as its node, so it doesn't
    // use this part when it runs later.
    BoardView* board = board_;
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)),
                                            eng::CallFuncN::create([board](eng::Node* node) {
                                                // Both tags are tried because a thickened cover
                                                // still has its thin picture below it.
                                                for (int tag : {kThinTag, kThickTag})
                                                    if (eng::Node* cover = node->getChildByTag(tag))
                                                        cover->removeFromParent();
                                                board->effects().showLeafCoverClear(node);
                                            })));
}

// Every leaf beside the cell is marked, whether or not it owned the cover. spreadLeaves reads the
// mark and makes the leaf skip a growth.
void LeafPart::flagLeavesNextTo(int row, int column) {
    for (const GridCell& n : neighbourCells(row, column, board_->rowSignFlag(row))) {
        const Bubble* b = board_->bubbleAt(n.row, n.column);
        if (b && b->getType() == kLeafKind) hit_[n.row][n.column] = 1;
    }
}

}  // namespace qb
