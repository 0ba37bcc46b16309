// Pre-level boosters. Once the intro has shown the shooter, the chosen boosters go one per pass: start
// bombs, three extra shots, lightning strikes, with the super swap in the first pass; the video
// gift follows in a pass of its own.
#include <algorithm>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "core/common_helpers.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/particle_system.h"
#include "formats/name_table.h"

namespace qb {

namespace {

// Works through the chosen boosters as a loop driven by timers. Each pass clears one choice,
// starts it, waits for it to play out and then starts the next pass. A pass without a timed
// booster hands over to the video gift, which either ends the phase or turns its item into a
// choice and runs the loop again. Start bombs and the super swap act on their own, while lightning
// goes through the blast rules, drops loose bubbles and may end the turn as a shot would.
constexpr int kLightningSlot = 0;
constexpr int kSuperSwapSlot = 1;
constexpr int kExtraShotsSlot = 2;
constexpr int kFirstPreLevelItem = 3;
constexpr int kLastPreLevelItem = 6;
constexpr int kExtraShots = 3;
constexpr int kStartBombZ = 2;
constexpr int kStrikeZ = 100;
constexpr int kLightningLayoutEntry = 2164;
constexpr int kLightningZ = 1000;
constexpr int kLightningFrames = 123;
constexpr int kSuperSwapNodeEntry = 1335;
constexpr int kSuperSwapChildEntry = 1336;
constexpr int kMaxStrikes = 8;
// The lowest row with a bubble and the twelve above it.
constexpr int kStrikeRows = 13;
constexpr float kLightningTime = 1.0f;
// Added to the last traveller's delay when a gift bag was hit, so that the turn doesn't end while
// the bag is still opening.
constexpr float kStrikeGiftBagTime = 2.3f;

// One burst of the lightning effect: seconds after the effect starts, and the point on the board.
struct Spark {
    float time;
    eng::Vec2 point;
};
constexpr Spark kSparks[] = {{0, {47.87f, 863.38f}},
                             {0.5f, {291.9f, 444.79f}},
                             {0.75f, {495.96f, 497.45f}},
                             {1.0333f, {154.63f, 213.74f}},
                             {1.5167f, {674.75f, 430.19f}}};

// What a lightning strike does to a cell; the blast rule's steps with everything at once.
constexpr BlastDelays kStrikeDelays{.chainSearch = true};

}  // namespace

// With start bombs, super swap and lightning chosen, the first pass places the bombs, adds the
// swap and waits 1.1 s. The second strikes and waits 2 s. The third finds nothing, keeps a wait of
// 0 and goes on to the video gift.
void BoardLayerImpl::applyPreLevelBoosters() {
    // The player shoots once every chosen booster has had its pass.
    preLevelRunning_ = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::CallFunc::create([this] {
                                        auto& selected = preLevelSelected_;
                                        // Doubles as the sign that a timed booster ran, so each
                                        // branch below must set it above 0 or the loop ends early.
                                        float wait = 0;
                                        if (selected[BoardStart::kStartBombSlot]) {
                                            // The choice is cleared as it is taken, or the next
                                            // pass would apply it again.
                                            selected[BoardStart::kStartBombSlot] = false;
                                            placeStartBombs();
                                            wait = 1.1f;
                                        } else if (selected[kExtraShotsSlot]) {
                                            selected[kExtraShotsSlot] = false;
                                            addExtraBubbles(kExtraShots);
                                            wait = 2.0f;
                                        } else if (selected[kLightningSlot]) {
                                            selected[kLightningSlot] = false;
                                            showLightningStrikes();
                                            wait = 2.0f;
                                        }
                                        // Outside the chain above, so it shares a pass with
                                        // another booster. It leaves the wait alone: a pass with
                                        // only the swap goes straight on to the video gift.
                                        if (selected[kSuperSwapSlot]) {
                                            selected[kSuperSwapSlot] = false;
                                            showThirdBall();
                                            showSuperSwapEffect();
                                        }
                                        // The wait is known only once this callback runs, after
                                        // the outer sequence was built, so it needs a sequence of
                                        // its own. The helper node removes itself afterwards.
                                        eng::Node* timer = eng::Node::create();
                                        addChild(timer);
                                        timer->runAction(eng::Sequence::create(
                                            eng::DelayTime::create(wait), eng::CallFunc::create([this, wait] {
                                                // A pass that applied nothing ends the chosen ones.
                                                if (wait > 0) {
                                                    applyPreLevelBoosters();
                                                } else {
                                                    applyVideoBooster();
                                                }
                                            }),
                                            eng::RemoveSelf::create()));
                                    }),
                                    eng::DelayTime::create(0.2)));
}

void BoardLayerImpl::applyVideoBooster() {
    // -1 means there is no gift left, and this is where the pre-level phase ends.
    if (videoBooster_ == -1) {
        preLevelRunning_ = false;
        return;
    }
    // Items 3 to 6 map to slots 0 to 3, so item 5 becomes slot 2, the extra shots. Another value
    // selects nothing, and the extra pass simply runs empty.
    if (videoBooster_ >= kFirstPreLevelItem && videoBooster_ <= kLastPreLevelItem)
        preLevelSelected_[static_cast<std::size_t>(videoBooster_ - kFirstPreLevelItem)] = true;
    applyPreLevelBoosters();
    // The call above only schedules a pass, so this reset comes before the value is read again.
    // Without it the gift would be granted over and over.
    videoBooster_ = -1;
}

// --- start bombs ---------------------------------------------------------------------------------

void BoardLayerImpl::placeStartBombs() {
    if (!startBombCellsMade_) return;
    const eng::Vec2 from(360, isTallScreen() ? 720 : 640);
    int i = 0;
    for (const auto& cell : startBombCells_) {
        const int row = cell->row, column = cell->column;
        // Counted before the check below, so a skipped cell keeps its place in the rhythm: the
        // third ball starts at 0.4 s even if the second is missing.
        const int order = i++;
        // A cell that lost its bubble gets no ball.
        if (!bubbleAt(row, column)) continue;
        // The ball is only for show and wears the bomb's idle animation. The cell's own bubble
        // becomes the bomb when the ball arrives, at 0.2 * order + 0.5 s. The fourth ball lands at
        // 1.1 s, which is the wait of this pass.
        Bubble* ball = Bubble::initWithType(kKindRed);
        ball->setPosition(from);
        addChild(ball, kStartBombZ);
        if (eng::Action* idle = Bubble::getIdleAnimationByType(kKindBomb)) ball->runAction(idle);
        ball->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.2 * order), eng::MoveTo::create(0.5, cellToPosition(row, column)),
            eng::CallFunc::create([this, row, column] { placeBombAt(row, column); }), eng::Hide::create(),
            eng::RemoveSelf::create()));
    }
    // The flying balls hold copies of their row and column, so the list can be emptied at once.
    startBombCells_.clear();
}

void BoardLayerImpl::placeBombAt(int row, int column) {
    // Looked up again on arrival, because the cell may have been emptied during the flight.
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    // Ends the old idle animation first, so that it doesn't run alongside the bomb's.
    bubble->stopAllActions();
    reskinBubble(bubble, kKindBomb);
    if (eng::Action* idle = Bubble::getIdleAnimationByType(kKindBomb)) bubble->runAction(idle);
}

// --- lightning -----------------------------------------------------------------------------------

void BoardLayerImpl::showLightningStrikes() {
    disableBoardTouch();
    largestDelay_ = 0;
    // No bubble landed for these strikes, so the landing cell is set outside the grid.
    landingCell_ = {-1, -1};
    beginResolution();
    // The held marks come before the strikes, because a strike takes the mark from its cell and
    // the drop at the end relies on that.
    markHeldBubbles();

    std::vector<GridCell> candidates;
    const int low = lowestRow();
    if (low >= 0) {
        // With the lowest bubble in row 20 this covers rows 8 to 20. With it in row 5 the range is
        // cut to rows 0 to 5.
        for (int r = std::max(0, low - (kStrikeRows - 1)); r <= low; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const Bubble* b = grid_[r][c];
                if (!canBlastBubble(b)) continue;
                const BubbleType kind = b->getType();
                if (kind == kKindNeutral || kind == 14 || kind == 65 || traitsOf(kind).giftBag) continue;
                if (b->getOverlayType() == kOverlayShotTargetMinusTwo) continue;
                candidates.push_back({r, c});
            }
        }
    }
    std::vector<GridCell> struck;
    const int count = static_cast<int>(candidates.size());
    // With eight candidates or fewer all are struck, and the draw below is left out because it
    // needs at least eight distinct values.
    if (count <= kMaxStrikes) {
        struck = candidates;
    } else {
        // The draw gives distinct values 1..count; value v stands for candidate v - 1.
        int picks[kMaxStrikes];
        // The upper bound is exclusive: 20 candidates pass 21 and give values 1 to 20, which
        // become indices 0 to 19.
        pickDistinctRandoms(picks, kMaxStrikes, count + 1);
        for (int v : picks) struck.push_back(candidates[static_cast<std::size_t>(v - 1)]);
    }

    BlastTally tally;
    for (const GridCell& cell : struck) {
        Bubble* bubble = grid_[cell.row][cell.column];
        // An earlier strike may have blasted this cell already, so the grid is read afresh.
        if (!bubble) continue;
        bubble->setLocalZOrder(kStrikeZ);
        tally.chainFromRow = cell.row;
        const BlastCell kind = classifyBlastCell(bubble->getType(), bubble->getOverlayType(), false);
        // A rescue target is freed and popped here, then its cell is emptied. The continue keeps
        // it away from the blast rule below.
        if (kind.freesTarget) {
            rescue_->freeTarget(cell.row, cell.column, 0);
            ++freedThisShot_;
            popBubble(bubble, 0, false, true);
            grid_[cell.row][cell.column] = nullptr;
            continue;
        }
        switch (kind.step) {
            case Blasted::kSetsOff:
            case Blasted::kEffect:
            case Blasted::kTraveller:
            case Blasted::kChain:
            case Blasted::kRock:
            case Blasted::kLeaf:
                // These cells have their own reaction to a blast, so they take the shared path,
                // which collects its results in the tally.
                blastCell(cell.row, cell.column, 0, kStrikeDelays, tally);
                break;
            default:
                // Struck loose: it falls with the bubbles that hang from nothing.
                bubble->setIsPass(false);
                setHeld(cell.row, cell.column, false);
                break;
        }
    }
    showLightningEffect();
    // Runs after all strikes, so bubbles that lost their support fall together with those struck
    // loose.
    dropFloatingBubbles();

    BoosterPart& b = *boosters_;
    float end = kLightningTime;
    // A last traveller at 0.5 s moves the end to 2.8 s. The largest effect delay can push it
    // further, and 1 s is the least.
    if (b.giftBagHit && b.lastTravellerDelay + kStrikeGiftBagTime >= kLightningTime)
        end = b.lastTravellerDelay + kStrikeGiftBagTime;
    end = std::max(end, tally.largestEffect);
    largestDelay_ = end;
    // When a strike set off a special, the turn isn't ended here.
    if (!tally.setOffSpecial) endTurn(end);
}

void BoardLayerImpl::showLightningEffect() {
    playSoundEffect("yk_cas_atomic");
    // The layout is built on first use and kept hidden between strikes. If it can't be loaded, the
    // sparks and the touch lock still run.
    if (!lightningLayout_) {
        const char* file = getNameTableEntry(kLightningLayoutEntry);
        lightningLayout_ = eng::LayoutLoader::createNode(file);
        if (lightningLayout_) {
            lightningLayout_->setPosition(0, isTallScreen() ? 310 : 150);
            lightningLayout_->setVisible(false);
            addChild(lightningLayout_, kLightningZ);
            eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file);
            if (timeline) {
                lightningTimeline_ = timeline;
                // The timeline has to run on the layout before it can be sent to a frame below.
                lightningLayout_->runAction(timeline);
            }
        }
    }
    if (lightningLayout_) {
        lightningLayout_->setVisible(true);
        if (lightningTimeline_) lightningTimeline_->gotoFrameAndPlay(0, kLightningFrames, false);
    }
    disableBoardTouch();
    // Hides the layout and gives touch back after 2 s, when the last spark, at about 1.5 s, has
    // started.
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0), eng::CallFunc::create([this] {
                                        if (lightningLayout_) lightningLayout_->setVisible(false);
                                        enableBoardTouch();
                                    })));
    for (const Spark& spark : kSparks) {
        const eng::Vec2 at = spark.point;
        runAction(eng::Sequence::create(eng::DelayTime::create(spark.time), eng::CallFunc::create([this, at] {
                                            showLightningSpark(at, 1.8f, 1.3f);
                                        })));
    }
}

void BoardLayerImpl::showLightningSpark(eng::Vec2 at, float scale, float duration) {
    // The spark's own look comes with the board's other effects; until then one burst at the point.
    eng::ParticleSystem* spark = eng::ParticleSystem::create("by/tlf_cha_all.plist");
    spark->setPosition(at);
    spark->setScale(scale);
    spark->setDuration(duration);
    // The particle node removes itself when it finishes, so nobody needs to keep it.
    spark->setAutoRemoveOnFinish(true);
    addChild(spark, kLightningZ + 1);
}

// --- super swap ----------------------------------------------------------------------------------

void BoardLayerImpl::showSuperSwapEffect() {
    playSoundEffect("yk_ite_careless");
    eng::Node* area = getChildByName(getNameTableEntry(kSuperSwapNodeEntry));
    eng::Node* spot = area ? area->getChildByName(getNameTableEntry(kSuperSwapChildEntry)) : nullptr;
    eng::Node* parent = spot ? spot : this;
    // The point is in the parent's own coordinates: the middle of the spot, (50, 30) for a size of
    // 100 by 60, or a fixed place on the board when the spot isn't found.
    const eng::Vec2 at = spot ? eng::Vec2(spot->getContentSize().width / 2, spot->getContentSize().height / 2)
                              : eng::Vec2(323, 80);
    eng::ParticleSystem* particle = eng::ParticleSystem::create("by/tlf_ont_she.plist");
    particle->setPosition(at);
    particle->setScale(0.8f);
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, 3);
}

}  // namespace qb
