/*
 * Shows the monthly pass and lets the player claim each reached reward by its own button. init()
 * builds the header from the month's progress and one row per step, and refresh() then loads the
 * claimed flags and sets ticks, buttons and glows by them. A tap reaches onButton() as a tag that
 * encodes column and step; claim() credits the reward and saves its flag, after which refresh()
 * redraws the rows. The header and the scroll position are set in init() alone, so claiming
 * doesn't move the list.
 */
#include "events/passes/layer_monthly_pass.h"

#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/scroll_view.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/layer_multi_items.h"
#include "events/passes/pass_ui.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "level/layer_guide.h"

namespace qb {

namespace {

constexpr int kTextDaysLeft = 125, kTextAllReached = 141, kTextClaim = 144, kTextWinPrefix = 145,
              kTextWinSuffix = 146, kTextMonth = 147, kTextRules = 148;
constexpr int kFirstPopupZ = 3, kSecondPopupZ = 0;
constexpr float kViewWidth = 620, kViewHeight = 640, kViewX = 50, kViewY = 170;
constexpr float kFirstSlotX = 300, kSecondSlotX = 490;
const eng::Size kSlotSize(164, 118);
constexpr float kGuideDelay = 1.0f / 3.0f;
constexpr const char* kYellowGlow = "hon_beautiful/hon_guess/edging_light_yellow/edging_light_yellow.skel";
constexpr unsigned kFirstColumn = 0x4d8fd6, kSecondColumn = 0xe0a526;

// Makes a label fitted to its box. The text is set before the fit, since the fit depends on the
// string, and z 1 puts the label above siblings added at 0, such as the bar it is written on.
eng::Label* line(eng::Node* parent, const std::string& s, float size, eng::Vec2 at, eng::Size box,
                 eng::Color3B colour = eng::Color3B::WHITE) {
    eng::Label* label = board_ui::text("", size, colour);
    setLocalizedText(label, s);
    fitTextToBox(label, box);
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

LayerMonthlyPass* LayerMonthlyPass::create() { return eng::createAndInit<LayerMonthlyPass>(); }

bool LayerMonthlyPass::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root =
        pass_ui::openScreen(this, "yk_wor_must", 0x6a4c93, eng::Size(680, 1150), eng::Vec2(360, 640));
    eng::Sprite* inner = board_art::panel(0xf3e9ff, 640, 680);
    inner->setPosition(eng::Vec2(360, kViewY + kViewHeight / 2));
    root->addChild(inner);
    buildHeader(root);
    eng::ui::Button* close = board_ui::button("X", eng::Size(76, 76), [this] { onButton(kTagClose); });
    close->setPosition(eng::Vec2(655, 1180));
    root->addChild(close, 2);

    scroll_ =
        pass_ui::stepList(eng::Size(kViewWidth, kViewHeight), eng::Size(kViewWidth, kRowHeight * kSteps));
    scroll_->setPosition(eng::Vec2(kViewX, kViewY));
    root->addChild(scroll_, 1);
    buildRows();
    const int r = getStepsReached();
    if (r >= 5) scroll_->setInnerContainerPosition(eng::Vec2(0, scrollOffset(r)));

    // Guide and home scene are looked up when the delay ends, not when the pass opens, and both
    // are checked because either may be absent by then.
    board_ui::after(this, kGuideDelay, [this] {
        if (SceneHome::instance && SceneHome::instance->getGuide())
            SceneHome::instance->getGuide()->tryShowMonthlyPassProgress(header_);
    });
    // Needs the rows and claim buttons from buildRows(), which it uses without null checks.
    refresh();
    return true;
}

void LayerMonthlyPass::buildHeader(eng::Node* root) {
    // With 47 levels won, r is 4 and c is 7: the header asks for 3 more levels, the bar stands at
    // 70 percent under "7/10", and the badges read 4 and 5.
    const int f = getFinishedLevels(), r = getStepsReached(), c = f % kLevelsPerStep;
    line(root, std::to_string(getMonth()) + " " + getStringById(kTextMonth), 40, eng::Vec2(340, 1170),
         eng::Size(520, 60), eng::Color3B(255, 230, 120));
    // Today isn't counted: the 12th of a 30-day month shows 18, and the last day shows 0.
    line(root, std::to_string(getDaysInMonth() - getDayOfMonth()) + " " + getStringById(kTextDaysLeft), 26,
         eng::Vec2(360, 1115), eng::Size(520, 40));

    // The running month: how many levels to the next step, on a bar between the two step numbers.
    header_ = eng::Node::create();
    // Children are placed from this node's lower left corner, so x 300 is the middle of its 600
    // width.
    header_->setContentSize(eng::Size(600, 170));
    header_->setPosition(eng::Vec2(60, 905));
    // Once all 30 steps are reached there is no next step to count towards; the header gives way
    // to the all-reached label, which is shown on the opposite condition.
    header_->setVisible(r < kSteps);
    root->addChild(header_, 1);
    line(header_,
         getStringById(kTextWinPrefix) + " " + std::to_string(kLevelsPerStep - c) + " " +
             getStringById(kTextWinSuffix),
         28, eng::Vec2(300, 140), eng::Size(580, 44));
    eng::Node* bar = pass_ui::progressBar(400, 40);
    bar->setPosition(eng::Vec2(300, 85));
    header_->addChild(bar);
    pass_ui::setBarPercent(bar, static_cast<float>(c * 10));
    line(header_, std::to_string(c) + "/10", 26, eng::Vec2(300, 85), eng::Size(120, 36));
    const int ends[2] = {r, r + 1};
    for (int e = 0; e < 2; ++e) {
        eng::Sprite* badge = board_art::disc(e == 0 ? 0x8ac926 : 0xb8b8b8, 64);
        badge->setPosition(eng::Vec2(e == 0 ? 60.0f : 540.0f, 85));
        header_->addChild(badge, 1);
        eng::Label* number = board_ui::text(std::to_string(ends[e]), 28);
        number->setName("Text");
        number->setPosition(eng::Vec2(32, 32));
        badge->addChild(number);
    }
    eng::Label* all = line(root, getStringById(kTextAllReached), 34, eng::Vec2(360, 1010), eng::Size(560, 90),
                           eng::Color3B(255, 230, 120));
    all->setVisible(r >= kSteps);

    eng::Label* rules = board_ui::text(std::string(), 22, eng::Color3B(255, 245, 230));
    setLocalizedText(rules, kTextRules, 2);
    fitTextToBox(rules, eng::Size(600, 70));
    rules->setPosition(eng::Vec2(360, 880));
    root->addChild(rules, 1);
}

void LayerMonthlyPass::buildRows() {
    for (int i = 0; i < kSteps; ++i) {
        Row& r = rows_[i];
        r.row = eng::Node::create();
        r.row->setCascadeColorEnabled(true);
        // The first step is on top: row 0 starts at 129 * 29 = 3741 and row 29 at 0, so the rows
        // fill the content height exactly.
        r.row->setPosition(eng::Vec2(0, kRowHeight * static_cast<float>(kSteps - 1 - i)));
        scroll_->addChild(r.row);

        eng::Sprite* number = board_art::disc(0x9d4edd, 84);
        number->setCascadeColorEnabled(true);
        number->setPosition(eng::Vec2(95, kRowHeight / 2));
        r.row->addChild(number, 1);
        eng::Label* label = board_ui::text(std::to_string(i + 1), 34);
        label->setPosition(eng::Vec2(42, 42));
        number->addChild(label);
        r.reached = pass_ui::tick(0.8f);
        r.reached->setPosition(eng::Vec2(76, 76));
        number->addChild(r.reached, 2);

        const Reward rewards[2] = {normalRewards[i], secondRewards[i]};
        const unsigned colours[2] = {kFirstColumn, kSecondColumn};
        const float xs[2] = {kFirstSlotX, kSecondSlotX};
        for (int t = 0; t < 2; ++t) {
            eng::Node* slot = pass_ui::rewardSlot(colours[t], kSlotSize, rewards[t].item, rewards[t].amount,
                                                  0.55f, 1.5f, true);
            // Takes the slot's first child to be the icon, so this depends on the order in which
            // rewardSlot() adds its children. The icon is centred in the width and sits 5 above
            // the slot's middle, leaving more room below it.
            if (eng::Node* icon = slot->getChildren().empty() ? nullptr : slot->getChildren().front())
                icon->setPosition(eng::Vec2(82, 64));
            addSlot(r, t, slot, eng::Vec2(xs[t], kRowHeight / 2),
                    eng::Vec2(kSlotSize.width - 16, kSlotSize.height - 18), 1);
            // The tag carries both column and step: the first column uses 50 to 79, the second 10
            // to 39, and 0 is the close button. The ranges stay apart as long as there are no more
            // than 40 steps.
            const int tag = (t == 0 ? kTagFirstColumn : kTagSecondColumn) + i;
            // Low in the slot, below the amount.
            eng::ui::Button* claim =
                board_ui::button(kTextClaim, eng::Size(124, 40), [this, tag] { onButton(tag); });
            // Lets a touch that begins on the button also reach the scroll view, so the list can
            // be dragged from there.
            claim->setSwallowTouches(false);
            claim->setPosition(eng::Vec2(kSlotSize.width / 2, 8));
            slot->addChild(claim, 1);
            claims_[i][t] = claim;
        }
    }
}

void LayerMonthlyPass::refresh() {
    // The flags are static and shared with the model, so they are loaded from the store before the
    // rows are drawn from them.
    loadCollected();
    const int r = getStepsReached();
    for (int i = 0; i < kSteps; ++i) {
        Row& row = rows_[i];
        const bool reached = i < r;
        row.ticks[0]->setVisible(collected[i]);
        showReached(row, reached);
        // A claim button shows just while its step is reached and unclaimed. Each column is judged
        // by its own flag, so one reward of a step can be taken while the other stays open.
        claims_[i][0]->setVisible(reached && !collected[i]);
        claims_[i][1]->setVisible(reached && !secondCollected[i]);
        // Only the second column glows; in the first, the claim button alone marks an open reward.
        pass_ui::setGlow(row.slots[1], reached && !secondCollected[i], kYellowGlow,
                         eng::Vec2(kSlotSize.width / 2, kSlotSize.height / 2), 1.15f);
        row.ticks[1]->setVisible(reached && secondCollected[i]);
    }
}

void LayerMonthlyPass::onButton(int tag) {
    if (closing_) return;
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    if (tag == kTagClose) {
        closePass(kIconChanged);
        return;
    }
    // Any tag outside both column ranges is dropped below. Tag 54 is the first column's step index
    // 4, and tag 14 the second column's same step.
    const bool first = tag >= kTagFirstColumn && tag < kTagFirstColumn + kSteps;
    const bool second = tag >= kTagSecondColumn && tag < kTagSecondColumn + kSteps;
    eng::Node* parent = getParent();
    if ((!first && !second) || !parent) return;
    const int column = first ? 0 : 1;
    const int i = tag - (first ? kTagFirstColumn : kTagSecondColumn);
    LayerMultiItems* popup = LayerMultiItems::create();
    // In front of the pass, wherever its opener put it (the same z is later, so in front too).
    parent->addChild(popup, getLocalZOrder() + (first ? kFirstPopupZ : kSecondPopupZ));
    // claim() puts the reward into the popup, so the popup has to be there first. If the step is
    // not reached or already claimed, the still unshown popup is removed and nothing else changes.
    if (!claim(column, i, popup)) {
        popup->removeFromParent();
        return;
    }
    // Sent after the flag is saved, so that listeners counting the open rewards no longer include
    // this one. The refresh() at the end hides the button just used.
    center->postNotification(kIconChanged);
    popup->show();
    refresh();
}

}  // namespace qb
