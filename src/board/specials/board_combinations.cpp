// Two, three or four colour boosters on one shot: the choice of the combination, its stages and
// how exactly one of them ends the turn. Every cell a stage clears goes through the blast rule.
#include <algorithm>
#include <functional>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/specials/blast_cells.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

// Turns the set of armed colours into one Combination and plays it on the board. runCombination
// takes the landing cell and either blasts at once or queues timed steps on comboRunner_. Its
// stages are lambdas: those that clear pass a list of cells through blastCell and gather the
// outcome in a BlastTally, the others only animate. The tally and giftBagHit then settle how long
// the turn lasts and whether the stage calls endTurn or holds back because a special was set off.
// largestDelay_ is shared by the stages, so the order in which they write it matters.
constexpr float kGiftBagTime = 2.3f;
constexpr int kRibbonZ = 110;
constexpr float kRibbonDrop = 130;

constexpr const char* kRowSound = "yk_all_contribution";
constexpr const char* kColumnSound = "yk_rec_unless";
constexpr const char* kRedSound = "yk_vid_throw";

// In these sets a field that is not named keeps its default from BlastDelays, and the names must
// follow the order in which the struct declares them.
constexpr BlastDelays kTripleColumnDelays{.target = 0.2f, .score = 0.4f, .chainSearch = true};
constexpr BlastDelays kOffsetColumnDelays{.score = 0.4f, .chainSearch = true, .ownTravellerMax = true};
constexpr BlastDelays kTripleRowDelays{.target = 0.2f,
                                       .special = 0,
                                       .effect = 0.2f,
                                       .traveller = 0.2f,
                                       .rock = 0.6f,
                                       .score = 1.0f,
                                       .pop = 0.6f,
                                       .rowSweep = true};
constexpr BlastDelays kBlueBandDelays{.target = 0,
                                      .special = 0.5f,
                                      .effect = 0.5f,
                                      .traveller = 0.5f,
                                      .rock = 0.6f,
                                      .score = 0.7f,
                                      .pop = 0.6f,
                                      .rowSweep = true,
                                      .chainSearch = true};
constexpr BlastDelays kRedBandDelays{.target = 0,
                                     .special = 0.3f,
                                     .effect = 0.3f,
                                     .traveller = 0.3f,
                                     .rock = 0.2f,
                                     .score = 0.6f,
                                     .pop = 0.4f,
                                     .chainSearch = true};
constexpr BlastDelays kWideRowDelays{.target = 0.2f,
                                     .special = 0,
                                     .effect = 0.2f,
                                     .traveller = 0.2f,
                                     .rock = 0.18f,
                                     .score = 0.4f,
                                     .pop = 0.18f,
                                     .rowSweep = true};
constexpr BlastDelays kTenRowDelays{.target = 0.4f,
                                    .special = 0.7f,
                                    .effect = 0.7f,
                                    .traveller = 0.7f,
                                    .rock = 0.7f,
                                    .score = 1.0f,
                                    .pop = 0.7f,
                                    .rowSweep = true,
                                    .chainSearch = true};

struct Cell {
    int row;
    int column;
    bool flag;
};

// Runs the steps one after another on a node, each after its wait. The cells go by value into the
// steps, so a sequence stopped half way leaves nothing behind.
struct Step {
    float wait;
    std::function<void()> run;
};
// Each wait counts from the step before, not from the start: waits of 0, 2.1 and 2.1 put the third
// step at 4.2 s. A wait of zero adds no delay action.
void runSteps(eng::Node* runner, std::vector<Step> steps) {
    std::vector<eng::FiniteTimeAction*> actions;
    for (Step& s : steps) {
        if (s.wait > 0) actions.push_back(eng::DelayTime::create(s.wait));
        actions.push_back(eng::CallFunc::create(std::move(s.run)));
    }
    runner->runAction(eng::Sequence::createWithVector(actions));
}

}  // namespace

// The count picks the case and the flags must agree with it: a count of 4 with one flag down gives
// kNone, which resolveBoosterShot treats as a ball with nothing armed behind it. A single colour
// gives kNone too, since the caller tries the single boosters first.
Combination chooseCombination(int armedCount, const std::array<bool, kBoosterColours>& armed) {
    const bool red = armed[static_cast<int>(BoosterColour::kRed)];
    const bool green = armed[static_cast<int>(BoosterColour::kGreen)];
    const bool yellow = armed[static_cast<int>(BoosterColour::kYellow)];
    const bool blue = armed[static_cast<int>(BoosterColour::kBlue)];
    switch (armedCount) {
        case 4:
            return red && green && yellow && blue ? Combination::kAllFour : Combination::kNone;
        case 3:
            if (red && green && yellow) return Combination::kRedGreenYellow;
            if (red && green && blue) return Combination::kRedGreenBlue;
            if (red && yellow && blue) return Combination::kRedYellowBlue;
            if (green && yellow && blue) return Combination::kGreenYellowBlue;
            return Combination::kNone;
        case 2:
            if (red && green) return Combination::kRedGreen;
            if (red && yellow) return Combination::kRedYellow;
            if (red && blue) return Combination::kRedBlue;
            if (green && yellow) return Combination::kGreenYellow;
            if (green && blue) return Combination::kGreenBlue;
            if (yellow && blue) return Combination::kYellowBlue;
            return Combination::kNone;
        default:
            return Combination::kNone;
    }
}

void BoardLayerImpl::runCombination(Combination combination, int row, int column, bool rowFlag) {
    BoosterPart& b = *boosters_;
    const int e = edgeReach(column);
    const float ef = static_cast<float>(e);

    // The three balls of a yellow combination: the shot's cell, then the extra balls'.
    std::vector<Cell> balls{{row, column, rowFlag}};
    // The extra balls are taken left, then right, and a missing one is skipped, so the list holds
    // one to three cells and has a last entry even without them. getRowCol carries the row in x
    // and the column in y.
    for (Bubble* ball : {leftBall_, rightBall_}) {
        if (!ball) continue;
        balls.push_back(
            {static_cast<int>(ball->getRowCol().x), static_cast<int>(ball->getRowCol().y), ball->getFlag()});
    }

    // --- the stages ---
    auto tripleColumn = [this](Cell at) {
        // The stages capture only this and take their cell by value, because queued steps copy
        // them and run after runCombination has returned; a reference to a local such as balls
        // would dangle by then.
        playSoundEffect(kColumnSound);
        for (int c = at.column - 1; c <= at.column + 1; ++c)
            if (isBoardCell(at.row, c, rowParityFlag_)) addBeamSprite(at.row, c, 0);
        BlastTally tally;
        tally.chainFromRow = at.row;
        for (const BlastReach& cell : tripleColumnCells(at.row, at.column, rowParityFlag_))
            blastCell(cell.row, cell.column, 0.3f * cell.reach, kTripleColumnDelays, tally);
        // The stage lasts at least 1.8 s. Once a gift bag is hit it runs to 2.3 s past the latest
        // traveller, so a latestTraveller of 1.5 gives 3.8 s, and a longer largestEffect stretches
        // it further. If a special was set off, only largestDelay_ is raised and endTurn is not
        // called from here.
        float end = 1.8f;
        if (boosters_->giftBagHit) end = std::max(end, tally.latestTraveller + kGiftBagTime);
        end = std::max(end, tally.largestEffect);
        largestDelay_ = std::max(largestDelay_, end);
        if (!tally.setOffSpecial) endTurn(end);
    };
    // Animations start with the cells: the stage does not carry an earlier blast's delay.
    auto tripleRow = [this](Cell at, bool left, bool right, bool ownTally) {
        playSoundEffect(kRowSound);
        BlastTally tally;
        tally.chainFromRow = at.row;
        for (const BlastReach& cell : tripleRowCells(at.row, at.column, rowParityFlag_)) {
            const float t = 0.1f * cell.reach;
            playFrameAnimationAt(cellToPosition(cell.row, cell.column), "mou_tall_very", 8, 0.1f, t);
            // The landing column belongs to the left side. The animation above plays on both sides
            // whatever the two flags say.
            if (cell.column <= at.column ? left : right)
                blastCell(cell.row, cell.column, t, kTripleRowDelays, tally);
        }
        // Yellow with blue runs this stage once per ball and decides after the last one, so the
        // results are merged: one ball's special keeps rowBandSpecial true, and the largest effect
        // among the balls wins.
        if (ownTally) {
            boosters_->rowBandSpecial = boosters_->rowBandSpecial || tally.setOffSpecial;
            boosters_->rowBandEffectMax = std::max(boosters_->rowBandEffectMax, tally.largestEffect);
        }
    };
    // One ball's column for green with yellow, shifted by blastStartOffset. At an offset of 1.0 a
    // cell of reach 3 goes at 1.0 + 0.9 = 1.9 s and the stage lasts at least 2.8 s. Only the ball
    // that finds columnsPending raised may end the turn.
    auto offsetColumn = [this](Cell at) {
        BoosterPart& bp = *boosters_;
        addBeamSprite(at.row, at.column, bp.blastStartOffset);
        BlastTally tally;
        tally.chainFromRow = at.row;
        float lastCell = bp.blastStartOffset;
        for (const BlastReach& cell : columnBlastCells(at.row, at.column, rowParityFlag_)) {
            const float t = bp.blastStartOffset + 0.3f * cell.reach;
            lastCell = t;
            blastCell(cell.row, cell.column, t, kOffsetColumnDelays, tally);
        }
        float end = bp.blastStartOffset + 1.8f;
        if (bp.giftBagHit) {
            if (tally.latestTraveller >= bp.lastTravellerDelay)
                bp.lastTravellerDelay = lastCell + kGiftBagTime;
            end = std::max(end, bp.lastTravellerDelay);
        }
        end = std::max(end, tally.largestEffect);
        largestDelay_ = std::max(largestDelay_, end);
        if (!tally.setOffSpecial && bp.columnsPending) endTurn(end);
    };
    // Only animates and clears nothing, as does greenLook. In the combinations that use them, the
    // band that runs last does the clearing.
    auto yellowLook = [this](Cell at) {
        playSoundEffect(kRowSound);
        for (const BlastReach& cell : yellowLookCells(at.row, at.column, rowParityFlag_))
            playFrameAnimationAt(cellToPosition(cell.row, cell.column), "man_boldt_alone", 8, 0.08f,
                                 0.15f * cell.reach);
    };
    auto greenLook = [this](Cell at) {
        playSoundEffect(kColumnSound);
        for (const BlastReach& cell : greenLookCells(at.row, rowParityFlag_))
            addBeamSprite(cell.row, cell.column, 0);
    };
    // With clears false the band is a look played ahead of the red band and returns before it
    // touches largestDelay_ or the turn. With clears true it is the closing stage and has to
    // settle both.
    auto blueBand = [this](Cell at, bool clears) {
        playSoundEffect(kRowSound);
        BlastTally tally;
        tally.chainFromRow = at.row;
        for (const BlastReach& cell : blueBandCells(at.row, rowParityFlag_)) {
            const float t = 0.1f * cell.reach;
            playFrameAnimationAt(cellToPosition(cell.row, cell.column), "mou_tall_very", 8, 0.1f, t);
            if (clears) blastCell(cell.row, cell.column, t, kBlueBandDelays, tally);
        }
        if (!clears) return;
        // A gift bag outranks a special: the turn ends from here after 4.7 s even if a special was
        // set off. Without a bag it is 2.9 s, and only when no special went off.
        if (boosters_->giftBagHit) {
            largestDelay_ = 4.7f;
            endTurn(largestDelay_);
        } else if (!tally.setOffSpecial) {
            largestDelay_ = 2.9f;
            endTurn(largestDelay_);
        }
    };
    auto redBand = [this](Cell at) {
        playSoundEffect(kRedSound);
        BlastTally tally;
        tally.chainFromRow = at.row;
        for (const BlastReach& cell : redBandCells(at.row, rowParityFlag_)) {
            const float t = 0.15f * cell.reach;
            playFrameAnimationAt(cellToPosition(cell.row, cell.column), "mod_fathe_castle", 7, 0.08f, t);
            blastCell(cell.row, cell.column, t, kRedBandDelays, tally);
        }
        if (boosters_->giftBagHit || !tally.setOffSpecial) {
            // The band's 0.56 + 1.65 = 2.21 s is followed by 2.3 s for a gift bag, making 4.51 s,
            // or by 0.2 s without one, making 2.41 s. This counts from the start of the band, so
            // it replaces the longer total written when the steps were queued.
            largestDelay_ = boosters_->giftBagHit ? 0.56f + 1.65f + kGiftBagTime : 0.56f + 1.65f + 0.2f;
            endTurn(largestDelay_);
        }
    };
    auto preScan = [this](Cell at, int above, int below) {
        // Looks for a gift bag before the queued stages run, since they choose their timing by
        // giftBagHit and resolveBoosterShot reads it as soon as runCombination returns. Rows are
        // clamped to the board: landing in row 2 with above at 5 starts the scan at row 0. The
        // flag is raised here but not lowered.
        for (int r = std::max(0, at.row - above); r <= std::min(kRows - 1, at.row + below); ++r)
            for (int c = 0; c < kColumns; ++c)
                if (isGiftBagCell(r, c)) boosters_->giftBagHit = true;
    };

    const Cell landing{row, column, rowFlag};
    // Every combination but red+blue first takes the shot out of its cell; red+blue's band pops it.
    if (combination != Combination::kRedBlue) clearBlastCentre(row, column);

    switch (combination) {
        case Combination::kNone:
            return;
        case Combination::kRedGreen:
            b.bombPending = true;
            // The wait before the columns plus their shortest length: 0.55 + 1.8 = 2.35 s.
            largestDelay_ = 2.35f;
            runSteps(comboRunner_, {{0,
                                     [this, landing] {
                                         bombBlast(landing.row, landing.column, landing.flag, 0.2f,
                                                   "mod_fathe_castle", 7, 0.05f, true);
                                         // Dropped after the call, so that bombBlast still runs
                                         // with the flag up.
                                         boosters_->bombPending = false;
                                     }},
                                    {0.55f, [tripleColumn, landing] { tripleColumn(landing); }}});
            return;
        case Combination::kRedYellow:
            b.bombsRunning = true;
            for (std::size_t i = 0; i < balls.size(); ++i) {
                // The last bomb is the one that ends the turn.
                if (i + 1 == balls.size()) b.bombsRunning = false;
                bombBlast(balls[i].row, balls[i].column, balls[i].flag, 0.2f, "ple_resol_scissors", 8, 0.07f,
                          false);
            }
            b.armed[static_cast<int>(BoosterColour::kYellow)] = false;
            b.armedCount = 0;
            return;
        case Combination::kRedBlue: {
            largestDelay_ = 0;
            playSoundEffect(kRedSound);
            BlastTally tally;
            tally.chainFromRow = row;
            for (const BlastReach& cell : wideRowBandCells(row, column, rowParityFlag_)) {
                const eng::Vec2 at = cellToPosition(cell.row, cell.column);
                // The animation runs ahead of the clearing: at reach 5 it starts at 0.75 s, while
                // the cell is blasted at 0.9 s.
                playFrameAnimationAt(at, "inv_disas_Knapsack", 7, 0.05f, 0.15f * cell.reach);
                blastCell(cell.row, cell.column, 0.18f * cell.reach, kWideRowDelays, tally);
            }
            const float end = blastEndDelay(0.35f + 0.15f * ef, kGiftBagTime, tally);
            if (!tally.setOffSpecial) endTurn(end);
            return;
        }
        case Combination::kGreenYellow:
            b.columnsPending = false;
            // offsetColumn compares with this value and keeps it from ball to ball, so one left
            // over from an earlier shot could stretch this turn.
            b.lastTravellerDelay = 0;
            b.smallBlastSpecial = false;
            playSoundEffect(kColumnSound);
            b.blastStartOffset = 1.0f;
            for (std::size_t i = 0; i < balls.size(); ++i) {
                if (i + 1 == balls.size()) b.columnsPending = true;
                smallBlast(balls[i].row, balls[i].column, balls[i].flag, true, false);
                offsetColumn(balls[i]);
            }
            return;
        case Combination::kGreenBlue:
            tripleRow(landing, true, true, false);
            // Written after tripleRow, so it replaces anything that stage left in largestDelay_.
            // If e is 6 this gives 0.35 + 0.9 + 0.7 = 1.95 s; tripleColumn can later raise it but
            // not lower it.
            largestDelay_ = 0.35f + 0.15f * ef + 0.7f;
            runSteps(comboRunner_, {{0.7f, [tripleColumn, landing] { tripleColumn(landing); }}});
            return;
        case Combination::kYellowBlue: {
            largestDelay_ = 0;
            b.smallBlastSpecial = b.rowBandSpecial = false;
            b.rowBandEffectMax = 0;
            for (const Cell& ball : balls) {
                smallBlast(ball.row, ball.column, ball.flag, false, false);
                tripleRow(ball, true, true, true);
            }
            // largestDelay_ was zeroed before the loop, so it holds only what these balls' blasts
            // put there. The edge reach is that of the last ball, not of the landing cell. A reach
            // of 6 and a largestDelay_ of 0.5 give 0.35 + 0.9 + 0.5 = 1.75 s. Both special flags
            // cover all the balls, so endTurn is decided once, after the loop.
            float end = 0.35f + 0.15f * static_cast<float>(edgeReach(balls.back().column)) + largestDelay_;
            if (b.giftBagHit) end = std::max(end, b.lastTravellerDelay + kGiftBagTime);
            end = std::max(end, b.rowBandEffectMax);
            largestDelay_ = end;
            if (!b.smallBlastSpecial && !b.rowBandSpecial) endTurn(end);
            return;
        }
        case Combination::kRedGreenYellow:
            b.threeWayRunning = true;
            preScan(landing, 3, 3);
            // The sum of both waits and the red band's 2.21 s. If e is 6, the red band starts at
            // 0.64 + 0.9 + 2.15 = 3.69 s and the total is 5.9 s. A change to a wait below has to
            // be made here as well.
            largestDelay_ = 0.56f + 1.65f + 2.15f + 0.64f + 0.15f * ef;
            runSteps(comboRunner_, {{0, [yellowLook, landing] { yellowLook(landing); }},
                                    {0.64f + 0.15f * ef, [greenLook, landing] { greenLook(landing); }},
                                    {2.15f, [redBand, landing] { redBand(landing); }}});
            return;
        case Combination::kRedGreenBlue:
            b.threeWayRunning = true;
            preScan(landing, 3, 3);
            // Both waits are fixed here, with no part that depends on e: the red band starts at
            // 4.2 s and the total is 6.41 s.
            largestDelay_ = 0.56f + 1.65f + 2.1f + 2.1f;
            runSteps(comboRunner_, {{0, [greenLook, landing] { greenLook(landing); }},
                                    {2.1f, [blueBand, landing] { blueBand(landing, false); }},
                                    {2.1f, [redBand, landing] { redBand(landing); }}});
            return;
        case Combination::kRedYellowBlue:
            b.threeWayRunning = true;
            preScan(landing, 3, 3);
            // If e is 6, the blue look starts at 1.54 s and the red band at 3.64 s, for a total of
            // 5.85 s.
            largestDelay_ = 0.56f + 1.65f + 2.1f + 0.64f + 0.15f * ef;
            runSteps(comboRunner_, {{0, [yellowLook, landing] { yellowLook(landing); }},
                                    {0.64f + 0.15f * ef, [blueBand, landing] { blueBand(landing, false); }},
                                    {2.1f, [redBand, landing] { redBand(landing); }}});
            return;
        case Combination::kGreenYellowBlue:
            preScan(landing, 5, 4);
            // Without red, the blue band does the clearing. If e is 6 it starts at 1.54 + 1.8 =
            // 3.34 s, and the remaining 2.1 s bring the total to 5.44 s.
            largestDelay_ = 0.8f + 1.1f + 0.2f + 0.64f + 0.15f * ef + 1.8f;
            runSteps(comboRunner_, {{0, [yellowLook, landing] { yellowLook(landing); }},
                                    {0.64f + 0.15f * ef, [greenLook, landing] { greenLook(landing); }},
                                    {1.8f, [blueBand, landing] { blueBand(landing, true); }}});
            return;
        case Combination::kAllFour: {
            b.fourWayRunning = true;
            preScan(landing, 5, 4);
            // With no gift bag found, resolveBoosterShot passes this to endTurn right after this
            // method returns, while the blast is still waiting. If e is 6 it is 0.8 + 1.2 + 2.3 =
            // 4.3 s.
            largestDelay_ = 0.8f + 0.2f * ef + 2.3f;
            playSoundEffect("yk_cok_classroom");
            eng::SkeletonAnimation* ribbon = eng::SkeletonAnimation::createWithBinaryFile(
                "hon_beautiful/hon_preprocessor/ribbon.skel", "hon_beautiful/hon_preprocessor/ribbon.atlas");
            const eng::Vec2 at = cellToPosition(row, column);
            ribbon->setPosition(eng::Vec2(at.x, at.y - kRibbonDrop));
            ribbon->setAnimation(0, "animation", true);
            ribbon->setTimeScale(1);
            addChild(ribbon, kRibbonZ);
            // The ribbon's animation loops, so this removal is what ends it.
            ribbon->runAction(eng::Sequence::create(eng::DelayTime::create(2.3), eng::RemoveSelf::create()));
            runSteps(comboRunner_, {{1.3f, [this, landing, ef] {
                                         BlastTally tally;
                                         tally.chainFromRow = landing.row;
                                         for (const BlastReach& cell :
                                              tenRowBandCells(landing.row, landing.column, rowParityFlag_)) {
                                             const float t = 0.2f * cell.reach;
                                             const eng::Vec2 p = cellToPosition(cell.row, cell.column);
                                             playFrameAnimationAt(p, "mou_tall_very", 8, 0.1f, t);
                                             // Only cells that pop get the flash, 1.5 s after
                                             // their own start: a cell of reach 3 starts at 0.6 s
                                             // and flashes at 2.1 s.
                                             if (blastCell(cell.row, cell.column, t, kTenRowDelays, tally) ==
                                                 Blasted::kPops)
                                                 playCellFlashAt(p, t + 0.4f + 1.1f);
                                         }
                                         // Counts from this step, which runs 1.3 s after it was
                                         // queued: if e is 6, 0.8 + 1.2 + 2.4 = 4.4 s.
                                         // resolveBoosterShot held its own endTurn back when the
                                         // scan found a bag.
                                         if (boosters_->giftBagHit) endTurn(0.8f + 0.2f * ef + 2.4f);
                                     }}});
            return;
        }
    }
}

}  // namespace qb
