// Cannons: the per-turn schedule, the gun's turn and recoil, the shot and its landing.
#include "board/specials/cannon_part.h"

#include <cmath>
#include <cstdlib>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/specials/board_effects.h"
#include "eng/action/actions.h"

namespace qb {

namespace {
constexpr float kPi = 3.14159265f;
// Just under pi/2 (1.5708), so a gun aimed straight along the y axis already counts as being in
// the back half.
constexpr float kBackOfTurn = 1.56f;
constexpr float kSecondsPerRadian = 0.047746483f;  // a full turn in 0.3 s
constexpr float kRecoil = 5;
constexpr float kRecoilTime = 0.1f;
constexpr float kMuzzle = 45;
constexpr float kFlightWait = 0.1f;
constexpr float kFlightPerPoint = 0.00001f;
constexpr int kShotZ = 100;
constexpr const char* kFireEffect = "by/tlf_hot_grade.plist";
// The level whose cannons fire colours of their own, by cannon index.
constexpr int kOwnColoursLevel = 360;
// Entries past a row's count in kOwnColourCount only fill the array: the second row draws from its
// first two, never from the last 1.
constexpr BubbleType kOwnColours[CannonPart::kKinds][3] = {{2, 2, 2}, {1, 3, 1}, {2, 1, 3},
                                                           {2, 1, 4}, {2, 1, 4}, {2, 1, 4}};
constexpr int kOwnColourCount[CannonPart::kKinds] = {1, 2, 3, 3, 3, 3};
}  // namespace

// With from = 3 and to = -3 the plain difference would be 6, but across the back it is 6.283 - 6 =
// 0.283. The sign doesn't tell the direction in both branches alike, so aimAndFireCannon takes the
// absolute value.
float CannonPart::turnAmount(float from, float to) {
    if (std::fabs(from) > kBackOfTurn && std::fabs(to) > kBackOfTurn && to * from < 0)
        return 2 * kPi - (std::fabs(to) + std::fabs(from));
    return from - to;
}

// The result points against the shot. An angle a stands for the direction (-cos a, sin a), and the
// gun moves by 5 * (cos a, -sin a): at a = pi/2 the shot goes along (0, 1) and the recoil is (0,
// -5).
eng::Vec2 CannonPart::recoilOffset(float a) {
    if (a < 0) return {kRecoil * std::cos(a), kRecoil * std::sin(std::fabs(a))};
    if (a > 0 && a < 3.14f)
        return {-kRecoil * std::cos(kPi - std::fabs(a)), -kRecoil * std::sin(kPi - std::fabs(a))};
    return {kRecoil * std::cos(a), kRecoil * std::sin(a)};
}

BubbleType CannonPart::cannonShotKind(BubbleType cannonKind, int levelIndex, BubbleType randomColour) {
    const int cannon = traitsOf(cannonKind).cannon;
    if (levelIndex != kOwnColoursLevel || cannon < 0) return randomColour;
    return kOwnColours[cannon][lrand48() % kOwnColourCount[cannon]];
}

void CannonPart::onBuilt() {
    for (int r = 0; r < board_->rowCount() && !hasCannons; ++r) {
        for (int c = 0; c < kGridColumns; ++c)
            hasCannons = hasCannons || isUnmatchableBubble(board_->bubbleAt(r, c));
    }
}

float CannonPart::onTurnEnd(float /*settled*/) {
    // The wait is a fixed 0.3 + 0.2 + 0.1 + 0.1 = 0.7 s, however little the guns really turn.
    if (!fireCannons()) return 0;
    // The gun's turn, its recoil and the shot's short flight.
    return 0.3f + 2 * kRecoilTime + kFlightWait + 0.1f;
}

bool CannonPart::firesEveryTurn(const Bubble* cannon) const {
    return board_->isCannonKindActive(cannon->getType());
}

bool CannonPart::fireCannons() {
    // At most one pass per shot, until onShot clears cannonsDone. Leaving here keeps cannonActed
    // as the last pass set it.
    if (!hasCannons || cannonsDone) return false;
    cannonActed = false;
    cannonsDone = true;
    board_->clearPickedCells();
    // A board of nothing but cannons has nothing for a shot to hang on.
    int bubbles = 0, cannons = 0;
    const int rows = board_->rowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const Bubble* bubble = board_->bubbleAt(r, c);
            if (!bubble) continue;
            ++bubbles;
            cannons += isUnmatchableBubble(bubble);
        }
    }
    // An empty board leaves here too, as 0 == 0, and cannonAlternate isn't flipped.
    if (bubbles == cannons) return false;
    // With 20 rows this scans rows 7 to 19; with 13 or fewer it starts at row 0.
    for (int r = std::max(0, rows - kFiringRows); r < rows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* cannon = board_->bubbleAt(r, c);
            if (!isUnmatchableBubble(cannon)) continue;
            // Set before aiming, so a cannon that only warns or finds no free cell still makes the
            // turn wait.
            cannonActed = true;
            const bool everyTurn = firesEveryTurn(cannon);
            if (!cannonAlternate && !everyTurn) {
                if (eng::Node* gun = cannon->getChildByTag(kGunTag))
                    if (eng::Node* warning = gun->getChildByTag(kWarningTag)) warning->setVisible(true);
            }
            if (everyTurn || cannonAlternate) aimAndFireCannon(r, c);
        }
    }
    // Flipped after the scan so that the slow cannons of one turn see the same value: false shows
    // the warning, true fires.
    cannonAlternate = !cannonAlternate;
    return cannonActed;
}

bool CannonPart::aimAndFireCannon(int row, int column) {
    Bubble* cannon = board_->bubbleAt(row, column);
    if (!cannon) return false;
    eng::Node* gun = cannon->getChildByTag(kGunTag);
    eng::Node* warning = gun ? gun->getChildByTag(kWarningTag) : nullptr;
    const GridCell target = board_->pickStartCell(row, column);
    // No shot will land to reset the warning, so a slow cannon's sign is hidden here.
    if (!target.isValid() || board_->bubbleAt(target.row, target.column)) {
        if (warning && !firesEveryTurn(cannon)) warning->setVisible(false);
        return false;
    }
    const eng::Vec2 from = board_->cellToPosition(row, column);
    const eng::Vec2 to = board_->cellToPosition(target.row, target.column);
    eng::Vec2 v = to - from;
    const float length = v.length();
    if (length > 0) v = v * (1 / length);
    // x is negated, so angle 0 points left, pi/2 along +y and pi right; recoilOffset relies on
    // this convention.
    const float a = std::atan2(v.y, -v.x);
    // The old angle is read before it is overwritten, since the turn's time depends on both: from
    // 0 to pi/2 takes 1.571 * 0.0477 = 0.075 s.
    const float old = angles_[row][column];
    angles_[row][column] = a;
    const float turn = std::fabs(turnAmount(old, a)) * kSecondsPerRadian;
    const eng::Vec2 recoil = recoilOffset(a);

    // The kind is stored on the cannon so that landCannonShot can place the colour that was seen
    // flying; a kind already set is kept.
    if (cannon->getConnonType() == 0)
        cannon->setConnonType(
            cannonShotKind(cannon->getType(), board_->levelIndex(), board_->randomLevelColour()));
    const BubbleType shotKind = cannon->getConnonType();
    BoardView* board = board_;
    // The captures are copies because the gun's sequence calls this after the function has
    // returned.
    auto shoot = [this, board, row, column, target, from, to, v, shotKind] {
        board->effects().showFileEffect(kFireEffect, from + v * kMuzzle, kShotZ);
        Bubble* shot = Bubble::initWithType(shotKind);
        shot->setPosition(from + v * kMuzzle);
        board->layer()->addChild(shot, kShotZ);
        const float flight = (to - shot->getPosition()).length() * kFlightPerPoint;
        shot->runAction(eng::Sequence::create(
            eng::DelayTime::create(kFlightWait), eng::MoveTo::create(flight, to),
            eng::CallFunc::create([this, row, column, target] { landCannonShot(row, column, target); }),
            eng::RemoveSelf::create()));
    };
    if (!gun) {
        shoot();
        return true;
    }
    gun->stopAllActions();
    // The two moves cancel out, so the gun ends where it started before the shot leaves; RotateTo
    // gets the angle in degrees.
    gun->runAction(eng::Sequence::create(
        eng::RotateTo::create(turn, a * 57.29578f), eng::MoveBy::create(kRecoilTime, recoil),
        eng::MoveBy::create(kRecoilTime, recoil * -1), eng::CallFunc::create(shoot)));
    return true;
}

void CannonPart::landCannonShot(int cannonRow, int cannonColumn, GridCell target) {
    // Looked up again by cell, as the cannon may have gone during the flight.
    Bubble* cannon = board_->bubbleAt(cannonRow, cannonColumn);
    if (cannon) {
        if (eng::Node* gun = cannon->getChildByTag(kGunTag))
            if (eng::Node* warning = gun->getChildByTag(kWarningTag))
                warning->setVisible(firesEveryTurn(cannon));
    }
    // The cell may have been taken while the shot flew (the level ended, another shot landed).
    if (board_->isLevelOver() || board_->bubbleAt(target.row, target.column)) return;
    const BubbleType kind = cannon ? cannon->getConnonType() : board_->randomLevelColour();
    Bubble* bubble = Bubble::initWithType(kind);
    bubble->setFlag(board_->rowSignFlag(target.row) != 0);
    bubble->setPosition(board_->cellToPosition(target.row, target.column));
    board_->layer()->addChild(bubble, 1);
    eng::Sprite* mask = eng::Sprite::createWithSpriteFrameName("wor_honol_borrow.png");
    mask->setPosition(30, 30);
    mask->setVisible(false);
    bubble->addChild(mask, 99, kMaskTag);
    board_->placeBubble(target.row, target.column, bubble);
}

}  // namespace qb
