// The blast rule that every blast applies to the cells it reaches, and the four single blasts: bomb,
// row, column and small blast, with the yellow booster's three small blasts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/specials/blast_cells.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/action/animate.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace qb {

namespace {

// The delays of each single blast after a cell's own delay.
constexpr BlastDelays kBombDelays{.target = 0.5f,
                                  .special = 0.3f,
                                  .effect = 0.3f,
                                  .traveller = 0.3f,
                                  .rock = 0,
                                  .score = 0.8f,
                                  .pop = 0.5f};
// Fields left out stay 0: a cell's target, special, effect, traveller, rock and pop all go at the
// cell's own delay, and only the score waits 0.6 s more.
constexpr BlastDelays kColumnDelays{.score = 0.6f, .chainSearch = true};
// The small blast's neighbours are all reached at 0.5 s.
constexpr BlastDelays kSmallDelays{.target = 0.25f,
                                   .special = 0.2f,
                                   .effect = 0.2f,
                                   .traveller = 0,
                                   .rock = 0.2f,
                                   .score = 0.7f,
                                   .pop = 0.2f,
                                   .ownTravellerMax = true};
// With kSmallDelays on top, a neighbour's special, effect, rock and pop come at 0.7 s, its target
// at 0.75 s and its score at 1.2 s.
constexpr float kSmallNeighbourDelay = 0.5f;

// Seconds the turn waits after the latest traveller once a gift bag was hit; the row blast waits a
// little longer.
constexpr float kGiftBagTime = 2.3f;
constexpr float kRowGiftBagTime = 2.5f;
constexpr float kBeamLift = 183.5f;
constexpr int kBeamZ = 10;

constexpr const char* kBombSound = "yk_fet_operand";
constexpr const char* kRowSound = "yk_all_contribution";
constexpr const char* kColumnSound = "yk_rec_unless";

}  // namespace

// --- the rule ------------------------------------------------------------------------------------

Blasted BoardLayerImpl::blastCell(int row, int column, float t, const BlastDelays& d, BlastTally& tally) {
    // classifyBlastCell() picks the step. Cells that pop fall out of the switch to the scoring and
    // popping at the end; the others return inside it. An empty or untouchable cell leaves the
    // tally as it was.
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return Blasted::kUntouchable;
    const BubbleType overlay = bubble->getOverlayType();
    const BlastCell cell = classifyBlastCell(bubble->getType(), overlay, d.rowSweep);
    if (cell.step == Blasted::kUntouchable) return cell.step;
    tally.largestCell = std::max(tally.largestCell, t);
    // Freeing a target comes on top of the cell's step, so the same cell may still pop or go off
    // below.
    if (cell.freesTarget) {
        rescue_->freeTarget(row, column, t + d.target);
        ++freedThisShot_;
    }
    BoosterPart& b = *boosters_;
    // getPopEffectDelay() gets the start time and returns the time the effect is over, counted
    // from the blast's start. It returns 0 for a cell without such an effect, which leaves the
    // maximum alone.
    auto asEffect = [&] {
        tally.largestEffect = std::max(tally.largestEffect, getPopEffectDelay(row, column, t + d.effect));
        triggerSpecialAfter(row, column, t + d.effect);
    };
    switch (cell.step) {
        case Blasted::kUntouchable:
            return cell.step;
        case Blasted::kSetsOff:
            triggerSpecialAfter(row, column, t + d.special);
            ++b.specialsTriggered;
            // The blasts below read this and do not end the turn themselves when a special was set
            // off.
            tally.setOffSpecial = true;
            return cell.step;
        case Blasted::kEffect:
            asEffect();
            return cell.step;
        case Blasted::kTraveller: {
            // Kept with the boosters and not in the tally, so a bag hit by one blast also
            // lengthens the wait worked out by a later one.
            if (cell.giftBag) b.giftBagHit = true;
            const float at = t + d.traveller;
            triggerSpecialAfter(row, column, at);
            tally.latestTraveller = std::max(tally.latestTraveller, at);
            // Blasts with ownTravellerMax keep the time in their tally only; smallBlast() works it
            // into its own end from there.
            if (!d.ownTravellerMax) b.lastTravellerDelay = std::max(b.lastTravellerDelay, at);
            return cell.step;
        }
        case Blasted::kChain:
            // The group is flagged from the landing row before asEffect() asks for the chain's
            // break length.
            if (d.chainSearch) flagChainGroup(tally.chainFromRow, column, overlay);
            asEffect();
            return cell.step;
        case Blasted::kSweptAway:
            // Gone at once, whatever t is, and without a score or a pop.
            removeFromCell(row, column);
            return cell.step;
        case Blasted::kRock:
            hitRock(row, column, t + d.rock);
            return cell.step;
        case Blasted::kLeftAlone:
            return cell.step;
        case Blasted::kLeaf:
            // hitLeafCell() clears the covers and returns false, so the bubble goes on to the
            // common pop below.
            if (hasLeaves_ && hitLeafCell(row, column, t + d.pop)) return cell.step;
            break;
        case Blasted::kPops:
            break;
    }
    // A blast-popped bubble scores 30 points, as a dropped one does; a leaf cover 20, as a plain pop.
    if (d.scores) scorePopped(row, column, t + d.score, false, {}, false, overlay != kOverlayLeafCover);
    popBubble(bubble, t + d.pop, false, true);
    // Emptied now, so that the blasts that follow in this shot find the cell empty.
    grid_[row][column] = nullptr;
    return Blasted::kPops;
}

float BoardLayerImpl::blastEndDelay(float base, float giftBagTime, const BlastTally& tally) {
    // The latest of three times: the blast's own base, the gift bag's wait and the longest effect.
    // A row blast with base 1.5 s that hits a bag 3 columns away has its traveller at 0.3 + 0.2 =
    // 0.5 s and ends at 0.5 + 2.5 = 3 s. The result is also left in largestDelay_, which
    // smallBlast() builds on.
    float end = base;
    if (boosters_->giftBagHit) end = std::max(end, boosters_->lastTravellerDelay + giftBagTime);
    end = std::max(end, tally.largestEffect);
    largestDelay_ = end;
    return end;
}

void BoardLayerImpl::triggerSpecialAfter(int row, int column, float delay) {
    // Run on the board and holding the cell's row and column, not its bubble, so the reaction gets
    // the cell as it stands when the delay is over.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)),
        eng::CallFunc::create([this, row, column] { runSpecialReaction(row, column); })));
}

float BoardLayerImpl::getPopEffectDelay(int row, int column, float delay) const {
    // Returns the moment the effect is over, with delay already in it, or 0 where the cell has
    // none. The tests go in order and the first match counts, so a shot target overlay is taken
    // before the bubble's own type.
    const Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return 0;
    const BubbleType overlay = bubble->getOverlayType();
    const eng::Vec2 at = cellToPosition(row, column);
    // A thousandth of a second per unit of distance: a cell 400 units away with the first overlay
    // below and a delay of 0.2 s gives 0.2 + 1.5 + 0.4 = 2.1 s.
    const float toGoal = at.distance(eng::Vec2(250, 213)) * 0.001f;
    if (overlay == kOverlayShotTargetMinusTwo) return delay + 1.5f + toGoal;
    if (overlay == kOverlayShotTargetPlusTwo) return delay + 1.1f + toGoal;
    if (bubble->getType() == kKindCloud) return delay + 0.7f;
    if (overlay == kOverlayMeterCharge && colourSlotOf(bubble->getType()) >= 0 &&
        colourSlotOf(bubble->getType()) < 4) {
        // The meters sit under the board beside the shooter.
        return delay + 0.4f + at.distance(getShooterPosition()) * 0.0012f;
    }
    if (isChainOverlay(overlay)) return delay + chains_->breakLength(row, column, overlay);
    return 0;
}

void BoardLayerImpl::collectChargeBubble(int row, int column, float delay) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    // Told before the bubble is hidden and taken out, while its type and position can still be
    // read.
    if (hudListener_)
        hudListener_->bubbleLayerNotifyChargeColourMeterFull(bubble->getType(), bubble->getPosition());
    // The bubble stays in sight until the delay is over, but its cell is emptied right below, so
    // for the rest of the board it is free at once.
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)),
                                            eng::Hide::create(), eng::RemoveSelf::create()));
    grid_[row][column] = nullptr;
}

void BoardLayerImpl::removeFromCell(int row, int column) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    grid_[row][column] = nullptr;
    bubble->setVisible(false);
    // Let go before the removal, so that currentBubble_ does not go on naming a bubble that has
    // left the board.
    if (bubble == currentBubble_) currentBubble_ = nullptr;
    bubble->removeFromParentAndCleanup(true);
}

void BoardLayerImpl::clearBlastCentre(int row, int column, bool keepGhost) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    // A ghost standing in the cell (an extra ball's cell) stays a ghost.
    if (keepGhost && isGhostOverlay(bubble)) return;
    // With keepGhost, a shot that took a ghost's cell turns it back into a ghost; any other bubble
    // at the centre is removed.
    if (keepGhost && ghostReplaced_ && shotCell_ == GridCell{row, column}) {
        turnCellIntoGhost(row, column);
        return;
    }
    removeFromCell(row, column);
}

// --- looks ---------------------------------------------------------------------------------------

eng::Animation* BoardLayerImpl::lookAnimation(const char* prefix, int frames, float frameTime) {
    // Looked up by the name's own pointer first: the callers pass the same few literals, thousands
    // of times in a large blast.
    // Looks whose frames are all in the loaded sheets are shared by every board of the process (the
    // sheets stay loaded), so a level's first blast builds none; a look with a missing frame stays
    // with this board.
    static auto* shared = new std::vector<LookAnimation>();  // never destroyed: boards outlive statics
    // Frame count and frame time are part of the key: the same prefix at another speed is a look
    // of its own.
    auto find = [&](const std::vector<LookAnimation>& looks) -> eng::Animation* {
        for (const LookAnimation& look : looks) {
            if (look.frames == frames && look.frameTime == frameTime &&
                (look.prefix == prefix || std::strcmp(look.prefix, prefix) == 0))
                return look.animation.get();
        }
        return nullptr;
    };
    if (eng::Animation* animation = find(*shared)) return animation;
    if (eng::Animation* animation = find(lookAnimations_)) return animation;
    eng::Animation* animation = eng::Animation::create();
    bool complete = true;
    // Frames are numbered from 1, so a look of 12 frames asks for prefix1.png to prefix12.png. One
    // placeholder among them is enough to keep the look out of the shared list.
    for (int i = 1; i <= frames; ++i) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getOrPlaceholder(
            std::string(prefix) + std::to_string(i) + ".png");
        complete = complete && !frame->isPlaceholder();
        animation->addSpriteFrame(frame);
    }
    // The entry stored next keeps the prefix pointer, not a copy of the text. A prefix must
    // therefore outlive the list, as a string literal does; a temporary string's buffer would not.
    animation->setDelayPerUnit(frameTime);
    (complete ? *shared : lookAnimations_)
        .push_back({prefix, frames, frameTime, eng::RefPtr<eng::Animation>(animation)});
    return animation;
}

void BoardLayerImpl::playLook(eng::Sprite* sprite, eng::Animation* animation, float delay, bool removeAtEnd,
                              IdleSpritePool* pool, std::size_t slot) {
    // A board that was never built has taken no room for them.
    if (!blastLooks_) blastLooks_ = eng::RefPtr<BlastLooks>(BlastLooks::create(0));
    // Added before the action is run, because an empty list counts as done. Once its looks have
    // ended the action leaves the board, and the next look starts it again.
    blastLooks_->add(sprite, animation, delay, removeAtEnd, pool, slot);
    if (!blastLooks_->isRunning()) runAction(blastLooks_.get());
}

void BoardLayerImpl::playFrameAnimationAt(eng::Vec2 at, const char* prefix, int frames, float frameTime,
                                          float delay, int z, float rotation) {
    // The blast looks come from the pool; a look at another z is a sprite of its own. Either stays
    // hidden until its frames start, which set its picture.
    const bool pooled = z == lookPool_.z();
    // Slot 0 for a sprite of its own is only a filler: it goes along with a null pool, so it is
    // not given back.
    const std::size_t slot = pooled ? lookPool_.take(kBlankFrame) : 0;
    eng::Sprite* sprite = pooled ? lookPool_.sprite(slot)
                                 : eng::Sprite::createWithSpriteFrameName(std::string(prefix) + "1.png");
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    sprite->setVisible(false);
    if (!pooled) addChild(sprite, z);
    // The two kinds end differently: a sprite of its own is removed from the board, a pooled one
    // stays and has its slot freed.
    playLook(sprite, lookAnimation(prefix, frames, frameTime), delay, !pooled, pooled ? &lookPool_ : nullptr,
             slot);
}

void BoardLayerImpl::playCellFlashAt(eng::Vec2 at, float delay) {
    const std::size_t slot = flashPool_.take(kBlankFrame);
    eng::Sprite* flash = flashPool_.sprite(slot);
    flash->setPosition(at);
    playLook(flash, lookAnimation("adv_divid_suppose", 12, 0.04f), delay, false, &flashPool_, slot);
}

eng::Sprite* BoardLayerImpl::nextShockSprite() {
    // Null for a board without these sprites; both callers then skip the look, and the blast
    // itself goes on.
    if (spritePool_.empty()) return nullptr;
    eng::Sprite* sprite = spritePool_[spritePoolNext_ % spritePool_.size()];
    // With three sprites the turns go 0, 1, 2, 0.
    spritePoolNext_ = (spritePoolNext_ + 1) % spritePool_.size();
    // The pool goes round: a sprite still shocking when its turn comes again starts over.
    if (sprite->getNumberOfRunningActions() > 0) sprite->stopAllActions();
    sprite->setVisible(false);
    return sprite;
}

void BoardLayerImpl::playCentreFlash(eng::Vec2 at, float delay, float hold) {
    eng::Sprite* sprite = nextShockSprite();
    if (!sprite) return;
    // The sprites are shared with playShockSprite(), so rotation and scale are set each time;
    // otherwise the last user's would show.
    sprite->setRotation(0);
    sprite->setScale(1.4f);
    sprite->setPosition(at);
    sprite->runAction(
        eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.0f)), eng::Show::create(),
                              eng::Animate::create(lookAnimation("adv_divid_suppose", 12, 0.04f)),
                              eng::DelayTime::create(hold), eng::Hide::create()));
}

void BoardLayerImpl::playShockSprite(eng::Vec2 at, float delay, float rotation, float hold) {
    eng::Sprite* sprite = nextShockSprite();
    if (!sprite) return;
    sprite->setRotation(rotation);
    sprite->setScale(1);
    sprite->setPosition(at);
    // With no delay and no hold the shock appears at 0.15 s and plays 14 frames of 0.025 s, a rest
    // of 0.1 s and 9 frames of 0.035 s, so it hides after about 0.92 s.
    sprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f) + 0.15f), eng::Show::create(),
        eng::Animate::create(lookAnimation("by_under_icecream", 14, 0.025f)), eng::DelayTime::create(0.1f),
        eng::Animate::create(lookAnimation("CLI_manip_app", 9, 0.035f)), eng::DelayTime::create(hold),
        eng::Hide::create()));
}

void BoardLayerImpl::addBeamSprite(int row, int column, float delay) {
    // Starts on the blank frame and hidden; the look sets the real picture when its delay is over.
    // The sprite is its own and not pooled, so it is removed at the end.
    eng::Sprite* beam = eng::Sprite::createWithSpriteFrameName(kBlankFrame);
    const eng::Vec2 at = cellToPosition(row, column);
    beam->setPosition(eng::Vec2(at.x, at.y + kBeamLift));
    beam->setVisible(false);
    beam->setScale(1.3f);
    addChild(beam, kBeamZ);
    playLook(beam, lookAnimation("ato_getto_signature", 17, 0.1f), delay, true, nullptr, 0);
}

// --- the single blasts ---------------------------------------------------------------------------

void BoardLayerImpl::bombBlast(int row, int column, bool /*rowFlag*/, float step, const char* animation,
                               int frames, float frameTime, bool ringSprites) {
    playSoundEffect(kBombSound);
    BlastTally tally;
    tally.chainFromRow = row;
    const eng::Vec2 centre = cellToPosition(row, column);
    if (ringSprites) playCentreFlash(centre, 0, 0);
    for (const BlastReach& cell : bombCells(row, column, rowParityFlag_)) {
        // With a step of 0.1 s the inner ring is reached at 0.1 s and the outer at 0.2 s;
        // kBombDelays then adds 0.5 s for the pop.
        const float t = cell.reach * step;
        const eng::Vec2 at = cellToPosition(cell.row, cell.column);
        if (ringSprites) {
            // The ring's shock points away from the centre.
            playShockSprite(at, t, std::atan2(at.x - centre.x, at.y - centre.y) * 57.29578f, 0);
        } else {
            playFrameAnimationAt(at, animation, frames, frameTime, t);
        }
        blastCell(cell.row, cell.column, t, kBombDelays, tally);
    }
    if (!ringSprites) playFrameAnimationAt(centre, animation, frames, frameTime, 0);
    // bombCells() leaves the centre out, so it has to be cleared here.
    clearBlastCentre(row, column);

    BoosterPart& b = *boosters_;
    // The outer ring's start, one run of the animation and 0.3 s of rest: a step of 0.1 s with 10
    // frames of 0.05 s gives 0.2 + 0.5 + 0.3 = 1 s.
    const float base = 2 * step + static_cast<float>(frames) * frameTime + 0.3f;
    float end = base;
    // Not blastEndDelay(), because the gift bag's wait is left out while bombsRunning is set.
    if (b.giftBagHit && !b.bombsRunning) end = std::max(end, b.lastTravellerDelay + kGiftBagTime);
    end = std::max(end, tally.largestEffect);
    largestDelay_ = end;
    // largestDelay_ is set in any case, but the turn ends here only if no special was set off and
    // none of the three flags says that more is under way.
    if (!tally.setOffSpecial && !b.bombsRunning && !b.bombPending && !b.fourWayRunning) endTurn(end);
}

void BoardLayerImpl::clearRowBlast(int row, int column, bool /*rowFlag*/) {
    playSoundEffect(kRowSound);
    BlastTally tally;
    tally.chainFromRow = row;
    // Looked up before the centre is cleared, since its type decides whether a ghost may stay.
    Bubble* centre = bubbleAt(row, column);
    // A row bubble at the centre goes even where the shot took a ghost's cell.
    clearBlastCentre(row, column, !(centre && centre->getType() == kKindRowBlast));
    float largestT = 0;
    // The list holds the landing cell too. Its look plays, but blastCell() finds the cell empty by
    // now unless a ghost was kept there.
    for (const BlastReach& cell : rowBlastCells(row, column, rowParityFlag_)) {
        const float t = 0.1f * cell.reach;
        // Counts empty cells as well, unlike the tally's largestCell, so the turn waits for the
        // sweep to reach the end of a bare row.
        largestT = std::max(largestT, t);
        playFrameAnimationAt(cellToPosition(cell.row, cell.column), "mou_tall_very", 8, 0.1f, t);
        blastCell(cell.row, cell.column, t, kRowBlastDelays, tally);
    }
    // 0.8 s is the run of the last cell's look, 8 frames of 0.1 s.
    const float end = blastEndDelay(largestT + 0.8f, kRowGiftBagTime, tally);
    if (!tally.setOffSpecial && !boosters_->fourWayRunning) endTurn(end);
}

void BoardLayerImpl::clearColumnBlast(int row, int column, bool /*rowFlag*/) {
    BoosterPart& b = *boosters_;
    BlastTally tally;
    tally.chainFromRow = row;
    clearBlastCentre(row, column);
    addBeamSprite(row, column, b.blastStartOffset);
    playSoundEffect(kColumnSound);
    // 0.2 s a row, so the sixth row above the landing is reached 1.2 s after blastStartOffset.
    for (const BlastReach& cell : columnBlastCells(row, column, rowParityFlag_))
        blastCell(cell.row, cell.column, b.blastStartOffset + 0.2f * cell.reach, kColumnDelays, tally);
    const float end = blastEndDelay(1.2f, kGiftBagTime, tally);
    if (!tally.setOffSpecial && !b.columnsPending && !b.fourWayRunning) endTurn(end);
}

void BoardLayerImpl::smallBlast(int row, int column, bool /*rowFlag*/, bool hitNeighbours, bool endsTurn) {
    playSoundEffect(kBombSound);
    BoosterPart& b = *boosters_;
    BlastTally tally;
    tally.chainFromRow = row;
    // An empty centre gets no look and needs no clearing; the neighbours are handled either way.
    if (bubbleAt(row, column)) {
        playFrameAnimationAt(cellToPosition(row, column), "man_boldt_alone", 8, 0.08f, 0.2f);
        clearBlastCentre(row, column);
    }
    for (const BlastReach& cell : smallBlastCells(row, column, rowParityFlag_)) {
        playFrameAnimationAt(cellToPosition(cell.row, cell.column), "man_boldt_alone", 8, 0.08f, 0.3f);
        // Without hitNeighbours the blast is a look only: the neighbours flash and their bubbles
        // stay.
        if (hitNeighbours) blastCell(cell.row, cell.column, kSmallNeighbourDelay, kSmallDelays, tally);
    }
    // Gathered over several small blasts, so that runYellowBooster() can judge its blasts
    // together; it resets both fields first.
    b.smallBlastSpecial = b.smallBlastSpecial || tally.setOffSpecial;
    b.smallBlastEffectMax = std::max({b.smallBlastEffectMax, tally.largestEffect, tally.latestTraveller});
    if (!endsTurn) return;
    BlastTally own = tally;
    // blastEndDelay() does not read latestTraveller, so the small blast's travellers are passed on
    // as an effect.
    own.largestEffect = std::max(tally.largestEffect, tally.latestTraveller);
    // Builds on the delay left by the blast before and writes the sum back: from 0, two such
    // blasts in a row give at least 1.14 s and then 2.28 s.
    const float end = blastEndDelay(largestDelay_ + 1.14f, kGiftBagTime, own);
    if (!tally.setOffSpecial && !b.fourWayRunning) endTurn(end);
}

void BoardLayerImpl::runYellowBooster() {
    BoosterPart& b = *boosters_;
    b.smallBlastSpecial = false;
    b.smallBlastEffectMax = 0;
    // Called with endsTurn false, here and for the side balls, so that the turn is ended once, at
    // the bottom, after all the blasts.
    smallBlast(shotCell_.row, shotCell_.column, shotSign_ != 0, true, false);
    for (Bubble* ball : {leftBall_, rightBall_}) {
        if (!ball) continue;
        // The ball keeps its cell as a vector of floats, the row in x and the column in y.
        const int r = static_cast<int>(ball->getRowCol().x);
        const int c = static_cast<int>(ball->getRowCol().y);
        smallBlast(r, c, ball->getFlag(), true, false);
    }
    float end = 1.35f;
    b.armed[static_cast<int>(BoosterColour::kYellow)] = false;
    b.armedCount = 0;
    ++b.specialsTriggered;
    if (b.giftBagHit && b.lastTravellerDelay + kGiftBagTime >= end) end = b.lastTravellerDelay + kGiftBagTime;
    // smallBlastEffectMax covers effects and travellers of all the small blasts above, so the
    // slowest one holds the turn open beyond 1.35 s.
    end = std::max(end, b.smallBlastEffectMax);
    largestDelay_ = end;
    if (!b.smallBlastSpecial && !b.bombPending) endTurn(end);
}

// --- what later obstacles do -----------------------------------------------------------------------

// A blasted cell clears the leaf covers around it and its own; the bubble itself pops as any other.
bool BoardLayerImpl::hitLeafCell(int row, int column, float delay) {
    // Asks for the covers around the cell first; the cell's own cover is removed after that only
    // if it still has a stage. The false returned tells blastCell() to pop the bubble too.
    leaves_->clearLeafAt(row, column, row, column, false, delay, 0);
    if (leaves_->coverStageAt(row, column) != 0) leaves_->removeLeafCover(row, column, delay);
    return false;
}

bool BoardLayerImpl::isGiftBagCell(int row, int column) const {
    const Bubble* bubble = bubbleAt(row, column);
    // An empty cell is no gift bag, and the null test keeps its type from being read.
    return bubble && traitsOf(bubble->getType()).giftBag;
}

}  // namespace qb
