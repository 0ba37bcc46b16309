/*
 * Credits the level's tickets while the panel is being built, then plays a bar, a counter and a
 * sliding locomotive from the old total to the new one. The total splits into whole spins, shown
 * on the badge, and a remainder, shown by the bar and text. The stored total is final before the
 * animation starts, so cutting the animation short loses no tickets. Creating the panel twice
 * would credit the same count twice.
 */
#include "events/wheels/layer_treasure_express_win_progress.h"

#include <algorithm>

#include "core/localisation.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/treasure_express_art.h"
#include "events/wheels/treasure_express_rules.h"
#include "events/wheels/win_panel_bar.h"

namespace qb {

namespace {
constexpr int kTextTitle = 0;
constexpr float kBarX = 10, kBarY = -14;
constexpr float kCountStep = 1.0f / 21.0f;
constexpr int kSpin = treasure_express::kSpinCost;
}  // namespace

LayerTreasureExpressWinProgress::Path LayerTreasureExpressWinProgress::pathFor(int before, int after) {
    // Examples with a price of 10: 7 to 12 wraps, 3 to 8 rises, 4 to 4 stands still. A gain of
    // several spins, such as 7 to 35, is still a single wrap.
    if (after / kSpin > before / kSpin) return Path::Wrap;
    return after % kSpin > before % kSpin ? Path::Rise : Path::Still;
}

LayerTreasureExpressWinProgress* LayerTreasureExpressWinProgress::create() {
    return eng::createAndInit<LayerTreasureExpressWinProgress>();
}

bool LayerTreasureExpressWinProgress::init() {
    if (!eng::Layer::init()) return false;
    addChild(board_art::panel(0x1d3557, 460, 96));
    eng::Node* ticket = treasure_express_art::ticket();
    ticket->setPosition(eng::Vec2(-180, 0));
    addChild(ticket);
    eng::Label* title = board_ui::text("", 24, eng::Color3B(255, 214, 10));
    setLocalizedText(title, TextTable::getString(LayerSaleTreasureExpress::kTexts, kTextTitle));
    fitTextToBox(title, eng::Size(260, 30));
    title->setPosition(eng::Vec2(kBarX, 28));
    addChild(title);
    const WinPanelBar pieces = addWinPanelBar(this, kBarX, kBarY, kBarWidth, 26, 0x0b132b, 0xfb8500);
    fill_ = pieces.fill;
    text_ = pieces.text;
    badge_ = pieces.badge;
    badgeText_ = pieces.badgeText;
    slider_ = treasure_express_art::locomotive();
    slider_->setScale(0.24f);
    addChild(slider_, 2);

    const int before = LayerSaleTreasureExpress::getTickets();
    // The old state has to be on screen before the credit, since the delayed animation starts from
    // it. The bar pieces and the locomotive must exist by now.
    showTickets(before);
    // Credited at once; the bar only shows the way there.
    LayerSaleTreasureExpress::addTickets(NodeTreasureExpressTicket::count);
    // The total is read back, so the animation ends on what the store holds.
    const int after = LayerSaleTreasureExpress::getTickets();
    path_ = pathFor(before, after);
    // With a price of 10, each ticket in the remainder is worth 10 percent of the bar.
    const float m = static_cast<float>(before % kSpin) * 10, u = static_cast<float>(after % kSpin) * 10;
    auto bar = [this](float from, float to, float seconds) {
        return eng::ActionFloat::create(seconds, from, to, [this](float v) { showBar(v); });
    };
    // The count runs from the old remainder to the new one, or to a full 10 when a spin was gained.
    const int countFrom = before % kSpin, countTo = path_ == Path::Wrap ? kSpin : after % kSpin;
    auto count = eng::ActionFloat::create(
        kCountStep * kCountSteps, 0, kCountSteps, [this, countFrom, countTo](float k) {
            // The step is a whole number and is multiplied before it is divided. From 7 to 10,
            // step 10 gives 7 + 3 * 10 / 20 = 8; dividing first would leave 7 until the last step.
            const int step = static_cast<int>(k);
            showCount(countFrom + (countTo - countFrom) * step / kCountSteps);
        });
    // The badge changes here, after the run. A wrap's counter, which stopped at the full price,
    // also drops to the real remainder.
    auto done = eng::CallFunc::create([this, after] { showTickets(after); });
    switch (path_) {
        case Path::Still:
            showTickets(after);
            break;
        case Path::Rise:
            runAction(eng::Sequence::create(eng::DelayTime::create(kStartAfter),
                                            eng::Spawn::create(bar(m, u, 1.0f), count), done));
            break;
        case Path::Wrap: {
            // The distance to the full bar plus the new remainder, so both parts together take one
            // second at an even speed. From 7 to 12, m is 70, u is 20 and w is 50: 0.6 seconds to
            // the end, then 0.4 from zero to 20. As m stays below 100, w is above zero.
            const float w = 100 - m + u;
            runAction(eng::Sequence::create(
                eng::DelayTime::create(kStartAfter),
                eng::Spawn::create(eng::Sequence::create(bar(m, 100, (100 - m) / w), bar(0, u, u / w)),
                                   count),
                done));
            break;
        }
    }
    return true;
}

void LayerTreasureExpressWinProgress::showBar(float percent) {
    shown_ = std::clamp(percent, 0.0f, 100.0f);
    // The fill keeps a sliver of width so its scale does not become zero; barPercent still reports
    // the exact value.
    fill_->setScaleX(std::max(0.001f, shown_ / 100.0f));
    slider_->setPosition(eng::Vec2(kBarX - kBarWidth / 2 + shown_ / 100.0f * kBarWidth, kBarY + 20));
}

void LayerTreasureExpressWinProgress::showTickets(int tickets) {
    // 23 tickets show a badge of 2, the text 3/10 and the bar at 30 percent.
    badge_->setVisible(tickets >= kSpin);
    badgeText_->setString(std::to_string(tickets / kSpin));
    showCount(tickets % kSpin);
    showBar(static_cast<float>(tickets % kSpin) * 10);
}

void LayerTreasureExpressWinProgress::showCount(int remainder) {
    text_->setString(std::to_string(remainder) + "/" + std::to_string(kSpin));
}

std::string LayerTreasureExpressWinProgress::progressText() const { return text_->getString(); }

bool LayerTreasureExpressWinProgress::badgeShown() const { return badge_->isVisible(); }

std::string LayerTreasureExpressWinProgress::badgeText() const { return badgeText_->getString(); }

}  // namespace qb
