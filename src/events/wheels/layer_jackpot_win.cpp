/*
 * Builds a small jackpot panel and animates its meter. Each update moves the fill on and redraws,
 * and each redraw asks LayerJackpot again for the ticket and ball counts, so the panel keeps no
 * copy of them. Updates end once the fill reaches 1, and the last redraw then shows the full
 * value.
 */
#include "events/wheels/layer_jackpot_win.h"

#include <algorithm>
#include <string>

#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_jackpot.h"

namespace qb {

namespace {
constexpr float kBarWidth = 222;
constexpr int kTextTitle = 319;
}  // namespace

LayerJackpotWin* LayerJackpotWin::create() { return eng::createAndInit<LayerJackpotWin>(); }

bool LayerJackpotWin::init() {
    if (!eng::Layer::init()) return false;
    addChild(board_art::panel(0x3a0ca3, 460, 96));
    eng::Sprite* ball = board_art::disc(0xe5e5e5, 48);
    ball->setPosition(eng::Vec2(-180, 0));
    addChild(ball);
    eng::Label* title = board_ui::text(kTextTitle, 24, eng::Size(260, 30), eng::Color3B(255, 214, 10));
    title->setPosition(eng::Vec2(10, 28));
    addChild(title);
    eng::Sprite* barBack = board_art::panel(0x10002b, 222, 28);
    barBack->setPosition(eng::Vec2(10, -14));
    addChild(barBack);
    bar_ = board_art::panel(0x80ffdb, 222, 28);
    // Anchored at its left edge, so scaling x grows the bar rightwards from x = 10 - 111 = -101.
    bar_->setAnchorPoint(eng::Vec2(0, 0.5f));
    bar_->setPosition(eng::Vec2(10 - kBarWidth / 2, -14));
    addChild(bar_);
    meter_ = board_ui::text("", 24);
    meter_->setPosition(eng::Vec2(10, -14));
    addChild(meter_, 2, "Meter");
    balls_ = board_ui::text("", 26);
    balls_->setPosition(eng::Vec2(180, 0));
    addChild(balls_, 2);
    redraw();
    scheduleUpdate();
    return true;
}

void LayerJackpotWin::update(float dt) {
    if (dt > 0) {
        fill_ = std::min(1.0f, fill_ + dt * 0.5f);
        if (fill_ >= 1.0f) unscheduleUpdate();
    }
    redraw();
}

float LayerJackpotWin::meterValue() const {
    // With 3 tickets held the value runs from 2.0 to 3.0; the text cuts off the fraction, so it
    // reads "2/5" until the fill is complete.
    return static_cast<float>(LayerJackpot::getTickets() - 1) + fill_;
}

float LayerJackpotWin::barPercent() const { return meterValue() / LayerJackpot::kMaxTickets * 100.0f; }

void LayerJackpotWin::redraw() {
    meter_->setString(std::to_string(static_cast<int>(meterValue())) + "/5");
    // The lower bound keeps the scale above zero when the value is zero or negative.
    bar_->setScaleX(std::clamp(barPercent() / 100.0f, 0.001f, 1.0f));
    balls_->setString("x" + std::to_string(LayerJackpot::getBalls()));
}

}  // namespace qb
