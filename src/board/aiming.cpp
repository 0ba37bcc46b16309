// Touches on the board: aiming with the guide line and its wall bounces, the swap area, and firing.
#include <cmath>
#include <cstdlib>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/specials/booster_part.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/touch.h"
#include "eng/scene/particle_system.h"

namespace qb {

namespace {
constexpr float kStep = 24;
constexpr float kBubbleRadius = 24;
constexpr int kMaxDots = 90;
constexpr float kDotCeiling = 1400;
constexpr float kNeighbourStop = 60;
constexpr int kDotsPastBounce = 3;
constexpr float kMaxAimDx = 0.9f;
constexpr double kDotMarchSeconds = 0.6;
constexpr int kDotMarchTag = 310;
const eng::Rect kSwapArea(285, 48, 140, 140);      // x 285..425, y 48..188
const eng::Rect kHudSwapButton(245, 2, 173, 150);  // x 245..418, y 2..152: the HUD's own button
constexpr float kRadToDeg = 57.29578f;

bool inside(const eng::Rect& r, eng::Vec2 p) {
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
}

eng::Vec2 normalised(eng::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? eng::Vec2(v.x / length, v.y / length) : eng::Vec2(0, 0);
}

bool acceptedDirection(eng::Vec2 d) { return d.x >= -kMaxAimDx && d.x <= kMaxAimDx && d.y > 0; }
}  // namespace

// --- the gate -------------------------------------------------------------------------------------

bool BoardLayerImpl::touchGateOpen() {
    if (!checkTouchAllowed()) return false;
    if (remainingBubbleCount_ <= 0) return false;
    // Only a level that has mascots to free is over once they all are.
    if (rescueTargetCount_ > 0 && rescue_->rescuedCount() == rescueTargetCount_) return false;
    // While a meter's particle flies to the shooter the ball is about to change.
    return !introRunning_ && !preLevelRunning_ && !reloading_ && !outOfMovesFlag_ && !boosters_->meterBusy;
}

bool BoardLayerImpl::canAim() const { return shooterReady_ && !shotFlying_; }

bool BoardLayerImpl::aimOwnedByOther(const eng::Touch* touch) {
    // The dispatcher holds a touch until its finger lifts; once only the board holds it, the lift
    // went by while the board was not listening.
    if (aimTouch_ && aimTouch_->getReferenceCount() == 1) aimTouch_ = nullptr;
    return aimTouch_ && aimTouch_.get() != touch;
}

bool BoardLayerImpl::isOnGrid(const Bubble* bubble) const {
    if (!bubble) return false;
    const int row = static_cast<int>(bubble->getRowCol().x);
    const int column = static_cast<int>(bubble->getRowCol().y);
    return isInsideGrid(row, column) && grid_[row][column] == bubble;
}

bool BoardLayerImpl::inAimBand(eng::Vec2 p) const {
    return p.y > visibleHeight_ * 0.1f && p.y < visibleHeight_ * 0.95f;
}

bool BoardLayerImpl::onTouchBegan(eng::Touch* touch, void* /*event*/) {
    // One finger aims at a time: the others are not the board's.
    if (aimOwnedByOther(touch)) return false;
    if (!touchGateOpen() || !canAim()) return false;
    aimTouch_ = touch;
    notifyRotationState();
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (inside(kSwapArea, p) || !inAimBand(p)) return true;
    aimAt(p);
    return true;
}

void BoardLayerImpl::onTouchMoved(eng::Touch* touch, void* /*event*/) {
    if (aimTouch_.get() != touch) return;
    if (!touchGateOpen() || !canAim()) return;
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!inAimBand(p)) {
        hideAimGuide();
        return;
    }
    if (inside(kSwapArea, p)) return;
    if (!aimAt(p)) {
        if (aimArrow_) aimArrow_->setVisible(false);
        hideAimGuide();
    }
}

void BoardLayerImpl::onTouchEnded(eng::Touch* touch, void* /*event*/) {
    if (aimTouch_.get() != touch) return;
    aimTouch_ = nullptr;
    // The release is gated like the press, so a second release cannot fire a shot that is already out.
    if (!touchGateOpen() || !canAim()) return;
    hideAimGuide();
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    // The arrow shows only while a finger aims: a release that fires nothing leaves no arrow behind.
    hideShooterArrow();
    if (inside(kHudSwapButton, p)) return;
    if (inside(kSwapArea, p)) {
        cancelWildBall();
        cancelColourBoosters();
        swapShooterBubbles();
        notifySwapBubble();
        return;
    }
    if (!inAimBand(p)) {
        enableBoardTouch();
        return;
    }
    setAimAngle(p);
    const eng::Vec2 d = normalised(p - getShooterPosition());
    realCenter_ = d;
    realLeft_ = eng::Vec2(d.x - 0.5f, d.y);
    realRight_ = eng::Vec2(d.x + 0.5f, d.y);
    if (!acceptedDirection(d)) return;
    static const SoundEffect kThrowSounds[3] = {SoundEffect("BubbleThrow1"), SoundEffect("BubbleThrow2"),
                                                SoundEffect("BubbleThrow3")};
    kThrowSounds[lrand48() % 3].play();
    // The guide's answer for this release, kept so the landing can be compared with it.
    predictGuidePath(getShooterPosition(), d);
    firedPrediction_ = guideLandingCell_;
    playLaunchTrail();
    updateComboDisplay();
    launchShot(p);
    notifyToolInUse(false);
    shooterReady_ = false;
}

void BoardLayerImpl::onTouchCancelled(eng::Touch* touch, void* /*event*/) {
    if (aimTouch_.get() != touch) return;
    aimTouch_ = nullptr;
    hideAimGuide();
    hideShooterArrow();
}

void BoardLayerImpl::enableBoardTouch() {
    if (touchListener_) touchListener_->setEnabled(true);
}

void BoardLayerImpl::disableBoardTouch() {
    if (touchListener_) touchListener_->setEnabled(false);
}

void BoardLayerImpl::holdTouches() {
    // A touch-on still pending from the turn's decision would hand the touch back mid-way.
    stopActionByTag(kTouchOnActionTag);
    disableBoardTouch();
}

bool BoardLayerImpl::isBoardTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }

// --- aiming ---------------------------------------------------------------------------------------

bool BoardLayerImpl::aimAt(eng::Vec2 p) {
    const eng::Vec2 d = normalised(p - getShooterPosition());
    realCenter_ = d;
    realLeft_ = eng::Vec2(d.x - 0.5f, d.y);
    realRight_ = eng::Vec2(d.x + 0.5f, d.y);
    if (!acceptedDirection(d)) return false;
    placeShooterArrow();
    hideAimGuideDots();
    drawAimGuide(p);
    setAimAngle(p);
    return true;
}

void BoardLayerImpl::setAimAngle(eng::Vec2 point) {
    const eng::Vec2 v = point - getShooterPosition();
    const float angle = std::atan2(v.x, v.y) * kRadToDeg;
    if (currentBubble_) currentBubble_->setRotation(angle);
    // The arrow's picture hangs from its anchor, so it is turned half a turn to point along the shot.
    if (aimArrow_) aimArrow_->setRotation(180 + angle);
}

void BoardLayerImpl::placeShooterArrow() {
    if (!aimArrow_) return;
    aimArrow_->stopAllActions();
    aimArrow_->setPosition(getShooterPosition());
    aimArrow_->setVisible(true);
}

void BoardLayerImpl::hideShooterArrow() {
    if (!aimArrow_) return;
    placeShooterArrow();
    aimArrow_->setVisible(false);
}

bool BoardLayerImpl::circlesOverlap(eng::Vec2 a, float ra, eng::Vec2 b, float rb) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    const float reach = ra + rb;
    return dx * dx + dy * dy < reach * reach;
}

float BoardLayerImpl::ceilingLine() const { return cellToPosition(0, 0).y; }

bool BoardLayerImpl::guideHitsBoard(eng::Vec2 point) const { return touchesBoard(point, 2 * kBubbleRadius); }

GridCell BoardLayerImpl::findGuideLandingCell(eng::Vec2 point) const { return findSnapCell(point); }

void BoardLayerImpl::predictGuidePath(eng::Vec2 from, eng::Vec2 direction) {
    // The same 24-point steps and wall rule as the flight, so the line ends where the shot will.
    firstBounce_ = secondBounce_ = eng::Vec2(0, 0);
    eng::Vec2 p = from;
    eng::Vec2 d = direction;
    int bounces = 0;
    const float width = getContentSize().width > 0 ? getContentSize().width : 720.0f;
    for (int guard = 0; guard < 2000; ++guard) {
        p = p + d * kStep;
        if (p.x < kBubbleRadius || p.x > width - kBubbleRadius) {
            if (bounces == 0)
                firstBounce_ = p;
            else if (bounces == 1)
                secondBounce_ = p;
            ++bounces;
            d.x = -d.x;
        }
        if (guideHitsBoard(p)) break;
    }
    guideEndPoint_ = p;
    guideLandingCell_ = findGuideLandingCell(p);
}

void BoardLayerImpl::drawAimGuide(eng::Vec2 point) {
    const eng::Vec2 d = normalised(point - getShooterPosition());
    predictGuidePath(getShooterPosition(), d);
    if (landingMarker_ && guideLandingCell_.isValid()) {
        landingMarker_->setPosition(cellToPosition(guideLandingCell_.row, guideLandingCell_.column));
        landingMarker_->setVisible(true);
    }
    guideAround_ =
        neighbourCells(guideLandingCell_.row, guideLandingCell_.column, rowSignFlag(guideLandingCell_.row));
    placeGuideDots(0, d);
    // The yellow booster's two side balls get lines of their own along their flights, unless three or
    // more boosters are combined (the combination takes the side balls' place).
    if (boosters_->isArmed(BoosterColour::kYellow) && boosters_->armedCount < 3) {
        placeGuideDots(1, realLeft_);
        placeGuideDots(2, realRight_);
    }
}

void BoardLayerImpl::placeGuideDots(int line, eng::Vec2 direction) {
    auto& dots = guideDots_[line];
    auto& points = guidePoints_[line];
    points.clear();
    if (dots.empty()) return;
    skinGuideLine(line);

    // Height of the top row: its first bubble, or cell (0, 2) of an empty row 0.
    float topRow = cellToPosition(0, 2).y;
    for (int column = 0; column < kColumns; ++column) {
        if (grid_[0][column]) {
            topRow = cellToPosition(0, column).y;
            break;
        }
    }
    const float width = getContentSize().width > 0 ? getContentSize().width : 720.0f;
    eng::Vec2 p = getShooterPosition();
    eng::Vec2 d = direction;
    int pastBounce = -1;
    for (int i = 0; i < kMaxDots && i < static_cast<int>(dots.size()); ++i) {
        p = p + d * kStep;
        bool bounced = false;
        if (p.x < kBubbleRadius || p.x > width - kBubbleRadius) {
            d.x = -d.x;
            bounced = true;
        }
        dots[i]->stopActionByTag(kDotMarchTag);
        dots[i]->setPosition(p);
        dots[i]->setVisible(true);
        guideShownEnd_[static_cast<size_t>(line)] =
            std::max(guideShownEnd_[static_cast<size_t>(line)], static_cast<size_t>(i) + 1);
        points.push_back(p);
        if (pastBounce >= 0) ++pastBounce;
        if (bounced && pastBounce < 0) pastBounce = 0;

        if (p.y >= kDotCeiling || p.y >= ceilingLine()) break;
        if (i >= 1) {
            bool nearNeighbour = false;
            for (const GridCell& n : guideAround_) {
                const Bubble* b = bubbleAt(n.row, n.column);
                if (!b || isGhostOverlay(b)) continue;
                const eng::Vec2 c = cellToPosition(n.row, n.column);
                nearNeighbour = nearNeighbour || std::hypot(p.x - c.x, p.y - c.y) < kNeighbourStop;
            }
            if (nearNeighbour || p.y >= topRow - 15) break;
        }
        if (pastBounce >= kDotsPastBounce && !superSightOn_) break;
    }
    const int placed = static_cast<int>(points.size());
    if (placed > 0) dots[placed - 1]->setVisible(false);
    animateGuideDots(line, placed - 1);
}

void BoardLayerImpl::animateGuideDots(int line, int count) {
    auto& dots = guideDots_[line];
    const auto& points = guidePoints_[line];
    if (count < 2) return;
    // Each dot walks to the place of the one ahead; the first starts the march again from the top.
    for (int i = 1; i < count; ++i) {
        eng::Action* move = eng::MoveTo::create(kDotMarchSeconds, points[i + 1]);
        move->setTag(kDotMarchTag);
        dots[i]->runAction(move);
    }
    eng::Action* lead = eng::Sequence::create(eng::MoveTo::create(kDotMarchSeconds, points[1]),
                                              eng::CallFunc::create([this, line, count] {
                                                  resetGuideDots(line);
                                                  animateGuideDots(line, count);
                                              }));
    lead->setTag(kDotMarchTag);
    dots[0]->runAction(lead);
}

void BoardLayerImpl::resetGuideDots(int line) {
    auto& dots = guideDots_[line];
    const auto& points = guidePoints_[line];
    for (size_t i = 0; i < points.size() && i < dots.size(); ++i) {
        dots[i]->stopActionByTag(kDotMarchTag);
        dots[i]->setPosition(points[i]);
    }
}

void BoardLayerImpl::hideAimGuideDots() {
    for (auto& line : guideDots_) {
        for (eng::Sprite* dot : line) dot->setVisible(false);
    }
    guideShownEnd_.fill(0);
}

void BoardLayerImpl::hideAimGuide() {
    for (auto& line : guideDots_) {
        for (eng::Sprite* dot : line) {
            dot->stopActionByTag(kDotMarchTag);
            dot->setVisible(false);
        }
    }
    guideShownEnd_.fill(0);
    if (landingMarker_) landingMarker_->setVisible(false);
}

int BoardLayerImpl::getGuideDotCount(int line) const {
    const auto& dots = guideDots_[static_cast<size_t>(line)];
    const size_t end = std::min(guideShownEnd_[static_cast<size_t>(line)], dots.size());
    int shown = 0;
    for (size_t i = 0; i < end; ++i) shown += dots[i]->isVisible();
    return shown;
}

// --- firing ---------------------------------------------------------------------------------------

void BoardLayerImpl::launchShot(eng::Vec2 point) {
    // A bubble already in a cell is no shot: flown again it would sit in two cells at once.
    if (!currentBubble_ || isOnGrid(currentBubble_)) return;
    realCenter_ = normalised(point - currentBubble_->getPosition());
    launchLowestRow_ = lowestRow();
    BoosterPart& b = *boosters_;
    if (b.lineToolArmed) {
        launchLineTool();
        return;
    }
    // A booster or wild ball spends no shot: the shooter gets a fresh ball after it.
    if (b.anyArmed()) shotUsedTool_ = true;
    // The wild ball is spent with its shot, except where it stays for the level: there every shot
    // is paid for and the next ball turns wild as it moves up.
    if (b.wildArmed && !b.wildPersists) {
        shotUsedTool_ = true;
        b.wildArmed = false;
        hideWildBallEffect();
    }
    // The yellow booster's side balls fly with the shot while at most two colours combine.
    if (b.isArmed(BoosterColour::kYellow) && b.armedCount < 3) {
        for (Bubble* ball : {leftBall_, rightBall_}) {
            if (!ball) continue;
            ball->setPosition(currentBubble_->getPosition());
            ball->setVisible(true);
        }
        leftBallFlying_ = leftBall_ != nullptr;
        rightBallFlying_ = rightBall_ != nullptr;
    }
    flyingBall_ = currentBubble_;
    currentBubble_->runAction(eng::ScaleTo::create(0.2, 1.0f, 1.4f));
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1), eng::CallFunc::create([this] { startFlight(); }),
        eng::DelayTime::create(0.1), eng::CallFunc::create([this] { setShooterReady(); })));
    shotInProgress_ = true;
    hasPlayed = true;
    lowerDropGuard();
    disableBoardTouch();
}

void BoardLayerImpl::launchLineTool() {
    shotUsedTool_ = true;
    shotInProgress_ = true;
    hasPlayed = true;
    lowerDropGuard();
    disableBoardTouch();
    skinAimGuide(currentBubble_->getType(), false);
    const eng::Vec2 from = getShooterPosition();
    const GridCell target = firedPrediction_;
    const eng::Vec2 to = target.isValid() ? cellToPosition(target.row, target.column) : from;
    eng::ParticleSystem* trail = eng::ParticleSystem::create("by/tlf_arb_serial.plist");
    trail->setPosition(from);
    trail->setScale(1.4f);
    addChild(trail, 150);
    trail->runAction(eng::Sequence::create(
        eng::MoveTo::create(from.distance(to) * 0.0006, to),
        eng::CallFunc::create([this, target] { resolveLineToolShot(target); }), eng::DelayTime::create(0.1),
        eng::CallFunc::create([this] { setShooterReady(); }), eng::Hide::create(),
        eng::RemoveSelf::create()));
}

void BoardLayerImpl::startFlight() {
    shotFlying_ = flyingBall_ != nullptr;
    if (!isScheduled(kFlightKey)) schedule([this](float dt) { updateFlight(dt); }, kFlightStep, kFlightKey);
}

void BoardLayerImpl::stopFlight() { unschedule(kFlightKey); }

void BoardLayerImpl::setShooterReady() { shooterReady_ = true; }

void BoardLayerImpl::playLaunchTrail() {
    // The arrow belongs to the aim, not to the shot: it stays hidden until a finger aims again.
    if (aimArrow_) hideShooterArrow();
}

}  // namespace qb
