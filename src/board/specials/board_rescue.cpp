// Freed mascots: each one flies down to a seat at the bottom of the board and sits there, and the
// small cell handlers the mascot's sequences end with.
#include <algorithm>
#include <cmath>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "eng/action/action_ease.h"
#include "eng/action/actions.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/name_table.h"
#include "level/node_tolbo_sign.h"

namespace qb {

namespace {
// Brings a freed mascot from its cell to a seat and plays its poses there. The mascot and its
// skeleton are stored in two grids under the cell it was freed from, and the later steps carry
// only that cell and look both up again. Storing must therefore come before the flight. The flight
// chooses the seat from a shared counter and the seating order, and its sequence then drives
// landing, idle, sign and end pose in turn.
constexpr int kTolboSignNameEntry = 2154;
constexpr int kMascotSkeletonTag = 1;
// Five rows of eight seats, with a gap in the middle of each row. Odd rows move the left four
// seats 25 to the left and the right four 25 to the right, so the rows are staggered.
constexpr float kSeatRowY[5] = {148, 178, 208, 238, 268};
constexpr float kSeatOuterX[8] = {90, 145, 200, 255, 465, 520, 575, 630};
constexpr float kSeatInnerX[8] = {65, 120, 175, 230, 490, 545, 600, 655};
}  // namespace

eng::Vec2 BubbleBoardLayer::seatPosition(int index) {
    // Index 10 gives row 1 and slot 2, which is the point (175, 178). The tables hold 40 seats, so
    // kSeatCount must not exceed that.
    index = std::clamp(index, 0, kSeatCount - 1);
    const int row = index / 8;
    const int slot = index % 8;
    const float x = (row % 2 == 0) ? kSeatOuterX[slot] : kSeatInnerX[slot];
    return eng::Vec2(x, kSeatRowY[row]);
}

float BubbleBoardLayer::mascotFlightTime(float distance) {
    // A distance of 700 takes 1.96 s. Below about 536 the flight stays at 1.5 s, and above about
    // 821 at 2.3 s.
    return std::clamp(distance * 0.0028f, 1.5f, 2.3f);
}

int BubbleBoardLayer::mascotSeatZOrder(int targetCount, int seat) {
    // Later seats get a lower order and are drawn behind earlier ones: 10 targets and seat 3 give
    // 150 - 12 - 3 = 135. flyFreedMascot computes the same value itself, so change both together.
    return 150 - (17 - targetCount / 2) - seat;
}

Bubble* BubbleBoardLayer::seatedMascotAt(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
    return seatedMascotGrid_[row][column];
}

eng::SkeletonAnimation* BubbleBoardLayer::seatedMascotSkeletonAt(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
    return seatedSkeletonGrid_[row][column];
}

void BubbleBoardLayer::seatFreedMascot(int row, int column, float delay) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
    Bubble* mascot = Bubble::initWithType(kKindRescueHolder);
    mascot->setPosition(cellToPosition(row, column));
    mascot->setVisible(false);
    mascot->setScale(0.5f);
    addChild(mascot, 150);
    auto* skeleton =
        eng::SkeletonAnimation::createWithFile(getTolboSaveSkeletonFile(), getTolboSaveAtlasFile());
    skeleton->setPosition(mascot->getContentSize().width / 2, mascot->getContentSize().height / 2);
    mascot->addChild(skeleton, 0, kMascotSkeletonTag);
    // The record's extra field holds the skeleton's tag here, so the skeleton must already be a
    // child of the mascot.
    storeMascotOfCell(mascot, {row, column, kMascotSkeletonTag});
    const CellRecord cell{row, column, 0};
    // The mascot leaves once the rescue target has left its cell.
    mascot->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f) + 0.6f),
        eng::CallFuncN::create([this, cell](eng::Node* n) { flyFreedMascot(n, cell); })));
}

void BubbleBoardLayer::flyFreedMascot(eng::Node* mascot, CellRecord cell) {
    if (!mascot) return;
    // At least 1, so that the range for the counter below is never empty.
    const int targets = std::clamp(rescueTargetCount_, 1, kMaxRescueTargets);
    const int k = std::clamp(seatCounter_, 0, targets - 1);
    // The order is made at set-up; a board without one seats in plain order.
    const int seat = k < static_cast<int>(rescueOrder_.size()) ? rescueOrder_[static_cast<size_t>(k)] : k + 1;
    const int c = 17 - targets / 2;
    mascot->setVisible(true);
    mascot->setLocalZOrder(150 - c - seat);
    mascot->setPosition(cellToPosition(cell.row, cell.column));
    // Seat numbers start at 1, while seatPosition counts from 0.
    const eng::Vec2 to = seatPosition(seat - 1);
    const float flight = mascotFlightTime(mascot->getPosition().distance(to));
    mascot->stopAllActions();
    // The landing animation starts together with the flight and loops until the idle states take
    // over on arrival. The end pose waits another 1.2 s, and the cell record is released last,
    // after the final lookup.
    mascot->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, 1.0f),
        eng::Spawn::create(eng::EaseSineIn::create(eng::MoveTo::create(flight, to)),
                           eng::CallFunc::create([this, cell] { playMascotLanding(cell); })),
        eng::CallFunc::create([this, cell] { startMascotIdle(cell); }), eng::ScaleTo::create(0.1f, 0.85f),
        eng::CallFunc::create([this] {
            // The sign was added to the board, so it is looked up there.
            if (auto* sign = getChildByName<NodeTolboSign*>(getNameTableEntry(kTolboSignNameEntry)))
                sign->show();
        }),
        eng::DelayTime::create(1.2f), eng::CallFunc::create([this, cell] { playMascotEndPose(cell); }),
        eng::CallFunc::create([this, cell] { releaseCellRecord(cell); })));
    if (eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column))
        skeleton->setTimeScale(1.0f);
    // The counter stops at the last index: with 3 targets it runs 0, 1, 2 and then stays at 2, so
    // further mascots share that seat.
    seatCounter_ = std::min(seatCounter_ + 1, targets - 1);
}

void BubbleBoardLayer::playMascotLanding(CellRecord cell) {
    if (eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column))
        skeleton->setAnimation(0, "landAni", true);
}

void BubbleBoardLayer::startMascotIdle(CellRecord cell) {
    Bubble* mascot = seatedMascotAt(cell.row, cell.column);
    if (!mascot) return;
    mascot->setIsFloor(true);
    if (eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column))
        mascot->runMascotIdleStates(skeleton, tolboKind_);
}

void BubbleBoardLayer::playMascotEndPose(CellRecord cell) {
    // Running out of shots or moves wins over the level being over. If neither holds, the mascot
    // stays in its idle states.
    if (outOfShots_ || outOfMovesFlag_) {
        playMascotCry(cell);
    } else if (levelOver_) {
        playMascotSit(cell);
    }
}

void BubbleBoardLayer::playMascotSit(CellRecord cell) {
    Bubble* mascot = seatedMascotAt(cell.row, cell.column);
    eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column);
    // The idle states are stopped first, so that they don't replace the sitting pose.
    if (mascot) mascot->stopMascotIdle();
    if (skeleton) skeleton->setAnimation(0, "sitAni", true);
}

void BubbleBoardLayer::playMascotCry(CellRecord cell) {
    Bubble* mascot = seatedMascotAt(cell.row, cell.column);
    eng::SkeletonAnimation* skeleton = seatedMascotSkeletonAt(cell.row, cell.column);
    if (mascot) mascot->stopMascotIdle();
    if (!skeleton) return;
    skeleton->setAnimation(0, "littleCryAni1_1", false);
    // Queued behind the first clip, which plays once, and then loops.
    skeleton->addAnimation(0, "littleCryAni1_2", true);
}

void BubbleBoardLayer::storeMascotOfCell(eng::Node* node, CellRecord cell) {
    if (cell.row < 0 || cell.row >= kRows || cell.column < 0 || cell.column >= kColumns) return;
    // A node that isn't a Bubble gives null, and both grid entries of the cell are then cleared.
    auto* mascot = dynamic_cast<Bubble*>(node);
    seatedMascotGrid_[cell.row][cell.column] = mascot;
    seatedSkeletonGrid_[cell.row][cell.column] =
        mascot ? mascot->getChildByTag<eng::SkeletonAnimation*>(cell.extra) : nullptr;
}

void BubbleBoardLayer::storeBubbleOfCell(eng::Node* node, CellRecord cell) {
    if (cell.row < 0 || cell.row >= kRows || cell.column < 0 || cell.column >= kColumns) return;
    auto* bubble = dynamic_cast<Bubble*>(node);
    grid_[cell.row][cell.column] = bubble;
    // The flag must match the row the bubble now stands in, since neighbour searches take their
    // offsets from it.
    if (bubble) bubble->setFlag(rowSignFlag(cell.row) != 0);
}

void BubbleBoardLayer::placeNodeFromRecord(eng::Node* node, CellRecord record) {
    if (!node) return;
    // Here the record isn't a cell: row and column hold the x and y position, and extra holds the
    // rotation.
    node->setPosition(static_cast<float>(record.row), static_cast<float>(record.column));
    node->setRotation(static_cast<float>(record.extra));
}

}  // namespace qb
