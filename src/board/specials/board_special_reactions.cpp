// Reactions of special bubbles during a resolution: the specials next to the landing cell, those a
// blast sets off after its delay and those an elf lands on. Each dispatch asks the kind table for the
// first rule that applies to the bubble's kind and overlay; the reactions themselves live with their
// obstacles (board_obstacles.cpp, board_covers.cpp, board_gift_bags.cpp, board_dice.cpp,
// board_chains.cpp).
#include <algorithm>
#include <cmath>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/specials/combo_panel.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

// Turns a cell that was hit into its reaction: a table rule picks the case, and the case scores,
// pops or hides the bubble and empties its slot, or hands the cell on to setOffBlast or
// reactAsObstacle. Slots emptied here change at once while the pictures follow after their delays,
// so what is needed from a bubble is read before its slot is cleared. The counts gathered on the
// way, boosters_->specialsTriggered and freedThisShot_, feed showComboPanel. largestDelay_ sets
// when the panel and the big-clear show start, so both belong after the reactions.
constexpr float kRockOrCloudWait = 0.5f;
constexpr float kJewelStep = 0.05f;
constexpr const char* kLinkedParticle = "by/tlf_int_mummy.plist";
constexpr int kParticleZ = 100;
constexpr int kTargetBurstZ = 10;
constexpr int kTargetTokenZ = 20;

// Straight-line distance in rows and columns, not in points: from (5, 4) to (6, 5) it is about
// 1.41.
float cellDistance(int r1, int c1, int r2, int c2) {
    return std::hypot(static_cast<float>(r1 - r2), static_cast<float>(c1 - c2));
}

}  // namespace

// The two variants leave the cell in different states. Minus two pops the bubble and empties the
// slot here; plus two only hides the mark and scores, so its caller must still take the bubble
// away, as runSpecialReaction, strikeCell and clearAround do.
void BoardLayerImpl::collectShotTarget(int row, int column, float delay, bool plusTwo) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    // Copied now because the token takes off from this point after the minus-two branch has
    // already popped the bubble.
    const eng::Vec2 at = bubble->getPosition();
    if (plusTwo) {
        if (eng::Node* mark = bubble->getChildByTag(kOverlayShotTargetPlusTwo)) mark->setVisible(false);
        scorePopped(row, column, delay);
    } else {
        if (eng::Node* mark = bubble->getChildByTag(kOverlayShotTargetMinusTwo)) mark->setVisible(false);
        eng::Sprite* burst = eng::Sprite::createWithSpriteFrameName("BadboonBubble.png");
        burst->setPosition(at);
        burst->setVisible(false);
        addChild(burst, kTargetBurstZ);
        // The burst reaches its full size at delay + 0.5 (0.2 of waiting, 0.3 of growing), the
        // moment for which the bubble's pop is timed, so the ball goes while the burst is largest.
        // The score follows 0.1 s later.
        burst->runAction(eng::Sequence::create(eng::Show::create(), eng::DelayTime::create(delay + 0.2f),
                                               eng::ScaleTo::create(0.3, 10), eng::ScaleTo::create(0.2, 3),
                                               eng::Hide::create(), eng::RemoveSelf::create()));
        scorePopped(row, column, delay + 0.6f);
        popBubble(bubble, delay + 0.5f, false, true);
        grid_[row][column] = nullptr;
    }
    flyShotTargetToken(at, delay, plusTwo);
}

// targetsFlying_ goes up at launch, and the token's own sequence reports the landing through
// onShotTargetArrived before it removes itself.
void BoardLayerImpl::flyShotTargetToken(eng::Vec2 from, float delay, bool addsShots) {
    ++targetsFlying_;
    eng::Sprite* token =
        eng::Sprite::createWithSpriteFrameName(addsShots ? "Vor_disea_russia.png" : "Sha_destr_tailor.png");
    token->setPosition(from);
    token->setScale(0.5f);
    addChild(token, kTargetTokenZ);
    // The shot count shows on the shooter's place.
    const eng::Vec2 counter = shooterSlots_[0];
    // The token covers a thousand points a second, so a counter 500 points away takes 0.5 s.
    const float travel = from.distance(counter) * 0.001f;
    // The sum repeats the steps of the sequence below plus 0.4 s of slack: with no delay and 0.5 s
    // of travel, 0.2 + 0.5 + 0.5 + 0.3 + 0.4 = 1.9 s. A change to the sequence's times has to be
    // made here too.
    raiseLargestDelay(0.2f + delay + 0.5f + travel + 0.3f + 0.4f);
    token->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.2, 1), eng::DelayTime::create(delay + 0.5f),
        eng::MoveTo::create(travel, counter), eng::ScaleTo::create(0.3, 0), eng::Hide::create(),
        eng::CallFunc::create([this, addsShots] { onShotTargetArrived(addsShots); }),
        eng::RemoveSelf::create()));
}

// --- next to the landing cell --------------------------------------------------------------------

void BoardLayerImpl::popShotForReaction(int row, int column) {
    // Several neighbours in one pass may ask for the shot; a call that finds its cell empty does
    // nothing.
    if (bubbleAt(row, column)) popLandedShot(row, column);
}

// Walks up to six neighbours in a fixed order and reads each from the grid only when its turn
// comes, so a reaction that empties a later cell makes that cell drop out. The order matters
// because a shot taken by an early neighbour is no longer there for the later ones.
void BoardLayerImpl::triggerNeighbourSpecials(int row, int column, bool rowFlag) {
    if (!isInsideGrid(row, column)) return;
    // Assumed until a neighbour without the rock overlay disproves it. Empty cells are skipped, so
    // they do not count against it.
    shotHits_.landedAmongRocks = true;
    // Up, the upper diagonal, down, the lower diagonal, left, right.
    GridCell order[6];
    int n = 0;
    // The row's shift decides which side the diagonals lie on: for cell (4, 5) they are (3, 4) and
    // (5, 4) with rowFlag set, (3, 6) and (5, 6) without it. Columns run from 0 to 11, hence the
    // limit of 10 for a step to the right.
    const int side = rowFlag ? column - 1 : column + 1;
    const bool sideOk = rowFlag ? column >= 1 : column <= 10;
    if (row >= 1) order[n++] = {row - 1, column};
    if (row >= 1 && sideOk) order[n++] = {row - 1, side};
    if (row < kRows - 1) order[n++] = {row + 1, column};
    if (row < kRows - 1 && sideOk) order[n++] = {row + 1, side};
    if (column >= 1) order[n++] = {row, column - 1};
    if (column <= 10) order[n++] = {row, column + 1};

    for (int i = 0; i < n; ++i) {
        const int r = order[i].row;
        const int c = order[i].column;
        Bubble* bubble = bubbleAt(r, c);
        if (!bubble) continue;
        // The parts hear of each occupied neighbour before its overlay is read, so the rule below
        // is chosen from the state they leave behind.
        for (BoardPart* part : partList_) part->onLandedNextTo(r, c, 0.0f);
        const BubbleType overlay = bubble->getOverlayType();
        if (overlay != kOverlayRock) shotHits_.landedAmongRocks = false;
        const NeighbourRule rule = neighbourRule(bubble->getType(), overlay);
        // Kept before any reaction runs, since the reaction may remove the bubble.
        const bool f = bubble->getFlag();
        // A shot-taking special seen after the shot is gone does nothing and raises no flag.
        if (rule.reaction == NextToShot::kTakesShot && !bubbleAt(row, column)) continue;
        // An inert neighbour does not count as a reaction, yet its rule can still raise a hit flag
        // or take the shot: the three parts of a rule are handled separately.
        if (rule.reaction != NextToShot::kNothing && rule.reaction != NextToShot::kInert)
            specialReacted_ = true;
        switch (rule.flag) {
            case HitFlag::kNone:
                break;
            case HitFlag::kKind12:
                shotHits_.kind12 = true;
                break;
            case HitFlag::kSpike:
                shotHits_.spike = true;
                break;
            case HitFlag::kLinked:
                shotHits_.linked = true;
                break;
            case HitFlag::kDrain:
                shotHits_.drain = true;
                break;
            case HitFlag::kCover:
                shotHits_.cover = true;
                break;
            case HitFlag::kCloud:
                shotHits_.cloud = true;
                break;
            case HitFlag::kRock:
                shotHits_.rock = true;
                break;
        }
        switch (rule.reaction) {
            case NextToShot::kSetsOff:
                ++boosters_->specialsTriggered;
                shotHits_.specialNextToShot = true;
                setOffBlast(r, c, f);
                break;
            case NextToShot::kTakesShot:
                break;
            case NextToShot::kLinked:
                markLinkedBubbles(r, c, f);
                effects_->showFileEffect(kLinkedParticle, cellToPosition(r, c), kParticleZ);
                popLinkedBubbles(r, c);
                break;
            case NextToShot::kDrain:
                // The mark has to be set first, because popMeterDrainBubble is given no cell.
                markGrid_[r][c] = 1;
                popMeterDrainBubble();
                break;
            case NextToShot::kCover:
                markCoveredBubble(r, c);
                hitCoveredBubble();
                break;
            case NextToShot::kCloud:
                raiseLargestDelay(kRockOrCloudWait);
                popCloud(r, c, 0);
                break;
            case NextToShot::kRock:
                raiseLargestDelay(kRockOrCloudWait);
                hitRock(r, c, 0);
                break;
            case NextToShot::kDice:
                throwDice(r, c);
                break;
            case NextToShot::kLeaf:
                clearLeafAt(r, c);
                break;
            case NextToShot::kInert:
            case NextToShot::kNothing:
                break;
        }
        // Comes after the reaction, so the neighbour reacts while the shot is still in its cell.
        if (rule.takesShot) popShotForReaction(row, column);
    }
}

// --- set off after a blast's delay ---------------------------------------------------------------

bool BoardLayerImpl::setOffBlast(int row, int column, bool rowFlag) {
    // Only the kind is needed from the bubble; the blasts get the cell and the row flag. The
    // result is false for an empty cell and for a kind that carries no blast.
    const Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return false;
    switch (traitsOf(bubble->getType()).setsOffBlast) {
        case SpecialBlast::kBomb:
            bombBlast(row, column, rowFlag, 0.2f, "mod_fathe_castle", 7, 0.05f, true);
            return true;
        case SpecialBlast::kRow:
            clearRowBlast(row, column, rowFlag);
            return true;
        case SpecialBlast::kColumn:
            clearColumnBlast(row, column, rowFlag);
            return true;
        case SpecialBlast::kSmall:
            smallBlast(row, column, rowFlag, true, true);
            return true;
        case SpecialBlast::kNone:
            break;
    }
    return false;
}

// Looks the bubble up by cell at the moment the reaction is due, so one that left the cell during
// the wait sets off nothing. A finished level stops the reaction as well.
void BoardLayerImpl::runSpecialReaction(int row, int column) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble || levelOver_) return;
    const bool f = bubble->getFlag();
    const BubbleType overlay = bubble->getOverlayType();
    switch (setOffRule(bubble->getType(), overlay)) {
        case SetOff::kBlast:
            setOffBlast(row, column, f);
            return;
        case SetOff::kJewel:
            // Scoring is told only the cell, so it stays ahead of the line that empties it.
            scorePopped(row, column, 0.3f, false, {}, false, true);
            bubble->setVisible(false);
            effects_->showJewelPop(bubble);
            grid_[row][column] = nullptr;
            return;
        case SetOff::kSpike:
            scorePopped(row, column, 0.3f, false, {}, false, true);
            popBubble(bubble, 0.2f, false, true);
            grid_[row][column] = nullptr;
            return;
        case SetOff::kGiftBag:
            // A bubble whose gift bag is already set is left as it is when another blast reaches
            // it.
            if (!bubble->getGiftBag()) changeGiftBag(row, column, 0.3f);
            return;
        case SetOff::kTargetMinusTwo:
            collectShotTarget(row, column, 0, false);
            return;
        case SetOff::kTargetPlusTwo:
            collectShotTarget(row, column, 0, true);
            removeFromCell(row, column);
            return;
        // These five share reactAsObstacle, which asks setOffRule again and arrives at the same
        // case. The delay is 0 because the wait is already over when this method runs.
        case SetOff::kChain:
        case SetOff::kLinked:
        case SetOff::kDrain:
        case SetOff::kCover:
        case SetOff::kCloud:
            reactAsObstacle(row, column, 0);
            return;
        case SetOff::kCharge:
            collectChargeBubble(row, column, 0);
            return;
        case SetOff::kNothing:
            return;
    }
}

// Tells the caller whether the bubble was dealt with; clearAround goes on to its plain pop only on
// false. The delay reaches chains and clouds alone: linked, drain and cover bubbles react at once,
// whatever value is passed.
bool BoardLayerImpl::reactAsObstacle(int row, int column, float delay) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return false;
    const bool f = bubble->getFlag();
    const BubbleType overlay = bubble->getOverlayType();
    switch (setOffRule(bubble->getType(), overlay)) {
        case SetOff::kChain:
            popChainedBubbles(row, column, f, overlay, delay);
            return true;
        case SetOff::kLinked:
            shotHits_.linked = true;
            markLinkedBubbles(row, column, f);
            effects_->showFileEffect(kLinkedParticle, cellToPosition(row, column), kParticleZ);
            popLinkedBubbles(row, column);
            return true;
        case SetOff::kDrain:
            shotHits_.drain = true;
            markGrid_[row][column] = 1;
            popMeterDrainBubble();
            return true;
        case SetOff::kCover:
            markCoveredBubble(row, column);
            hitCoveredBubble();
            return true;
        case SetOff::kCloud:
            popCloud(row, column, delay);
            return true;
        default:
            return false;
    }
}

// --- struck by an elf ----------------------------------------------------------------------------

void BoardLayerImpl::strikeCell(int row, int column, float delay) {
    const int r = row, c = column;
    Bubble* bubble = bubbleAt(r, c);
    if (!bubble) return;
    const BubbleType overlay = bubble->getOverlayType();
    // Freeing the target does not end the strike: the bubble that held it still goes through its
    // rule below. The count goes into the combo panel.
    if (overlayTraitsOf(overlay).freesTarget) {
        rescue_->freeTarget(r, c, delay);
        ++freedThisShot_;
    }
    switch (struckRule(bubble->getType(), overlay)) {
        case Struck::kChain:
            popChainedBubbles(r, c, bubble->getFlag(), overlay, delay);
            return;
        // reactAsObstacle decides by setOffRule, not by struckRule. Both tables must name a cover
        // or cloud for the same kind and overlay, or the strike has no effect on the cell.
        case Struck::kCover:
        case Struck::kCloud:
            reactAsObstacle(r, c, delay);
            return;
        // An elf collects the target as plus two, which leaves the bubble in place, so the pop and
        // the emptied slot follow here.
        case Struck::kCollects:
            collectShotTarget(r, c, delay, true);
            popBubble(bubble, delay, false, true);
            grid_[r][c] = nullptr;
            return;
        // Jewels and spikes return before the scoring at the end of the method, unlike in
        // runSpecialReaction, which scores both.
        case Struck::kJewel:
            bubble->setVisible(false);
            effects_->showJewelPop(bubble);
            grid_[r][c] = nullptr;
            return;
        case Struck::kSpike:
            popBubble(bubble, delay, false, true);
            grid_[r][c] = nullptr;
            return;
        case Struck::kRock:
            hitRock(r, c, delay);
            return;
        case Struck::kPops:
            break;
    }
    // The score trails the pop by 0.4 s: a strike with delay 0.3 pops at 0.3 and scores at 0.7.
    scorePopped(r, c, delay + 0.4f);
    popBubble(bubble, delay, false, true);
    grid_[r][c] = nullptr;
}

// --- jewels --------------------------------------------------------------------------------------

void BoardLayerImpl::popKind13Group(int landRow, int landColumn, int row, int column, BubbleType groupKind) {
    // Works on the jewels beside one cleared cell, (row, column), while the landing cell gives the
    // distance and tells whether the shot was wild. A wild shot pops the jewels; another shot
    // turns them into groupKind. The count of living jewels spares boards without them the search.
    if (Bubble::livingJewels() == 0) return;
    const Bubble* centre = bubbleAt(row, column);
    // An emptied cell has no bubble to give the row's shift, so it is then worked out from the row
    // number.
    const int sign = centre ? (centre->getFlag() ? 1 : 0) : rowSignFlag(row);
    // Reads the landing cell, so the shot must still be there when this method is called.
    const bool wild = [&] {
        const Bubble* landed = bubbleAt(landRow, landColumn);
        return landed && landed->getType() == kKindWildBall;
    }();
    for (const GridCell& n : neighbourCells(row, column, sign)) {
        Bubble* jewel = bubbleAt(n.row, n.column);
        if (!jewel || jewel->getType() != kKindJewel || jewel->getIsDiamond()) continue;
        // Jewels react in a wave from the landing cell: one four columns away in the same row
        // waits 4 * 0.05 = 0.2 s and scores at 0.3.
        const float d = cellDistance(landRow, landColumn, n.row, n.column) * kJewelStep;
        scorePopped(n.row, n.column, d + 0.1f);
        if (wild) {
            popBubble(jewel, d, false, true);
            grid_[n.row][n.column] = nullptr;
            continue;
        }
        // Set at once, not when the delay ends: another cleared cell touching the same jewel then
        // skips it in the test above and does not score it again.
        jewel->setIsDiamond(true);
        turnJewelIntoColour(n.row, n.column, groupKind, d);
    }
}

void BoardLayerImpl::turnJewelIntoColour(int row, int column, BubbleType kind, float delay) {
    Bubble* jewel = bubbleAt(row, column);
    if (!jewel) return;
    playFrameAnimationAt(cellToPosition(row, column), "red_large_bad", 23, 0.05f, delay);
    // The animation has 23 frames of 0.05 s, 1.15 s in all; with a delay of 0.2 the turn has to
    // allow for 1.35 s.
    raiseLargestDelay(delay + 23 * 0.05f);
    // The kind is captured by value: a stopped sequence leaves nothing behind.
    jewel->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)),
                                           eng::CallFunc::create([this, jewel, kind] {
                                               // The jewel runs this sequence itself, so once its
                                               // actions are stopped the callback holding its raw
                                               // pointer is not called.
                                               effects_->showJewelPop(jewel);
                                               jewel->setVisible(true);
                                               reskinBubble(jewel, kind);
                                           })));
}

// --- the celebration of a large clear -------------------------------------------------------------

void BoardLayerImpl::celebrateBigClear() {
    // Closed from here until the last step of the sequence, so a second large clear during the
    // show is ignored. With largestDelay_ at 1.2 the show starts after 0.6 s and the gate opens
    // again after 5.6.
    if (!bigClearReady_) return;
    bigClearReady_ = false;
    // Built on first use and then kept hidden between shows; the return to the setup pose clears
    // what the previous show left.
    if (!bigClearSkeleton_) {
        bigClearSkeleton_ = eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_queue/big_clear.skel",
                                                                   "hon_beautiful/hon_queue/big_clear.atlas");
        bigClearSkeleton_->setPosition(eng::Vec2(360, 700));
        addChild(bigClearSkeleton_, kBigClearZ);
    }
    bigClearSkeleton_->setVisible(false);
    bigClearSkeleton_->setToSetupPose();
    eng::SkeletonAnimation* skeleton = bigClearSkeleton_;
    // largestDelay_ is read once, here, so a delay raised later does not move the start.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(largestDelay_ * 0.5f), eng::CallFunc::create([this, skeleton] {
            playSoundEffect("yk_htm_frenchman");
            const eng::ValueMap ribbon = effects_->getRibbonParticleDef();
            for (const eng::Vec2 at : {eng::Vec2(-31.65f, 565), eng::Vec2(751.17f, 565)}) {
                eng::ParticleSystem* burst = eng::ParticleSystem::create(ribbon);
                // If one burst cannot be created the loop goes on, and the skeleton still plays.
                if (!burst) continue;
                burst->setPosition(at);
                burst->setScale(0.5f);
                burst->setAutoRemoveOnFinish(true);
                addChild(burst, kBigClearZ);
            }
            skeleton->setVisible(true);
            skeleton->setAnimation(0, "animation", false);
        }),
        eng::DelayTime::create(5.0), eng::CallFunc::create([this, skeleton] {
            skeleton->setVisible(false);
            bigClearReady_ = true;
        })));
}

// --- the combo panel -----------------------------------------------------------------------------

void BoardLayerImpl::showComboPanel(int row, int column, bool special) {
    // Without a listener the streak and the special count stay untouched.
    if (!hudListener_) return;
    const ComboPanel panel =
        comboPanelFor(comboCount_, special, boosters_->specialsTriggered, freedThisShot_, comboExtraScore_);
    // Stored before the amount is tested, so the streak moves on even when there is nothing to
    // show.
    comboCount_ = panel.streak;
    // Only a special panel settles the specials; an ordinary one leaves their count for a later
    // call.
    if (special) boosters_->specialsTriggered = panel.specialsPaid;
    if (panel.amount <= 0) return;
    // The panel waits until 0.4 s after the longest delay, while the score update below is sent
    // right away with the same amount.
    hudListener_->bubbleLayerNotifyShowComboPanel(panel.amount, largestDelay_ + 0.4f,
                                                  cellToPosition(row, column), false, special, panel.combo,
                                                  panel.milestone);
    hudListener_->bubbleLayerNotifyUpdateScore(panel.amount, levelWon_);
}

}  // namespace qb
