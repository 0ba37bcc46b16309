/*
 * Builds the ticket panel hidden, then plays it once on request. init() sets the nodes to the
 * ticket count from before the level, credits startCount through LayerDreamDash and keeps both
 * counts; show() later animates from the first to the second. The tickets are thus credited before
 * anything moves, and show() only displays them. setPercent() drives the bar and its slider,
 * showTickets() the texts and the badge.
 */
#include "events/boards/layer_dream_dash_win.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/loading_bar.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"

namespace qb {

namespace {
constexpr float kFillAfter = 0.783f;
constexpr float kBarX = -40;
constexpr int kTextTitle = 550;
constexpr int kTextDice = 572;
}  // namespace

int LayerDreamDashWin::startCount = 0;

LayerDreamDashWin* LayerDreamDashWin::create() { return eng::createAndInit<LayerDreamDashWin>(); }

// A full batch shows as an empty bar: 15 tickets leave 3 of 12, which is 25 percent, and 12
// tickets give 0. Negative counts are taken as 0.
float LayerDreamDashWin::percentOf(int tickets) {
    return static_cast<float>(std::max(0, tickets) % kTicketsPerBatch) * 100.0f / kTicketsPerBatch;
}

bool LayerDreamDashWin::init() {
    if (!eng::Layer::init()) return false;
    addChild(eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/win_panel.png", eng::Size(560, 96), "panel", "#5e35b1", "#ffd54f")));
    if (auto* die =
            eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_schoolboy/dice_white.skel",
                                                   "hon_beautiful/hon_schoolboy/dice_white.atlas", 0.75f)) {
        die->setAnimation(0, "dice_throw6", false);
        die->setPosition(eng::Vec2(-225, 0));
        addChild(die, 2);
    }
    addDashLabel(this, getStringById(kTextTitle), 20, eng::Vec2(kBarX, 30), eng::Size(kBarWidth, 28));
    addChild(eng::Sprite::createWithSpriteFrame(dashStyledFrame(
                 "dream_dash/win_bar_back.png", eng::Size(kBarWidth + 8, 30), "bar", "#311b92")),
             1);
    // Reaches the bar's back as the last child, so nothing may be added between these two
    // statements.
    getChildren().back()->setPosition(eng::Vec2(kBarX, -8));
    auto* bar = eng::ui::LoadingBar::create(
        dashStyledFrame("dream_dash/win_bar_fill.png", eng::Size(kBarWidth, 22), "bar", "#ab47bc")->getName(),
        0);
    bar->setPosition(eng::Vec2(kBarX, -8));
    addChild(bar, 2);
    bar_ = bar;
    slider_ = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/win_ticket.png", eng::Size(34, 34), "icon", "#ffd54f", "", "star"));
    addChild(slider_, 3);
    ticketText_ = addDashLabel(this, "", 22, eng::Vec2(kBarX, -8));
    badge_ = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/dice_badge.png", eng::Size(64, 64), "token", "#d32f2f"));
    badge_->setPosition(eng::Vec2(200, 0));
    addChild(badge_, 3);
    badgeText_ = addDashLabel(badge_, "", 26, eng::Vec2(32, 32));
    addDashLabel(this, getStringById(kTextDice), 18, eng::Vec2(200, -38), eng::Size(90, 24));

    // Read before addTickets() changes the total, because show() needs the old count as the start
    // of the fill.
    const int before = LayerDreamDash::getTickets();
    showTickets(before);
    setPercent(percentOf(before));
    LayerDreamDash::addTickets(startCount);
    before_ = before;
    after_ = LayerDreamDash::getTickets();
    // The won screen shows it when its turn comes.
    setVisible(false);
    return true;
}

void LayerDreamDashWin::show() {
    if (shown_) return;
    shown_ = true;
    setVisible(true);
    setScale(0.6f);
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.35, 1.06f), eng::ScaleTo::create(0.23, 1.0f)));
    const int before = before_, after = after_;
    const float from = percentOf(before), to = percentOf(after);
    // Equal percents alone do not mean that nothing changed: 3 and 15 tickets both give 25, yet
    // the bar still has to run round once.
    if (to == from && after - before < kTicketsPerBatch) return;
    auto fill = [this](float a, float b, float seconds) -> eng::FiniteTimeAction* {
        return eng::ActionFloat::create(seconds, a, b, [this](float p) { setPercent(p); });
    };
    // Runs beside the opening, which takes 0.58 s, so the bar starts about 0.2 s after the panel
    // has settled.
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(kFillAfter)};
    if (to > from) {
        steps.push_back(fill(from, to, 1.0f));
    } else {
        // Twelve were passed: the bar runs to the end, empties and fills to the rest.
        const float whole = 100 - from + to;
        // Sharing one second by distance keeps the speed even: from 11 to 14 tickets the bar has
        // 8.3 and then 16.7 percent to go, taking about 0.33 s and 0.67 s.
        steps.push_back(fill(from, 100, (100 - from) / whole));
        steps.push_back(fill(0, to, to / whole));
    }
    steps.push_back(eng::CallFunc::create([this, after] { showTickets(after); }));
    runAction(eng::Sequence::createWithVector(steps));
}

void LayerDreamDashWin::setPercent(float percent) {
    percent_ = percent;
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(bar_)) bar->setPercent(percent);
    // The left end is kBarX less half the width, so the slider stands at x -151 for 0 percent and
    // 71 for 100.
    if (slider_) slider_->setPosition(eng::Vec2(kBarX - kBarWidth / 2 + percent / 100 * kBarWidth, -8));
}

// Dividing before multiplying means a part batch promises no dice: 26 tickets show as 2/12 and add
// 6 to the dice held.
void LayerDreamDashWin::showTickets(int tickets) {
    const int t = std::max(0, tickets);
    // The dice the tickets will give once the board converts them.
    const int dice = LayerDreamDash::getDice() + t / kTicketsPerBatch * kDicePerBatch;
    ticketText_->setString(std::to_string(t % kTicketsPerBatch) + "/12");
    badgeText_->setString(std::to_string(dice));
    badge_->setVisible(dice > 0);
}

}  // namespace qb
