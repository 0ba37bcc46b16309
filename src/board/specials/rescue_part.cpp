// Rescue targets and freed mascots: a freed target's holder flies to the rescue counter while its
// mascot flies down to a seat at the bottom of the board and sits there.
#include "board/specials/rescue_part.h"

#include <algorithm>
#include <cmath>

#include "board/board_hud_listener.h"
#include "board/bubble.h"
#include "core/common_helpers.h"
#include "core/sound.h"
#include "eng/action/action_ease.h"
#include "eng/action/actions.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/name_table.h"

namespace qb {

namespace {
// storeMascotOfCell finds the skeleton again among the mascot's children by this tag, so the tag
// given at addChild and the one used in the lookup have to match.
constexpr int kMascotSkeletonTag = 1;
constexpr int kRescueFlyZ = 100;
const eng::Vec2 kRescueGoal(530.14f, 1195);
const eng::Vec2 kRescueGoalTall(530.14f, 1355);

// A cell off the grid gives nullptr, just like an empty one, so callers need one null test for
// both. T has to be a pointer type for that.
template <typename T, typename Plane>
T cellOf(const Plane& plane, int row, int column) {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return nullptr;
    return plane[row][column];
}
// Five rows of eight make 40 places, but seatPosition stops at kSeatCount (35), so the last row
// uses its first three slots. Both x tables mirror around x = 360 and leave the middle free; odd
// rows stand 25 points further out on each side.
constexpr float kSeatRowY[5] = {148, 178, 208, 238, 268};
constexpr float kSeatOuterX[8] = {90, 145, 200, 255, 465, 520, 575, 630};
constexpr float kSeatInnerX[8] = {65, 120, 175, 230, 490, 545, 600, 655};
}  // namespace

// The index counts from 0 and is clamped, so a bad one lands on the first or last seat. Index 10
// is row 1, slot 2: an odd row, hence (175, 178).
eng::Vec2 RescuePart::seatPosition(int index) {
    index = std::clamp(index, 0, kSeatCount - 1);
    const int row = index / 8;
    const int slot = index % 8;
    const float x = (row % 2 == 0) ? kSeatOuterX[slot] : kSeatInnerX[slot];
    return eng::Vec2(x, kSeatRowY[row]);
}

// 400 points would take 1.12 s and are raised to 1.5 s, 700 points take 1.96 s, and 1000 points
// are cut from 2.8 s to 2.3 s.
float RescuePart::mascotFlightTime(float distance) { return std::clamp(distance * 0.0028f, 1.5f, 2.3f); }

// Here the seat counts from 1, unlike the index of seatPosition. With 10 targets, seat 3 gets 150
// - 12 - 3 = 135; higher seats are drawn behind lower ones. flyFreedMascot computes the same value
// inline, so change both together.
int RescuePart::mascotSeatZOrder(int targetCount, int seat) { return 150 - (17 - targetCount / 2) - seat; }

// Has to come before the first freeTarget: the seated mascot is built from these file names, and
// the seat choice reads the count and the order. The counters of rescued and seated mascots are
// left as they are.
void RescuePart::configure(int targetCount, std::vector<int> order, int mascotKind, std::string skeletonFile,
                           std::string atlasFile) {
    targetCount_ = targetCount;
    order_ = std::move(order);
    mascotKind_ = mascotKind;
    skeletonFile_ = std::move(skeletonFile);
    atlasFile_ = std::move(atlasFile);
}

void RescuePart::placeTarget(int row, int column, Bubble* holder, eng::SkeletonAnimation* skeleton,
                             eng::Sprite* marker) {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return;
    holders_[row][column] = holder;
    skeletons_[row][column] = skeleton;
    markers_[row][column] = marker;
}

// Passes holders and markers only. Seated mascots belong to the bottom of the board, not to a row,
// so they must not be handed to the scroll.
void RescuePart::forEachRowNode(const std::function<void(eng::Node*)>& fn) const {
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (holders_[r][c]) fn(holders_[r][c]);
            if (markers_[r][c]) fn(markers_[r][c]);
        }
    }
}

void RescuePart::moveTargets(const std::vector<std::pair<GridCell, GridCell>>& moves, float delay,
                             float duration) {
    struct Taken {
        GridCell to;
        Bubble* holder;
        eng::SkeletonAnimation* skeleton;
        eng::Sprite* marker;
    };
    // Two passes, because the cells of a ring feed each other. With moves A to B and B to A,
    // writing B at once would overwrite its target before it was picked up.
    std::vector<Taken> taken;
    for (const auto& [from, to] : moves) {
        // A move with either end off the grid is dropped whole, so its target stays where it was.
        if (!isInsideGrid(from.row, from.column) || !isInsideGrid(to.row, to.column)) continue;
        Bubble*& holder = holders_[from.row][from.column];
        eng::Sprite*& marker = markers_[from.row][from.column];
        eng::SkeletonAnimation*& skeleton = skeletons_[from.row][from.column];
        if (!holder && !marker && !skeleton) continue;
        taken.push_back({to, holder, skeleton, marker});
        // The nodes get the difference between the two cell positions, not the new position
        // itself, so an offset a node has from its cell's centre is kept.
        const eng::Vec2 by =
            board_->cellToPosition(to.row, to.column) - board_->cellToPosition(from.row, from.column);
        for (eng::Node* node : {static_cast<eng::Node*>(holder), static_cast<eng::Node*>(marker)}) {
            if (node)
                node->runAction(
                    eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(duration, by)));
        }
        // These are references into the planes, so this empties the source cell. The pointers were
        // copied into taken just above; clearing before that would lose them.
        holder = nullptr;
        marker = nullptr;
        skeleton = nullptr;
    }
    // The planes change right away, while the nodes still wait out the delay. Lookups by cell
    // therefore give the new places before the picture shows them.
    for (const Taken& t : taken) {
        holders_[t.to.row][t.to.column] = t.holder;
        skeletons_[t.to.row][t.to.column] = t.skeleton;
        markers_[t.to.row][t.to.column] = t.marker;
    }
}

Bubble* RescuePart::rescueHolderAt(int row, int column) const {
    return cellOf<Bubble*>(holders_, row, column);
}
eng::SkeletonAnimation* RescuePart::rescueSkeletonAt(int row, int column) const {
    return cellOf<eng::SkeletonAnimation*>(skeletons_, row, column);
}
eng::Sprite* RescuePart::rescueMarkerAt(int row, int column) const {
    return cellOf<eng::Sprite*>(markers_, row, column);
}
// The row and column are those of the cell the mascot was freed from, not of its seat at the
// bottom.
Bubble* RescuePart::seatedMascotAt(int row, int column) const {
    return cellOf<Bubble*>(seatedMascots_, row, column);
}
eng::SkeletonAnimation* RescuePart::seatedMascotSkeletonAt(int row, int column) const {
    return cellOf<eng::SkeletonAnimation*>(seatedSkeletons_, row, column);
}

// The cell's contents are not checked before counting: each call on a grid cell adds one rescue
// and sends one mascot, so call it once per target.
void RescuePart::freeTarget(int row, int column, float delay) {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return;
    ++rescued_;
    seatFreedMascot(row, column, delay);
    delay = std::max(delay, 0.0f);
    const eng::Vec2 goal = isTallScreen() ? kRescueGoalTall : kRescueGoal;
    BoardHudListener* listener = board_->listener();
    Bubble* holder = holders_[row][column];
    if (holder) {
        // Ends a move still running from moveTargets, then puts the holder exactly on its cell, so
        // the flight starts from the place its duration is measured from.
        holder->stopAllActions();
        const eng::Vec2 cell = board_->cellToPosition(row, column);
        holder->setPosition(cell);
        holder->setLocalZOrder(kRescueFlyZ);
        // 0.002 s per point, so a goal 500 points away is reached in 1 s.
        const float flight = cell.distance(goal) * 0.002f;
        // The holder shows up again delay + 0.6 s after the call, the same moment at which
        // seatFreedMascot lets the mascot leave. Change the two waits together.
        holder->runAction(eng::Sequence::create(
            eng::Hide::create(), eng::DelayTime::create(delay + 0.1),
            eng::CallFunc::create([] { playSoundEffect("yk_sti_address_of"); }), eng::DelayTime::create(0.5),
            eng::Show::create(), eng::MoveTo::create(flight, goal), eng::Hide::create(),
            eng::CallFunc::create([this] {
                // rescued_ is read on arrival, not when the target was freed. If two targets are
                // freed together, the first holder to arrive already reports both.
                if (BoardHudListener* l = board_->listener())
                    l->bubbleLayerNotifyUpdateRescuedCount(rescued_);
            })));
    } else if (listener) {
        // With no holder there is no flight to wait for, so the count is reported at once.
        listener->bubbleLayerNotifyUpdateRescuedCount(rescued_);
    }
    if (listener)
        listener->bubbleLayerNotifyShowTargetFly(board_->cellToPosition(row, column), goal, delay + 0.3f);
    if (eng::Sprite* marker = markers_[row][column])
        marker->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Hide::create()));
    // The cell forgets its target while the holder is still flying. This keeps forEachRowNode and
    // moveTargets from shifting a node that is on its way to the counter; the actions already
    // started go on.
    holders_[row][column] = nullptr;
    skeletons_[row][column] = nullptr;
    markers_[row][column] = nullptr;
}

// Builds the mascot hidden and at half size on the board's layer, so it doesn't depend on the
// holder or its cell, then starts the flight later through flyFreedMascot.
void RescuePart::seatFreedMascot(int row, int column, float delay) {
    Bubble* mascot = Bubble::initWithType(kKindRescueHolder);
    mascot->setPosition(board_->cellToPosition(row, column));
    mascot->setVisible(false);
    mascot->setScale(0.5f);
    board_->layer()->addChild(mascot, 150);
    auto* skeleton = eng::SkeletonAnimation::createWithFile(skeletonFile_, atlasFile_);
    skeleton->setPosition(mascot->getContentSize().width / 2, mascot->getContentSize().height / 2);
    mascot->addChild(skeleton, 0, kMascotSkeletonTag);
    const GridCell cell{row, column};
    // Stored before the flight, since the landing, idle and end pose steps get only the cell and
    // look the mascot up by it.
    storeMascotOfCell(mascot, cell, kMascotSkeletonTag);
    // The mascot leaves once the rescue target has left its cell.
    mascot->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f) + 0.6f),
        eng::CallFuncN::create([this, cell](eng::Node* n) { flyFreedMascot(n, cell); })));
}

void RescuePart::flyFreedMascot(eng::Node* mascot, GridCell cell) {
    if (!mascot) return;
    const int targets = std::clamp(targetCount_, 1, kMaxRescueTargets);
    // The clamp keeps the index within the targets even when the configured count is 0, which is
    // treated as 1 here.
    const int k = std::clamp(seatCounter_, 0, targets - 1);
    // The order is made at set-up; a board without one seats in plain order.
    const int seat = k < static_cast<int>(order_.size()) ? order_[static_cast<size_t>(k)] : k + 1;
    // Seats count from 1 here, hence seat - 1 for the position. With 10 targets and seat 4, c is
    // 12, the z order 134 and the place (255, 148).
    const int c = 17 - targets / 2;
    mascot->setVisible(true);
    mascot->setLocalZOrder(150 - c - seat);
    mascot->setPosition(board_->cellToPosition(cell.row, cell.column));
    const eng::Vec2 to = seatPosition(seat - 1);
    // Measured after the mascot was put back on its cell; the distance would otherwise start from
    // wherever it stood before.
    const float flight = mascotFlightTime(mascot->getPosition().distance(to));
    mascot->stopAllActions();
    // The landing animation starts together with the flight, not at its end. The idle begins on
    // arrival, and the end pose is chosen 1.2 s after the sign, by the state of the level at that
    // moment.
    mascot->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, 1.0f),
        eng::Spawn::create(eng::EaseSineIn::create(eng::MoveTo::create(flight, to)),
                           eng::CallFunc::create([this, cell] { playMascotLanding(cell); })),
        eng::CallFunc::create([this, cell] { startMascotIdle(cell); }), eng::ScaleTo::create(0.1f, 0.85f),
        eng::CallFunc::create([this] {
            if (BoardHudListener* listener = board_->listener()) listener->bubbleLayerNotifyShowRescueSign();
        }),
        eng::DelayTime::create(1.2f), eng::CallFunc::create([this, cell] { playMascotEndPose(cell); })));
    if (eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column))
        skeleton->setTimeScale(1.0f);
    // Advances at take-off, so seats go out in the order the mascots leave. It stops at the last
    // seat: with 3 targets it runs 0, 1, 2 and stays at 2.
    seatCounter_ = std::min(seatCounter_ + 1, targets - 1);
}

// Looped, because the flight may last anything from 1.5 s to 2.3 s.
void RescuePart::playMascotLanding(GridCell cell) {
    if (eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column))
        skeleton->setAnimation(0, "landAni", true);
}

void RescuePart::startMascotIdle(GridCell cell) {
    Bubble* mascot = seatedMascotAt(cell.row, cell.column);
    if (!mascot) return;
    mascot->setIsFloor(true);
    if (eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column))
        mascot->runMascotIdleStates(skeleton, mascotKind_);
}

// Running out of shots is tested first, so it wins when the level is over as well. While the level
// is still being played neither branch applies and the idle goes on.
void RescuePart::playMascotEndPose(GridCell cell) {
    if (board_->isOutOfShots()) {
        playMascotCry(cell);
    } else if (board_->isLevelOver()) {
        playMascotSit(cell);
    }
}

void RescuePart::playMascotSit(GridCell cell) {
    Bubble* mascot = seatedMascotAt(cell.row, cell.column);
    eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column);
    // The idle is stopped before the pose is set, so that it can't replace the pose later.
    if (mascot) mascot->stopMascotIdle();
    if (skeleton) skeleton->setAnimation(0, "sitAni", true);
}

void RescuePart::playMascotCry(GridCell cell) {
    Bubble* mascot = seatedMascotAt(cell.row, cell.column);
    eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column);
    if (mascot) mascot->stopMascotIdle();
    if (!skeleton) return;
    // The first clip plays once and the second is queued behind it on the same track, looping from
    // then on.
    skeleton->setAnimation(0, "littleCryAni1_1", false);
    skeleton->addAnimation(0, "littleCryAni1_2", true);
}

// Does no range check: the cell must be on the grid, which freeTarget has tested. A node that
// isn't a Bubble leaves both entries null.
void RescuePart::storeMascotOfCell(eng::Node* node, GridCell cell, int skeletonTag) {
    auto* mascot = dynamic_cast<Bubble*>(node);
    seatedMascots_[cell.row][cell.column] = mascot;
    seatedSkeletons_[cell.row][cell.column] =
        mascot ? mascot->getChildByTag<eng::SkeletonAnimation*>(skeletonTag) : nullptr;
}

// --- files by mascot kind -------------------------------------------------------------------------

std::string RescuePart::popAtlasFile(int kind) {
    const int n = kind >= 1 && kind <= 4 ? kind : 6;
    return "hon_beautiful/hon_pity/bubble_tolbo_" + std::to_string(n) + ".atlas";
}

namespace {
// Files of the mascot kinds 1..4 are numbered alike, kind 6 uses number 5 and any other kind number 6.
int mascotFileNumber(int kind) { return kind >= 1 && kind <= 4 ? kind : (kind == 6 ? 5 : 6); }
}  // namespace

// Shares its numbering with saveAtlasFile, so skeleton and atlas stay a pair: kind 3 gives number
// 3, kind 6 number 5 and kind 9 number 6.
std::string RescuePart::saveSkeletonFile(int kind) {
    return "hon_beautiful/hon_data_aware/tolbo_save_" + std::to_string(mascotFileNumber(kind)) + ".skel";
}

std::string RescuePart::saveAtlasFile(int kind) {
    return "hon_beautiful/hon_data_aware/tolbo_save_" + std::to_string(mascotFileNumber(kind)) + ".atlas";
}

std::string RescuePart::bubbleSkeletonFile(int kind) {
    return "hon_beautiful/hon_pity/bubble_tolbo_" + std::to_string(mascotFileNumber(kind)) + ".skel";
}

}  // namespace qb
