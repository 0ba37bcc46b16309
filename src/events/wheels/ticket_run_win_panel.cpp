/*
 * Shows a won level's tickets as a bar moving towards the next price. initPanel reads the plan,
 * credits the tickets, reads the plan again and animates between the two readings, so the credit
 * does not depend on the animation finishing. showBar moves the fill and the marker, while
 * showPlan sets the numbers and the badge. The event's three functions must be set, since calling
 * an empty std::function throws.
 */
#include "events/wheels/ticket_run_win_panel.h"

#include <algorithm>

#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/win_panel_bar.h"

namespace qb {

namespace {
constexpr float kBarX = 10;
constexpr float kBarY = -14;
constexpr float kStartAfter = 0.5f;
constexpr float kRiseSeconds = 1.0f;
}  // namespace

float TicketRunWinPanel::percentOf(const MagicPairTicketPlan& plan) {
    // Avoids a division by zero and keeps the division in floating point: 4 left towards a price
    // of 16 gives 25.
    const float next = plan.next == 0 ? 1.0f : plan.next;
    return plan.left / next * 100.0f;
}

bool TicketRunWinPanel::initPanel(const Event& event) {
    if (!eng::Layer::init()) return false;
    addChild(board_art::panel(event.colour, 460, 96));
    eng::Sprite* ticket = board_art::panel(0xf72585, 64, 42);
    ticket->setPosition(eng::Vec2(-180, 0));
    addChild(ticket);
    eng::Sprite* star = board_art::star();
    star->setScale(0.22f);
    star->setPosition(eng::Vec2(32, 21));
    ticket->addChild(star);
    eng::Label* title = board_ui::text(event.titleText, 24, eng::Size(260, 30), eng::Color3B(255, 230, 160));
    title->setPosition(eng::Vec2(kBarX, 28));
    addChild(title);
    const WinPanelBar pieces = addWinPanelBar(this, kBarX, kBarY, kBarWidth, 28, 0x240046, 0xffb703);
    fill_ = pieces.fill;
    text_ = pieces.text;
    badge_ = pieces.badge;
    badgeText_ = pieces.badgeText;
    eng::Sprite* marker = board_art::star();
    marker->setScale(0.18f);
    marker_ = marker;
    addChild(marker_, 2);

    // This reading has to come before addTickets, or both readings would match and the bar would
    // not move.
    const MagicPairTicketPlan before = event.plan();
    const float p0 = percentOf(before);
    showPlan(before, event.hasEnoughTickets());
    showBar(p0);
    // Credited at once; the bar only shows the way there.
    event.addTickets(event.levelTickets);
    const MagicPairTicketPlan after = event.plan();
    const bool enough = event.hasEnoughTickets();
    const float p1 = percentOf(after);
    if (p1 == p0) {
        showPlan(after, enough);
        return true;
    }
    auto bar = [this](float from, float to, float seconds) {
        return eng::ActionFloat::create(seconds, from, to, [this](float v) { showBar(v); });
    };
    // The plan is captured by value because event is a reference that may be gone when the action
    // ends. Until then the old numbers stay up.
    auto done = eng::CallFunc::create([this, after, enough] { showPlan(after, enough); });
    if (p1 > p0) {
        runAction(
            eng::Sequence::create(eng::DelayTime::create(kStartAfter), bar(p0, p1, kRiseSeconds), done));
    } else {
        // Both parts run at 100 percent a second: going from 75 to 30 takes 0.25 seconds to the
        // end and 0.3 seconds from the start.
        runAction(eng::Sequence::create(eng::DelayTime::create(kStartAfter), bar(p0, 100, (100 - p0) / 100),
                                        bar(0, p1, std::max(p1, 0.0f) / 100), done));
    }
    return true;
}

void TicketRunWinPanel::showBar(float percent) {
    shown_ = std::clamp(percent, 0.0f, 100.0f);
    fill_->setScaleX(std::max(0.001f, shown_ / 100.0f));
    // At 0, 50 and 100 percent the marker's x is -101, 10 and 121, the span of a bar 222 wide
    // centred on kBarX.
    marker_->setPosition(eng::Vec2(kBarX - kBarWidth / 2 + shown_ / 100.0f * kBarWidth, kBarY + 16));
}

void TicketRunWinPanel::showPlan(const MagicPairTicketPlan& plan, bool enough) {
    badge_->setVisible(enough);
    badgeText_->setString(std::to_string(static_cast<int>(plan.playable)));
    text_->setString(std::to_string(static_cast<int>(plan.left)) + "/" +
                     std::to_string(static_cast<int>(plan.next == 0 ? 1 : plan.next)));
}

}  // namespace qb
