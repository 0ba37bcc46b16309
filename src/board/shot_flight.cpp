// The shot in flight: fixed 24-point steps on a timer, wall bounces, the stop at the first bubble or at
// the ceiling, the snap into the nearest free cell and the ripple around the landing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"

namespace qb {

namespace {
constexpr float kStep = 24;
constexpr float kBubbleRadius = 24;
constexpr float kTouchDistance = 48;
// Played every shot or bounce: their file names are composed once.
const SoundEffect& bounceSound() {
    static const SoundEffect sound("yk_ada_egg");
    return sound;
}
const SoundEffect& landingSound(bool loud) {
    static const SoundEffect match("yk_won_constructor"), land("yk_bet_textbook");
    return loud ? match : land;
}
constexpr float kRippleReach = 244;
constexpr int kRippleCells = 4;
constexpr double kLandingMove = 0.2;

// The ripple of one landing, as one action on the board over the moved bubbles: each goes out by its
// offset in 0.25 s with a quartic ease-out, then back in 0.9666667 s with an elastic ease-out of
// period 0.3. Each bubble steps and sums exactly as the sequence of two eased moves on it would
// (moves by others add up, the way back takes the rest of the step that ends the way out); a bubble
// whose timers are paused waits, and one whose actions are all stopped (popped, dropped, removed)
// leaves the ripple where it stands. A landing moves dozens of bubbles: one action and one flat list,
// kept from landing to landing, cost less than an action per bubble.
class RippleWave final : public eng::ActionInterval, public eng::Recycled<RippleWave> {
  public:
    static constexpr double kOut = 0.25;
    static constexpr double kBack = 0.9666667;
    static constexpr float kBackPeriod = 0.3f;  // the elastic's; the quartic has none

    static RippleWave* create() {
        return eng::createWith<RippleWave>([](RippleWave& w) { return w.initWithDuration(kOut + kBack); });
    }
    ~RippleWave() override {
        moved_.clear();
        spareLists().push_back(std::move(moved_));
    }
    RippleWave* clone() const override {
        RippleWave* copy = create();
        for (const Moved& m : moved_) copy->add(m.node.get(), m.offset);
        return copy;
    }

    // A bubble to move by this offset; all are added before the wave runs.
    void add(eng::Node* node, eng::Vec2 offset) {
        Moved& m = moved_.emplace_back();
        m.node = node;
        m.offset = offset;
    }
    bool empty() const { return moved_.empty(); }

    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        live_ = moved_.size();
        for (Moved& m : moved_) {
            m.stops = m.node->getActionStopCount();
            beginPart(m, false);
        }
    }
    bool isDone() const override { return live_ == 0; }
    void step(double dt) override {
        firstTick_ = false;
        elapsed_ += dt;
        for (Moved& m : moved_) {
            if (m.done) continue;
            eng::Node* node = m.node.get();
            if (node->getActionStopCount() != m.stops) {
                finish(m);
                continue;
            }
            if (!node->isRunning() || node->isPaused()) continue;
            stepMoved(m, dt);
            if (m.back && !m.partFresh && m.partElapsed >= kBack - kTimeEpsilon) finish(m);
        }
    }

  private:
    friend class eng::Factory;
    RippleWave() {
        if (!spareLists().empty()) {
            moved_ = std::move(spareLists().back());
            spareLists().pop_back();
        }
    }

    struct Moved {
        eng::RefPtr<eng::Node> node;
        eng::Vec2 offset, start, previous;
        double partElapsed = 0;
        unsigned stops = 0;
        bool back = false;
        bool partFresh = true;
        bool done = false;
    };
    // Emptied lists with their room, for the next landings.
    static std::vector<std::vector<Moved>>& spareLists() {
        // Never destroyed: a wave may end in the teardown after static objects are gone.
        static auto* lists = new std::vector<std::vector<Moved>>();
        return *lists;
    }

    void finish(Moved& m) {
        m.done = true;
        m.node.reset();
        --live_;
    }
    static void beginPart(Moved& m, bool back) {
        m.back = back;
        m.partElapsed = 0;
        m.partFresh = true;
        m.start = m.previous = m.node->getPosition();
    }
    static void stepMoved(Moved& m, double dt) {
        if (!m.back) {
            stepPart(m, dt, kOut, eng::EaseKind::QuartOut, m.offset);
            if (m.partElapsed < kOut - kTimeEpsilon) return;
            const double rest = m.partElapsed - kOut;
            beginPart(m, true);
            dt = rest;
        }
        stepPart(m, dt, kBack, eng::EaseKind::ElasticOut, m.offset * -1.0f);
    }
    // Advances the current part and puts the bubble where its eased move has it by now.
    static void stepPart(Moved& m, double dt, double duration, eng::EaseKind ease, eng::Vec2 delta) {
        m.partFresh = false;
        m.partElapsed += dt;
        const float progress = m.partElapsed >= duration - kTimeEpsilon
                                   ? 1.0f
                                   : static_cast<float>(std::clamp(m.partElapsed / duration, 0.0, 1.0));
        // Whatever else moved the bubble since the last step is kept.
        m.start += m.node->getPosition() - m.previous;
        const eng::Vec2 p = m.start + delta * eng::easeValue(ease, progress, kBackPeriod);
        m.node->setPosition(p);
        m.previous = p;
    }

    std::vector<Moved> moved_;
    std::size_t live_ = 0;
};

float wallWidth() {
    const float w = eng::Director::getInstance()->getWinSize().width;
    return w > 0 ? w : 720.0f;
}
}  // namespace

bool BoardLayerImpl::hitsSideWall(eng::Vec2 point) const {
    return point.x < kBubbleRadius || point.x > wallWidth() - kBubbleRadius;
}

bool BoardLayerImpl::hitsBoard(eng::Vec2 point) const { return touchesBoard(point, kTouchDistance); }

bool BoardLayerImpl::touchesBoard(eng::Vec2 point, float reach) const {
    if (point.y >= ceilingLine()) return true;
    // Only rows near the point can hold a bubble within reach.
    const GridCell under = positionToCell(point);
    const int first = std::max(0, under.row - 2);
    const int last = std::min(rowCount() - 1, under.row + 2);
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (!grid_.taken(row, column) || isGhostOverlay(grid_[row][column])) continue;
            if (circlesOverlap(point, reach, cellToPosition(row, column), 0)) return true;
        }
    }
    return false;
}

void BoardLayerImpl::updateFlight(float /*dt*/) {
    if (shotFlying_ && flyingBall_) {
        if (hitsSideWall(flyingBall_->getPosition())) {
            flyingBall_->setRotation(-flyingBall_->getRotation());
            realCenter_.x = -realCenter_.x;
            bounceSound().play();
        }
        disableBoardTouch();
        flyingBall_->setPosition(flyingBall_->getPosition() + realCenter_ * kStep);
        if (hitsBoard(flyingBall_->getPosition())) {
            if (landingMarker_) landingMarker_->setVisible(false);
            shotFlying_ = false;
            realCenter_ = eng::Vec2(0, 0);
            Bubble* ball = flyingBall_;
            flyingBall_ = nullptr;
            snapToGrid(ball, true, false);
        }
    }
    auto stepSideBall = [this](Bubble*& ball, bool& flying, eng::Vec2& direction, bool left) {
        if (!flying || !ball) return;
        if (hitsSideWall(ball->getPosition())) direction.x = -direction.x;
        ball->setPosition(ball->getPosition() + direction * kStep);
        if (!hitsBoard(ball->getPosition())) return;
        flying = false;
        direction = eng::Vec2(0, 0);
        snapToGrid(ball, false, left);
    };
    stepSideBall(leftBall_, leftBallFlying_, realLeft_, true);
    stepSideBall(rightBall_, rightBallFlying_, realRight_, false);
}

GridCell BoardLayerImpl::findSnapCell(eng::Vec2 point) const {
    const GridCell under = positionToCell(point);
    auto isFree = [this](int row, int column) {
        return !grid_.taken(row, column) || isGhostOverlay(std::as_const(grid_)[row][column]);
    };
    // The window around the cell under the ball; when every cell of it is taken it grows by one
    // cell on each side until a free one turns up, so a landing always has a place.
    for (int grow = 0; grow < kRows; ++grow) {
        const int r0 = std::clamp(under.row, 0, kRows - 1);
        const int c0 = std::clamp(under.column, 0, kColumns - 1);
        const int firstRow = std::max(0, r0 - 1 - grow), lastRow = std::min(kRows - 1, r0 + 2 + grow);
        const int firstCol = std::max(0, c0 - 1 - grow), lastCol = std::min(kColumns - 1, c0 + 2 + grow);
        GridCell best;
        float bestDistance = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            const bool shifted = rowSignFlag(row) == 0;
            for (int column = firstCol; column <= lastCol; ++column) {
                if (shifted && column == kColumns - 1 && row != 0) continue;
                if (!isFree(row, column)) continue;
                const eng::Vec2 c = cellToPosition(row, column);
                const float d = (c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y);
                // Strictly nearer only: on a tie the first in scan order (upper, then left) stays.
                if (!best.isValid() || d < bestDistance) {
                    best = {row, column};
                    bestDistance = d;
                }
            }
        }
        if (best.isValid()) return best;
        if (firstRow == 0 && lastRow == kRows - 1 && firstCol == 0 && lastCol == kColumns - 1) break;
    }
    return {};
}

void BoardLayerImpl::snapToGrid(Bubble* ball, bool isMainShot, bool /*isLeftBall*/) {
    if (!ball) return;
    const GridCell cell = findSnapCell(ball->getPosition());
    if (!cell.isValid()) return;
    const int sign = rowSignFlag(cell.row);
    const eng::Vec2 centre = cellToPosition(cell.row, cell.column);

    if (!isMainShot) {
        ball->setRowCol(eng::Vec2(static_cast<float>(cell.row), static_cast<float>(cell.column)));
        ball->setFlag(sign != 0);
        pushNeighbours(cell.row, cell.column, false, 50, ball);
        // The main shot may be waiting for this ball to resolve.
        ball->runAction(eng::Sequence::create(eng::MoveTo::create(kLandingMove, centre),
                                              eng::CallFunc::create([this] { resolveSideBallLanding(); })));
        return;
    }

    ball->setFlag(sign != 0);
    ghostReplaced_ = false;
    if (Bubble* ghost = grid_[cell.row][cell.column]) {
        // The shot takes a ghost's cell; the ghost may come back if the shot sets nothing off.
        replacedGhostKind_ = ghost->getType();
        ghostReplaced_ = true;
        ghost->setVisible(false);
        ghost->removeFromParentAndCleanup(true);
        grid_[cell.row][cell.column] = nullptr;
    }
    grid_[cell.row][cell.column] = ball;
    ball->setRowCol(eng::Vec2(static_cast<float>(cell.row), static_cast<float>(cell.column)));
    shotCell_ = cell;
    shotSign_ = sign;
    lastLandingMatched_ = cell == firedPrediction_;
    pushNeighbours(cell.row, cell.column, false, 50, ball);

    // The landing's sound says whether it made a group.
    resetGroupCounter();
    markGroup(cell.row, cell.column, sign != 0, ball->getType());
    const int group = getGroupCounter();
    // A booster or tool ball always lands loud, and a ghost it replaced comes back only with its blast.
    const bool booster = traitsOf(ball->getType()).boosterBall;
    landingSound(group >= 3 || booster).play();
    if (ghostReplaced_ && group < 3 && !booster) restoreGhostCover(ball);

    ball->setRotation(0);
    ball->runAction(eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(kLandingMove, centre),
                                                             eng::ScaleTo::create(kLandingMove, 1.0f)),
                                          eng::CallFunc::create([this, ball] { resolveLandedShot(ball); })));
}

void BoardLayerImpl::restoreGhostCover(Bubble* ball) {
    ball->setType(replacedGhostKind_);
    ball->setOverlayType(kOverlayToggleGhost);
    ball->setOpacity(140);
    ball->setSpriteFrame("sin_proje_noisy131_" + std::to_string(replacedGhostKind_) + ".png");
    if (eng::Node* mask = ball->getChildByTag(299)) mask->setPosition(36, 38);
}

void BoardLayerImpl::pushNeighbours(int row, int column, bool /*flag*/, float strength, Bubble* /*bubble*/) {
    if (strength <= 1 || !isInsideGrid(row, column)) return;
    Bubble* landed = grid_[row][column];
    if (!landed || landed->getIsMove()) return;
    landed->setIsMove(true);
    const eng::Vec2 origin = cellToPosition(row, column);
    RippleWave* wave = nullptr;
    for (int r = std::max(0, row - kRippleCells); r <= std::min(kRows - 1, row + kRippleCells); ++r) {
        for (int c = std::max(0, column - kRippleCells); c <= std::min(kColumns - 1, column + kRippleCells);
             ++c) {
            // The landing cell itself has no direction to be pushed in.
            if (r == row && c == column) continue;
            Bubble* bubble = grid_[r][c];
            if (!bubble) continue;
            const eng::Vec2 centre = cellToPosition(r, c);
            const eng::Vec2 v = centre - origin;
            const float d = std::sqrt(v.x * v.x + v.y * v.y);
            if (d <= 0 || d >= kRippleReach) continue;
            if (!wave) wave = RippleWave::create();
            wave->add(bubble, v * (rippleOffset(d) / d));
        }
    }
    if (wave) runAction(wave);
}

float BubbleBoardLayer::rippleOffset(float distance) { return (7 - distance / 120) * (4 - distance / 60); }

}  // namespace qb
