#include "events/wheels/layer_jackpot_win.h"

#include <algorithm>
#include <cstdio>

#include "events/wheels/layer_jackpot.h"
#include "events/win_panel_text.h"

namespace qb {

LayerJackpotWin* LayerJackpotWin::create() { return eng::createAndInit<LayerJackpotWin>(); }

bool LayerJackpotWin::init() {
    if (!eng::Layer::init()) return false;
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
    return static_cast<float>(LayerJackpot::getTickets() - 1) + fill_;
}

float LayerJackpotWin::barPercent() const { return meterValue() / LayerJackpot::kMaxTickets * 100.0f; }

void LayerJackpotWin::redraw() {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f/5  balls %d", meterValue(), LayerJackpot::getBalls());
    setWinPanelText(this, text);
}

}  // namespace qb
