/*
 * Credits the level's stars as tickets and then animates the change. init takes the stored total
 * before and after the credit; update turns elapsed time into t from 0 to 1, and redraw derives
 * the counter, bar, marker and badge from before_, after_ and t alone. The store is final before
 * the first frame, so leaving the screen early loses no tickets.
 */
#include "events/boards/layer_monopoly_win.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_monopoly.h"

namespace qb {

namespace {
constexpr float kBarWidth = 222;
constexpr int kTextTitle = 303;
}  // namespace

LayerMonopolyWin* LayerMonopolyWin::create(int stars) { return eng::createAndInit<LayerMonopolyWin>(stars); }

// Going from 10 to 15 tickets, t = 0.5 gives 12.5 and so shows 12, t = 0.9 gives 14.5 and shows 2,
// and t = 1 ends on 15 % 12 = 3. A run that ends exactly on a dozen shows 12 only before t reaches
// 1, then 0.
int LayerMonopolyWin::counterAt(int before, int after, float t) {
    const float shown = before % kTicketsPerDie + (after - before) * std::clamp(t, 0.0f, 1.0f);
    const int whole = static_cast<int>(shown);
    // The dozen just filled shows 12/12 before the bar starts again.
    if (whole > 0 && whole % kTicketsPerDie == 0 && t < 1.0f) return kTicketsPerDie;
    return t >= 1.0f ? after % kTicketsPerDie : whole % kTicketsPerDie;
}

// This wraps as soon as the dozen is passed: 10 to 15 at t = 0.5 gives 0.5 of 12, about 4 percent,
// while counterAt still says 12. redraw settles the difference for the bar.
float LayerMonopolyWin::percentAt(int before, int after, float t) {
    const float shown = before % kTicketsPerDie + (after - before) * std::clamp(t, 0.0f, 1.0f);
    return std::fmod(shown, static_cast<float>(kTicketsPerDie)) / kTicketsPerDie * 100.0f;
}

bool LayerMonopolyWin::init(int stars) {
    if (!eng::Layer::init()) return false;
    before_ = LayerMonopoly::getTickets();
    // A negative star count adds nothing, so a win cannot take tickets away. The new total is read
    // back from the store, so the bar follows what was really kept.
    LayerMonopoly::addTickets(std::max(0, stars));
    after_ = LayerMonopoly::getTickets();

    eng::Sprite* back = board_art::panel(0x7f4f24, 460, 96);
    addChild(back);
    eng::Sprite* square = board_art::tile(0xffc857);
    square->setScale(0.8f);
    square->setPosition(eng::Vec2(-180, 0));
    addChild(square);
    eng::Sprite* token = board_art::pawn();
    token->setScale(0.75f);
    token->setPosition(eng::Vec2(-180, 4));
    addChild(token);
    eng::Label* title = board_ui::text(kTextTitle, 24, eng::Size(260, 30), eng::Color3B(255, 230, 150));
    title->setPosition(eng::Vec2(10, 28));
    addChild(title);
    eng::Sprite* barBack = board_art::panel(0x432818, 222, 28);
    barBack->setPosition(eng::Vec2(10, -14));
    addChild(barBack);
    fill_ = board_art::panel(0x80ed99, 222, 28);
    // Anchored at its left edge, the fill grows to the right when redraw scales it.
    fill_->setAnchorPoint(eng::Vec2(0, 0.5f));
    fill_->setPosition(eng::Vec2(10 - kBarWidth / 2, -14));
    addChild(fill_);
    marker_ = board_art::die(6);
    marker_->setScale(0.4f);
    addChild(marker_, 2);
    counter_ = board_ui::text("", 24);
    counter_->setPosition(eng::Vec2(10, -14));
    addChild(counter_, 3);
    badge_ = board_art::die(3);
    badge_->setScale(0.9f);
    badge_->setPosition(eng::Vec2(175, 0));
    addChild(badge_);
    badgeText_ = board_ui::text("", 26);
    badgeText_->setPosition(eng::Vec2(200, -26));
    addChild(badgeText_, 2);
    // The old count is drawn at once and stands through the start delay; with no tickets gained it
    // simply stays and no updates are scheduled.
    redraw(0);
    if (after_ != before_) scheduleUpdate();
    return true;
}

void LayerMonopolyWin::update(float dt) {
    elapsed_ += dt;
    // During the delay the quotient is negative and clamps to 0; the fill ends about 1.78 seconds
    // after the updates begin.
    const float t = std::clamp((elapsed_ - kStartDelay) / kFillSeconds, 0.0f, 1.0f);
    redraw(t);
    if (t >= 1.0f) unscheduleUpdate();
}

void LayerMonopolyWin::redraw(float t) {
    const float percent = percentAt(before_, after_, t);
    const int counter = counterAt(before_, after_, t);
    counter_->setString(std::to_string(counter) + "/12");
    // A counter of 12 forces a full bar although percent has already wrapped, and the floor of
    // 0.001 keeps the scale from reaching zero.
    fill_->setScaleX(std::max(0.001f, (counter == kTicketsPerDie ? 100.0f : percent) / 100.0f));
    marker_->setPosition(eng::Vec2(10 - kBarWidth / 2 + percent / 100.0f * kBarWidth, 10));
    // Whole dozens turn into dice only when the fill ends: with 10 to 15 tickets the division
    // gives 0 batches until then and 1 after.
    const int tickets = t >= 1.0f ? after_ : before_;
    const int dice = LayerMonopoly::getDice() + tickets / kTicketsPerDie * LayerMonopoly::kDicePerBatch;
    badge_->setVisible(dice > 0);
    badgeText_->setVisible(dice > 0);
    badgeText_->setString("x" + std::to_string(dice));
}

}  // namespace qb
