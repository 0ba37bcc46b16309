// The shooter queue: the current, next and third bubbles, the choice of each new colour, the reload
// after a shot, the swap and the skin of the aim-guide dots.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "core/sound.h"
#include "eng/action/actions.h"

namespace qb {

namespace {
// The queue's bubbles lie one layer above the guide dots, so the dots never cover them.
constexpr int kShooterZ = 2;
constexpr float kNextScale = 0.85f;
constexpr float kThirdScale = 0.75f;
// The cap counts groups in scan order, before they are sorted by size.
constexpr int kMaxCandidates = 100;
constexpr int kGuideDotZ = 1;
constexpr float kGuideDotScale = 0.8f;
constexpr int kLastMovesShots = 5;  // the reload that leaves this many shows the last-moves notice
const eng::Vec2 kThirdPosition(323, 80);
// Paths of the queue's bubbles between their slots.
const eng::Vec2 kToShooterVia1(413, 132), kToShooterVia2(394, 157);
const eng::Vec2 kToNextVia1(350, 64), kToNextVia2(372, 65);
const eng::Vec2 kToThirdVia1(316, 153), kToThirdVia2(303, 118);
constexpr const char* kSwapSound = "yk_clo_russian";

// Three moves through two way points, each of the same length.
eng::FiniteTimeAction* pathThrough(double step, eng::Vec2 a, eng::Vec2 b, eng::Vec2 end) {
    // The whole path takes three steps: 1/15 s makes 0.2 s and 1/12 s makes 0.25 s, the length of
    // the scale actions run beside it.
    return eng::Sequence::create(eng::MoveTo::create(step, a), eng::MoveTo::create(step, b),
                                 eng::MoveTo::create(step, end));
}

// Odds of the colour choice by level index.
struct LaterOdds {
    // Percent chances: p1 for a colour from the larger half of the groups, p2 for one from all
    // groups. The rest of the 100 deals a random board colour.
    int p1, p2;
};
// The two chances together fall from 70 to 15 as the levels rise, so later levels deal more
// colours that ignore the open groups.
LaterOdds laterOdds(int level) {
    if (level <= 29) return {30, 40};
    if (level <= 99) return {20, 45};
    if (level <= 299) return {15, 40};
    if (level <= 599) return {10, 40};
    if (level <= 999) return {10, 35};
    if (level <= 1499) return {5, 20};
    return {5, 10};
}

// Percent chance that a bubble of the opening three takes the colour of a large group.
int firstOdds(int level) {
    if (level < 18) return 100;
    if (level <= 29) return 70;
    if (level <= 99) return 50;
    if (level <= 199) return 45;
    if (level <= 299) return 30;
    if (level <= 499) return 25;
    if (level <= 999) return 20;
    return 0;
}
}  // namespace

// --- the colour choice ----------------------------------------------------------------------------

BubbleType BoardLayerImpl::randomListedColour() {
    // A stale list is scanned again first, since the count and the entries read below both come
    // from it.
    if (!colourListCurrent_) scanBoardColours();
    // An empty list (none of the board's colours is plain) still deals a colour.
    if (boardTypeCount_ <= 0) return kKindRed;
    return colourList_[lrand48() % boardTypeCount_];
}

// Needs a non-empty list sorted by falling size: n is a divisor below, and a low index stands for
// a large group. Later attempts at a level raise the chance of a colour that fits one of these
// groups.
BubbleType BoardLayerImpl::chooseFromCandidates(const std::vector<ColourCandidate>& candidates) {
    const int n = static_cast<int>(candidates.size());
    const int r = static_cast<int>(lrand48() % 100);
    // Attempt numbers outside 1 to 190 count as the first, which adds nothing to the odds.
    const int attempt = attemptNumber_ >= 1 && attemptNumber_ <= 190 ? attemptNumber_ : 1;
    const int generated = coloursGenerated_;
    if (generated > 2) {
        const LaterOdds odds = laterOdds(level_);
        // Each further attempt adds 5 to both chances. At level 50 on attempt 3, h is 10: rolls 0
        // to 29 take the larger half, 30 to 84 any group, and 85 to 99 a random board colour.
        const int h = 5 * attempt - 5;
        // Halving the index stays within the larger groups: with five of them the draws 0 to 4
        // give the indices 0, 0, 1, 1 and 2.
        if (odds.p1 + h > r) return candidates[(lrand48() % n) / 2].colour;
        if (odds.p1 + h + odds.p2 + h > r) return candidates[lrand48() % n].colour;
        return randomListedColour();
    }
    // The three bubbles of set-up take the largest groups' colours, in order.
    if (generated < n && firstOdds(level_) + 10 * attempt - 10 >= r) return candidates[generated].colour;
    // Reached on a lost roll, such as 81 or more at level 20 on attempt 2 (70 + 20 - 10 = 80), or
    // when there are too few groups, such as two for the third bubble.
    return randomListedColour();
}

// The shot-order entry of the attempt decides how secondShotColour_ is read. With a non-zero entry
// the value is itself the kind; with a zero entry it lies one below the kind, so 1 gives 2 and 69
// gives 70. In both readings -1 asks for a random board colour, and values not listed give blue.
BubbleType BoardLayerImpl::getFixedColour() {
    const int attempt = attemptNumber_ >= 1 && attemptNumber_ <= 190 ? attemptNumber_ : 1;
    const int value = secondShotColour_;
    // Attempts count from 1, the entries from 0.
    if (getShotOrderEntry(attempt - 1, 0) != 0) {
        if (value == 2 || value == 3 || value == 4 || value == 70 || value == 71) return value;
        if (value == -1) return boardTypeCount_ > 0 ? randomListedColour() : kKindBlue;
        return kKindBlue;
    }
    switch (value) {
        case -1:
            return randomListedColour();
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        case 69:
            return 70;
        case 70:
            return 71;
        default:
            return kKindBlue;
    }
}

// Flood fill from a cell that must hold a bubble: the start is counted and read without a check.
// Rows `bottom` and `top` both belong to the region. Counted cells stay marked in `visited`, which
// the caller shares between calls so that it does not start again from a cell already counted.
int BoardLayerImpl::countGroupInRegion(int row, int column, BubbleType colour, int top, int bottom,
                                       Plane<std::uint8_t>& visited) const {
    // An explicit stack keeps a long snake of one colour off the call stack.
    int count = 0;
    std::vector<GridCell> stack{{row, column}};
    visited[row][column] = 1;
    while (!stack.empty()) {
        const GridCell cell = stack.back();
        stack.pop_back();
        ++count;
        const Bubble* here = grid_[cell.row][cell.column];
        // A chained bubble counts, but the group does not reach past it: the rule of the group search.
        if (stopsGroupFill(here->getOverlayType())) continue;
        // Alternate rows are shifted, so which cells are neighbours depends on the row; the flag
        // is taken anew for each cell popped.
        for (const GridCell& n : neighbourCells(cell.row, cell.column, rowSignFlag(cell.row))) {
            if (n.row < bottom || n.row > top || n.column < 0 || n.column >= kColumns) continue;
            if (visited[n.row][n.column]) continue;
            const Bubble* b = grid_[n.row][n.column];
            if (!b || b->getType() != colour || isRefusedForColour(b)) continue;
            // Marked when pushed, not when popped: a cell that borders two members of the group
            // would otherwise enter the stack twice and be counted twice.
            visited[n.row][n.column] = 1;
            stack.push_back(n);
        }
    }
    return count;
}

// Finds the empty space open to a shot, gathers the plain bubbles that touch it, sizes their
// groups and lets chooseFromCandidates pick among them. Without a group of two or more it deals
// one of the exposed colours, and without these a random board colour. Each call advances
// coloursGenerated_, also when the result only recolours an existing bubble.
BubbleType BoardLayerImpl::pickNextShooterColour() {
    // The rows that bound the search, clipped to the grid: a board using all 150 rows would otherwise
    // start its fill below the last row.
    const int top = std::min(rowCount(), kRows - 1);
    // Beyond 13 rows only the last 12 are searched: with 20 rows in use, these are rows 8 to 19,
    // and row 20 is the free one below them.
    const int bottom = rowCount() > 13 ? rowCount() - 12 : 0;

    // Empty cells a shot can reach, from the free row under the bubbles.
    Plane<std::uint8_t> reachable{};
    Plane<std::uint8_t> visited{};
    // If this cell is taken nothing becomes reachable, no bubble counts as exposed, and the choice
    // ends at randomListedColour.
    if (!grid_[top][0]) {
        std::vector<GridCell> stack{{top, 0}};
        reachable[top][0] = 1;
        while (!stack.empty()) {
            const GridCell cell = stack.back();
            stack.pop_back();
            for (const GridCell& n : neighbourCells(cell.row, cell.column, rowSignFlag(cell.row))) {
                // The fill may climb past `bottom` up to row 0, because a gap beside a searched
                // row may be joined to the open space only through higher rows.
                if (n.row < 0 || n.row > top || n.column < 0 || n.column >= kColumns) continue;
                if (reachable[n.row][n.column] || grid_[n.row][n.column]) continue;
                reachable[n.row][n.column] = 1;
                stack.push_back(n);
            }
        }
    }

    std::vector<ColourCandidate> candidates;
    // Exposed bubbles by plain colour slot, for the choice made when no group qualifies.
    std::array<int, 6> exposed{};
    for (int row = top; row >= bottom; --row) {
        for (int column = 0; column < kColumns; ++column) {
            const Bubble* bubble = grid_[row][column];
            if (!bubble || isRefusedForColour(bubble)) continue;
            bool touches = false;
            for (const GridCell& n : neighbourCells(row, column, rowSignFlag(row))) {
                // The bounds test comes first, as cells at the edge have neighbours outside the
                // grid.
                touches = touches || (isInsideGrid(n.row, n.column) && reachable[n.row][n.column]);
            }
            if (!touches) continue;
            const int slot = colourSlotOf(bubble->getType());
            // A negative slot marks a kind without a plain colour; it must not be used as an
            // index.
            if (slot < 0) continue;
            ++exposed[slot];
            if (visited[row][column]) continue;
            const int size = countGroupInRegion(row, column, bubble->getType(), top, bottom, visited);
            // A pair is enough, since the shot itself makes it three. A colour with several
            // separate groups is listed once for each, which raises its odds.
            if (size >= 2 && static_cast<int>(candidates.size()) < kMaxCandidates) {
                candidates.push_back({bubble->getType(), size});
            }
        }
    }
    // Being stable, the sort keeps scan order among equal sizes, so the group found nearer the
    // free row comes first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ColourCandidate& a, const ColourCandidate& b) { return a.size > b.size; });

    BubbleType colour;
    int exposedColours = 0;
    // Adds 1 for a colour exposed at least once, however many bubbles show it, so the exposed
    // colours get equal odds.
    for (int n : exposed) exposedColours += n > 0;
    if (!candidates.empty()) {
        colour = chooseFromCandidates(candidates);
    } else if (exposedColours == 0) {
        colour = randomListedColour();
    } else {
        int pick = static_cast<int>(drand48() * exposedColours);
        colour = kKindRed;
        for (int i = 0; i < 6; ++i) {
            // `pick` drops only at exposed slots. With slots 1 and 4 exposed and pick 1, slot 1
            // lowers it to 0 and slot 4 is taken.
            if (exposed[i] > 0 && pick-- == 0) {
                colour = plainColourOfSlot(i);
                break;
            }
        }
    }
    // A level with fixed colours overrides whatever was chosen above.
    if (fixedColourLevel_) colour = getFixedColour();
    // Raised after the choice, because chooseFromCandidates reads it as the number of colours
    // dealt before this one: 0, 1 and 2 for the opening three.
    ++coloursGenerated_;
    return colour;
}

// --- the three bubbles ----------------------------------------------------------------------------

eng::Vec2 BoardLayerImpl::getShooterPosition() const { return shooterSlots_[0]; }

// The bubble starts hidden, so the caller can build the queue before showShooterQueue reveals the
// current and next bubbles.
Bubble* BoardLayerImpl::makeShooterBubble(eng::Vec2 position, float scale) {
    Bubble* bubble = Bubble::initWithType(pickNextShooterColour());
    bubble->setPosition(position);
    bubble->setScale(scale);
    bubble->setVisible(false);
    addMaskChild(bubble);
    addChild(bubble, kShooterZ);
    return bubble;
}

void BoardLayerImpl::createQueuedBubbles() {
    // The order of creation matters: each call advances the colour count, and an earlier bubble is
    // matched to a larger group.
    nextBubble_ = makeShooterBubble(shooterSlots_[1], kNextScale);
    thirdBubble_ = makeShooterBubble(kThirdPosition, kThirdScale);
    // These are copies of the bubbles' types, so code that moves or recolours the queue has to
    // write them again.
    nextKind_ = nextBubble_->getType();
    thirdKind_ = thirdBubble_->getType();
}

void BoardLayerImpl::createShooterBubble() {
    // The shooter bubble comes before the dots, whose frame depends on its type.
    currentBubble_ = makeShooterBubble(shooterSlots_[0], 1.0f);
    for (auto& line : guideDots_) {
        line.clear();
        line.reserve(kGuideDotsPerLine);
        for (int i = 0; i < kGuideDotsPerLine; ++i) {
            eng::Sprite* dot =
                eng::Sprite::createWithSpriteFrameName(guideDotFrame(currentBubble_->getType()));
            dot->setScale(kGuideDotScale);
            dot->setVisible(false);
            addChild(dot, kGuideDotZ);
            line.push_back(dot);
        }
    }
    guideShownEnd_.fill(0);
    guideKind_ = currentBubble_->getType();
    // Records the frame the dots were just given, coded as skinGuideLine compares it: kind 3 with
    // super sight is 7, without it 6.
    guideLineSkin_.fill(guideKind_ * 2 + (superSightOn_ ? 1 : 0));
}

// The current and next bubbles grow from a tenth of their size after 0.8 s. The third is hidden
// and stays so here; onReloadFinished or showQueueForShots brings it back.
void BoardLayerImpl::showShooterQueue() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowShooterQueue();
    if (nextBubble_) nextBubble_->setVisible(false);
    if (thirdBubble_) thirdBubble_->setVisible(false);
    if (currentBubble_) skinAimGuide(currentBubble_->getType(), false);
    if (currentBubble_) {
        currentBubble_->setScale(0.1f);
        currentBubble_->setPosition(getShooterPosition());
        currentBubble_->runAction(eng::Sequence::create(eng::DelayTime::create(0.8), eng::Show::create(),
                                                        eng::ScaleTo::create(0.3, 1.0f)));
    }
    if (nextBubble_) {
        nextBubble_->setScale(0.1f);
        nextBubble_->runAction(eng::Sequence::create(eng::DelayTime::create(0.8), eng::Show::create(),
                                                     eng::ScaleTo::create(0.3, kNextScale)));
    }
}

void BoardLayerImpl::reskinBubble(Bubble* bubble, BubbleType kind) {
    if (!bubble) return;
    bubble->setType(kind);
    const std::string frame = Bubble::getStringByType(kind);
    // A kind without a frame name keeps the old picture, though the type has already changed.
    if (!frame.empty()) bubble->setSpriteFrame(frame);
}

void BoardLayerImpl::setShooterColour(BubbleType kind) { reskinBubble(currentBubble_, kind); }

// --- reload ---------------------------------------------------------------------------------------

void BoardLayerImpl::reloadShooter() {
    // The reload runs in two halves: the next bubble becomes the current one at once, and
    // onReloadFinished refills the queue 0.2 s later. In between nextBubble_ is null, so a second
    // reload stops here and a swap is refused.
    if (!nextBubble_) return;
    currentBubble_ = nextBubble_;
    nextBubble_ = nullptr;
    // Lowered before onReloadFinished reads it: a reload that starts with 6 left ends with 5 and
    // shows the last-moves notice.
    --remainingBubbleCount_;
    // On the wild ball's own level every ball that moves up is a wild ball.
    if (boosters_->wildPersists) {
        // The colour is saved before the reskin below overwrites it; a ball that is not plain
        // leaves the earlier saved colour in place.
        boosters_->savedShooterKind = isPlainColour(currentBubble_->getType()) ? currentBubble_->getType()
                                                                               : boosters_->savedShooterKind;
        reskinBubble(currentBubble_, kKindWildBall);
        boosters_->wildArmed = true;
    }
    reloading_ = true;
    // A swap may still be moving this bubble, and its actions would fight with the path started
    // below.
    currentBubble_->stopAllActions();
    currentBubble_->setRotation(0);
    currentBubble_->runAction(
        eng::Spawn::create(pathThrough(1.0 / 15, kToShooterVia1, kToShooterVia2, getShooterPosition()),
                           eng::ScaleTo::create(0.2, 1.0f)));
    if (thirdBallOn_ && thirdBubble_) {
        thirdBubble_->stopAllActions();
        // This path takes 0.18 s, so it is over before onReloadFinished sets the bubble on its
        // slot.
        thirdBubble_->runAction(
            eng::Spawn::create(pathThrough(0.06, kToNextVia1, kToNextVia2, shooterSlots_[1]),
                               eng::ScaleTo::create(0.2, kNextScale)));
    }
    skinAimGuide(currentBubble_->getType(), false);
    // Runs on the board and not on the bubble, so stopping the bubble's actions cannot cancel the
    // second half of the reload.
    runAction(eng::CallLater::create(0.2, [this](eng::Node*) {
        reloading_ = false;
        onReloadFinished();
    }));
}

Bubble* BoardLayerImpl::createThirdBubble() {
    // The count tested below must be fresh, and pickNextShooterColour scans only when it deals
    // from the list.
    if (!colourListCurrent_) scanBoardColours();
    Bubble* bubble = Bubble::initWithType(pickNextShooterColour());
    // The last colour on the board: the shooter follows it, unless it carries something else.
    if (boardTypeCount_ == 1 && currentBubble_ && isPlainColour(currentBubble_->getType())) {
        setShooterColour(colourList_[0]);
    }
    // Returned without a parent or a position; onReloadFinished gives it both.
    return bubble;
}

void BoardLayerImpl::onReloadFinished() {
    if (currentBubble_) skinAimGuide(currentBubble_->getType(), false);
    nextBubble_ = thirdBubble_;
    thirdBubble_ = nullptr;
    // With the third ball off this bubble was waiting out of sight, so its colour can be chosen
    // anew for the board as it now stands.
    if (!thirdBallOn_ && nextBubble_) reskinBubble(nextBubble_, pickNextShooterColour());
    notifyShotsLeft();
    // The test is for equality, so the notice comes on the one reload that reaches this count and
    // not on those after it.
    if (remainingBubbleCount_ == kLastMovesShots) showLastMovesNotice();

    // Made only now that the old third bubble has moved to nextBubble_, as the pointer is
    // overwritten.
    thirdBubble_ = createThirdBubble();
    addMaskChild(thirdBubble_);
    addChild(thirdBubble_, kShooterZ);
    if (nextBubble_) {
        nextBubble_->setPosition(shooterSlots_[1]);
        nextBubble_->setScale(kNextScale);
    }
    thirdBubble_->setPosition(kThirdPosition);
    thirdBubble_->setScale(kThirdScale);

    const int shots = remainingBubbleCount_;
    if (thirdBallOn_) {
        // The count includes the bubble on the shooter, so a third bubble stands for a shot only
        // from 3 up.
        thirdBubble_->setVisible(shots >= 3);
        if (nextBubble_) nextBubble_->setVisible(shots > 0);
    } else {
        thirdBubble_->setVisible(false);
        if (nextBubble_) nextBubble_->setVisible(shots >= 2);
    }
    nextKind_ = nextBubble_ ? nextBubble_->getType() : 0;
    thirdKind_ = thirdBubble_->getType();
}

void BoardLayerImpl::showQueueForShots() {
    // Changes visibility alone; positions and colours stay as the last reload or swap left them.
    const int shots = remainingBubbleCount_;
    // The reload at the last shot left the shooter with the hidden next bubble: shots given back
    // show it again, so a shot is never fired from an invisible bubble.
    if (currentBubble_ && shots > 0 && !levelDecided_) currentBubble_->setVisible(true);
    if (nextBubble_) nextBubble_->setVisible(shots >= 2);
    if (thirdBubble_) thirdBubble_->setVisible(thirdBallOn_ && shots > 2);
}

// --- swap -----------------------------------------------------------------------------------------

void BoardLayerImpl::swapShooterBubbles() {
    // A swap exchanges two bubbles, or rotates three when the third ball is on and more than two
    // shots are left. With a single shot there is nothing to exchange it with.
    if (remainingBubbleCount_ < 2 || !currentBubble_ || !nextBubble_) return;
    // From the launch until the reload the current bubble is the shot: swapped into the queue, it
    // would come back to the shooter while it also sits in its cell.
    if (shotInProgress_ || reloading_ || isOnGrid(currentBubble_) || isOnGrid(nextBubble_)) return;
    if (boosters_->lineToolArmed) return;
    playSoundEffect(kSwapSound);
    // Kept because the pointers rotate below, and keepToolOnShooter needs the bubble that was on
    // the shooter.
    Bubble* const before = currentBubble_;
    // A bubble still moving from an earlier swap or reload starts from its slot.
    currentBubble_->stopAllActions();
    currentBubble_->setPosition(getShooterPosition());
    currentBubble_->setRotation(0);
    nextBubble_->stopAllActions();
    nextBubble_->setPosition(shooterSlots_[1]);
    nextBubble_->setRotation(0);
    if (thirdBubble_) {
        thirdBubble_->stopAllActions();
        thirdBubble_->setPosition(kThirdPosition);
        thirdBubble_->setRotation(0);
    }

    // The next bubble goes to the shooter, the third to the next slot and the current one to the
    // third slot. With exactly two shots left the third bubble is no shot, so the plain exchange
    // is used.
    if (thirdBallOn_ && thirdBubble_ && remainingBubbleCount_ > 2) {
        currentBubble_->runAction(
            eng::Spawn::create(pathThrough(1.0 / 12, kToThirdVia1, kToThirdVia2, kThirdPosition),
                               eng::ScaleTo::create(0.25, kThirdScale)));
        thirdBubble_->runAction(
            eng::Spawn::create(pathThrough(1.0 / 12, kToNextVia1, kToNextVia2, shooterSlots_[1]),
                               eng::ScaleTo::create(0.25, kNextScale)));
        nextBubble_->runAction(
            eng::Spawn::create(pathThrough(1.0 / 12, kToShooterVia1, kToShooterVia2, getShooterPosition()),
                               eng::ScaleTo::create(0.25, 1.0f)));
        // The roles change at once, while the bubbles travel for another 0.25 s.
        Bubble* oldCurrent = currentBubble_;
        currentBubble_ = nextBubble_;
        nextBubble_ = thirdBubble_;
        thirdBubble_ = oldCurrent;
    } else {
        // Both control points share this spot, level with the next slot and 50 to its left, so the
        // bubble arrives sideways.
        const eng::Vec2 bend(shooterSlots_[1].x - 50, shooterSlots_[1].y);
        currentBubble_->runAction(
            eng::Spawn::create(eng::BezierTo::create(0.25, {bend, bend, shooterSlots_[1]}),
                               eng::ScaleTo::create(0.25, kNextScale)));
        nextBubble_->runAction(
            eng::Spawn::create(pathThrough(1.0 / 12, kToShooterVia1, kToShooterVia2, getShooterPosition()),
                               eng::ScaleTo::create(0.25, 1.0f)));
        std::swap(currentBubble_, nextBubble_);
    }
    // Has to follow the rotation and precede the copies below, since it can change the types of
    // both bubbles.
    keepToolOnShooter(before);
    nextKind_ = nextBubble_->getType();
    thirdKind_ = thirdBubble_ ? thirdBubble_->getType() : 0;
    // With a tool armed, keepToolOnShooter has already set the guide.
    if (!boosters_->anyArmed() && !boosters_->wildArmed) skinAimGuide(currentBubble_->getType(), false);
}

void BoardLayerImpl::keepToolOnShooter(Bubble* before) {
    BoosterPart& b = *boosters_;
    // An unchanged shooter bubble means nothing rotated, and the tool is where it belongs.
    if ((!b.anyArmed() && !b.wildArmed) || !before || before == currentBubble_) return;
    // The booster or wild ball stays on the shooter; the colours rotate underneath.
    const BubbleType tool = before->getType();
    // Both values are read first, since the lines below overwrite their sources. With a wild ball
    // over red and blue coming up, red returns to the old bubble, blue is saved, and the blue
    // bubble turns into the wild ball.
    const BubbleType replaced = b.savedShooterKind;
    if (isPlainColour(currentBubble_->getType())) b.savedShooterKind = currentBubble_->getType();
    // The overlays leave the old bubble before reattachBoosterOverlays is called for the new one.
    removeBoosterOverlays(before);
    reskinBubble(before, replaced);
    if (b.wildArmed) {
        reskinBubble(currentBubble_, kKindWildBall);
        showWildBallEffect();
    } else {
        // Sets the type without the change of frame that reskinBubble would make.
        currentBubble_->setType(tool);
        reattachBoosterOverlays();
    }
    skinAimGuide(kKindRed, true);
}

void BoardLayerImpl::refreshQueuedColours() {
    // Once the level is won the queue keeps its colours.
    if (levelWon_) return;
    if (!colourListCurrent_) scanBoardColours();
    auto onBoard = [this](BubbleType kind) {
        for (int i = 0; i < boardTypeCount_; ++i) {
            if (colourList_[i] == kind) return true;
        }
        return false;
    };
    // Only plain colours follow the board: a booster ball armed on the shooter keeps its kind.
    for (Bubble* bubble : {nextBubble_, thirdBubble_, currentBubble_}) {
        // With only red and blue left, a green bubble turns red or blue, drawn separately for each
        // bubble. On an empty list no colour passes onBoard, so plain bubbles turn red through the
        // fallback of randomListedColour.
        if (bubble && isPlainColour(bubble->getType()) && !onBoard(bubble->getType())) {
            reskinBubble(bubble, randomListedColour());
        }
    }
    if (nextBubble_) nextKind_ = nextBubble_->getType();
    if (thirdBubble_) thirdKind_ = thirdBubble_->getType();
    if (currentBubble_) skinAimGuide(currentBubble_->getType(), false);
}

// --- the guide's look -----------------------------------------------------------------------------

std::string BoardLayerImpl::guideDotFrame(BubbleType kind) const {
    const BoosterPart& b = *boosters_;
    // An armed tool overrides the colour: its dots look the same whatever kind is passed.
    if (b.anyArmed() || b.wildArmed || b.lineToolArmed)
        return superSightOn_ ? "but_put_functionality.png" : "eig_wonde_constructor.png";
    // Kinds that are not plain borrow the red dot, as the file names are numbered by plain colour.
    const BubbleType colour = isPlainColour(kind) ? kind : kKindRed;
    char name[40];
    std::snprintf(name, sizeof name, superSightOn_ ? "ins_polit_nearly%d.png" : "rob_light_both%d.png",
                  colour);
    return name;
}

void BoardLayerImpl::skinAimGuide(BubbleType kind, bool /*forAiming*/) {
    // Stored even when no line is reskinned, because skinGuideLine reads the kind from here. Lines
    // without a visible dot keep their old skin until they are passed to it.
    guideKind_ = kind;
    for (int line = 0; line < kGuideLines; ++line) {
        const auto& dots = guideDots_[static_cast<size_t>(line)];
        // Capped at the list's size, so the range stays valid while a line has no dots yet.
        const auto end = dots.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(guideShownEnd_[static_cast<size_t>(line)], dots.size()));
        if (std::any_of(dots.begin(), end, [](const eng::Sprite* d) { return d->isVisible(); })) {
            skinGuideLine(line);
        }
    }
}

void BoardLayerImpl::skinGuideLine(int line) {
    const auto index = static_cast<size_t>(line);
    auto& dots = guideDots_[index];
    // The frame also follows the super-sight look, which can change between two placings.
    const int skin = guideKind_ * 2 + (superSightOn_ ? 1 : 0);
    // An empty line must leave before dots.front(), and a line already in this skin needs no
    // look-up.
    if (dots.empty() || guideLineSkin_[index] == skin) return;
    guideLineSkin_[index] = skin;
    // Every dot shows the same frame: look it up by name once, not once per dot.
    dots.front()->setSpriteFrame(guideDotFrame(guideKind_));
    eng::SpriteFrame* frame = dots.front()->getSpriteFrame();
    for (eng::Sprite* dot : dots) dot->setSpriteFrame(frame);
}

}  // namespace qb
