/*
 * Credits the collected wish tickets while the panel is being built, then animates the bar and
 * counter from the old stock to the new one. init() builds the pieces, reads the stock on both
 * sides of the crediting and has progressOf() turn the two numbers into percents and spins.
 * showBar() and showTickets() each draw one state on the pieces that init() stored. The stock is
 * final before the animation starts, so the actions change only what is drawn.
 */
#include "events/wheels/layer_wish_wheel_win_progress.h"

#include <algorithm>
#include <string>

#include "core/localisation.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "events/wheels/wheel_art.h"
#include "events/wheels/win_panel_bar.h"

namespace qb {

namespace {
constexpr float kBarX = 10;
constexpr float kBarY = -14;
constexpr int kRowTitle = 13;
// Twenty steps of 1/21 second last about 0.95 s, so the counter reaches its end just before the
// one-second bar does.
constexpr int kCountSteps = 20;
constexpr float kCountStep = 1.0f / 21.0f;
constexpr std::array<unsigned, 8> kColours = {0xf72585, 0x4cc9f0, 0xffd60a, 0x7209b7,
                                              0xff8500, 0x06d6a0, 0xe63946, 0x4361ee};
}  // namespace

LayerWishWheelWinProgress::Progress LayerWishWheelWinProgress::progressOf(int before, int after) {
    const int price = LayerWishWheel::kSpinPrice;
    Progress p;
    // The remainder is taken first, then multiplied: 7 tickets left over after whole spins give
    // 70, so each ticket moves the bar by 10.
    p.fromPercent = before % price * 10;
    p.toPercent = after % price * 10;
    p.spinsBefore = before / price;
    p.spinsAfter = after / price;
    // Runs round exactly when a spin was gained, whatever the two remainders.
    p.wrap = p.spinsAfter > p.spinsBefore;
    return p;
}

LayerWishWheelWinProgress* LayerWishWheelWinProgress::create() {
    return eng::createAndInit<LayerWishWheelWinProgress>();
}

bool LayerWishWheelWinProgress::init() {
    if (!eng::Layer::init()) return false;
    addChild(board_art::panel(0x5a189a, 460, 96));
    eng::Sprite* wheel = wheel_art::wheel("wish", kColours, 72, false);
    wheel->setPosition(eng::Vec2(-180, 0));
    addChild(wheel);
    eng::Sprite* hub = wheel_art::hub(0xffd60a, 20);
    hub->setPosition(eng::Vec2(-180, 0));
    addChild(hub, 1);
    eng::Label* title = board_ui::text(TextTable::getString(LayerWishWheel::kTexts, kRowTitle), 24,
                                       eng::Color3B(255, 230, 160));
    fitTextToBox(title, eng::Size(260, 30));
    title->setPosition(eng::Vec2(kBarX, 28));
    addChild(title);
    const WinPanelBar pieces = addWinPanelBar(this, kBarX, kBarY, kBarWidth, 28, 0x240046, 0xf72585);
    // These pointers must be set before the first showTickets() or showBar() below, which use them
    // unchecked.
    fill_ = pieces.fill;
    text_ = pieces.text;
    badge_ = pieces.badge;
    badgeText_ = pieces.badgeText;
    eng::Sprite* slider = board_art::star();
    slider->setScale(0.18f);
    slider_ = slider;
    addChild(slider_, 2);

    const int before = LayerWishWheel::getTickets();
    // Credited at once; the bar only shows the way there.
    LayerWishWheel::addTickets(NodeWishWheelTicket::count);
    const int after = LayerWishWheel::getTickets();
    const Progress p = progressOf(before, after);
    // The old stock is drawn first; the badge keeps the old number of spins until `done` runs at
    // the end.
    showTickets(before);
    showBar(static_cast<float>(p.fromPercent));
    auto bar = [this](float from, float to, float seconds) {
        return eng::ActionFloat::create(seconds, from, to, [this](float v) { showBar(v); });
    };
    auto done = eng::CallFunc::create([this, after] { showTickets(after); });
    const int price = LayerWishWheel::kSpinPrice;
    if (p.wrap) {
        // The two legs share one second by length, so the speed stays even. From 80 to 30, u is
        // 50: the first leg takes 20/50 = 0.4 s and the second 30/50 = 0.6 s. The counter climbs
        // to the full price meanwhile, and `done` then sets the new remainder. Several spins
        // gained still run the bar round once.
        const float u = static_cast<float>(100 - p.fromPercent + p.toPercent);
        runAction(eng::Sequence::create(
            eng::DelayTime::create(kStartAfter),
            eng::Spawn::create(
                eng::Sequence::create(bar(static_cast<float>(p.fromPercent), 100, (100 - p.fromPercent) / u),
                                      bar(0, static_cast<float>(p.toPercent), p.toPercent / u)),
                countText(before % price, price)),
            done));
    } else if (p.toPercent != p.fromPercent) {
        runAction(eng::Sequence::create(
            eng::DelayTime::create(kStartAfter),
            eng::Spawn::create(bar(static_cast<float>(p.fromPercent), static_cast<float>(p.toPercent), 1.0f),
                               countText(before % price, after % price)),
            done));
    } else {
        // No ticket was gained, so the final state is drawn at once, without the delay.
        showTickets(after);
    }
    return true;
}

eng::FiniteTimeAction* LayerWishWheelWinProgress::countText(int fromRemainder, int toRemainder) {
    return eng::ActionFloat::create(
        kCountSteps * kCountStep, 0, static_cast<float>(kCountSteps),
        [this, fromRemainder, toRemainder](float step) {
            const int k = static_cast<int>(step);
            // Multiplying before dividing keeps the integer steps even: from 3 to 7, k = 4 still
            // shows 3, k = 5 shows 4, and k = 20 lands exactly on 7.
            const int shown = fromRemainder + (toRemainder - fromRemainder) * k / kCountSteps;
            text_->setString(std::to_string(shown) + "/" + std::to_string(LayerWishWheel::kSpinPrice));
        });
}

bool LayerWishWheelWinProgress::badgeShown() const { return badge_->isVisible(); }

void LayerWishWheelWinProgress::showBar(float percent) {
    shown_ = std::clamp(percent, 0.0f, 100.0f);
    // The floor keeps the scale above zero when the bar is empty.
    fill_->setScaleX(std::max(0.001f, shown_ / 100.0f));
    // The slider follows the fill's right end: x is -101 at 0 percent, 10 at 50 and 121 at 100.
    slider_->setPosition(eng::Vec2(kBarX - kBarWidth / 2 + shown_ / 100.0f * kBarWidth, kBarY + 16));
}

void LayerWishWheelWinProgress::showTickets(int tickets) {
    const int price = LayerWishWheel::kSpinPrice;
    badge_->setVisible(tickets >= price);
    badgeText_->setString(std::to_string(tickets / price));
    text_->setString(std::to_string(tickets % price) + "/" + std::to_string(price));
}

}  // namespace qb
