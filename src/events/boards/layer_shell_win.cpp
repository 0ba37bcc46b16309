/*
 * Shows the step from the previous ticket count to the current one with a bar, a marker on its end
 * and an x/10 counter. The count is read once in init; after that, update advances progress_ and
 * redraw derives the moving parts from these two values. The updates stop once the fill is
 * complete.
 */
#include "events/boards/layer_shell_win.h"

#include <algorithm>
#include <string>

#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_shell_tower.h"

namespace qb {

namespace {
// Has to equal the 222 given to both bar panels in init, or the marker leaves the end of the fill.
constexpr float kBarWidth = 222;
constexpr int kTextTitle = 254;
}  // namespace

LayerShellWin* LayerShellWin::create() { return eng::createAndInit<LayerShellWin>(); }

// Expects tickets to include the latest win. The cast drops fractions: 4 tickets read as 3 until
// progress is exactly 1.
int LayerShellWin::counterAt(int tickets, float progress) {
    return tickets - 1 + static_cast<int>(std::clamp(progress, 0.0f, 1.0f));
}

// With 4 tickets, a maximum of 10 and progress 0.5: (0.5 + 3) / 10 * 100 = 35.
float LayerShellWin::percentAt(int tickets, float progress) {
    return (std::clamp(progress, 0.0f, 1.0f) + tickets - 1) / LayerShellTower::kMaxTickets * 100.0f;
}

bool LayerShellWin::init() {
    if (!eng::Layer::init()) return false;
    tickets_ = LayerShellTower::getTickets();
    eng::Sprite* back = board_art::panel(0x1d3557, 460, 96);
    addChild(back);
    eng::Sprite* shell = board_art::shell(false);
    shell->setScale(0.5f);
    shell->setPosition(eng::Vec2(-180, 0));
    addChild(shell);
    eng::Label* title = board_ui::text(kTextTitle, 24, eng::Size(260, 30), eng::Color3B(190, 230, 255));
    title->setPosition(eng::Vec2(10, 28));
    addChild(title);
    eng::Sprite* barBack = board_art::panel(0x0b2545, 222, 28);
    barBack->setPosition(eng::Vec2(10, -14));
    addChild(barBack);
    fill_ = board_art::panel(0x8ecae6, 222, 28);
    // Anchored on its left edge so that the scaling in redraw extends it to the right only.
    fill_->setAnchorPoint(eng::Vec2(0, 0.5f));
    fill_->setPosition(eng::Vec2(10 - kBarWidth / 2, -14));
    addChild(fill_);
    marker_ = board_art::shell(false);
    marker_->setScale(0.2f);
    addChild(marker_, 2);
    counter_ = board_ui::text("", 24);
    counter_->setPosition(eng::Vec2(10, -14));
    addChild(counter_, 3);
    badge_ = board_art::panel(0xe63946, 56, 40);
    badge_->setPosition(eng::Vec2(180, 0));
    eng::Label* free = board_ui::text("10", 24);
    free->setPosition(eng::Vec2(28, 20));
    badge_->addChild(free);
    addChild(badge_);
    redraw();
    scheduleUpdate();
    return true;
}

void LayerShellWin::update(float dt) {
    // The cap lands progress on exactly 1, which counterAt needs to show the full count in the
    // last redraw.
    progress_ = std::min(1.0f, progress_ + dt * kFillRate);
    redraw();
    if (progress_ >= 1.0f) unscheduleUpdate();
}

void LayerShellWin::redraw() {
    const float percent = percentAt(tickets_, progress_);
    counter_->setString(std::to_string(counterAt(tickets_, progress_)) + "/10");
    fill_->setScaleX(std::max(0.001f, percent / 100.0f));
    marker_->setPosition(eng::Vec2(10 - kBarWidth / 2 + percent / 100.0f * kBarWidth, 10));
    badge_->setVisible(tickets_ >= LayerShellTower::kMaxTickets);
}

}  // namespace qb
