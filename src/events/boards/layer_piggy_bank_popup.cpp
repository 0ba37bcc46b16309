/*
 * Builds the piggy bank popup and answers its buttons. init reads the savings once and derives the
 * amount, bar, hint and break button from that value, while a one-second schedule keeps only the
 * timer current. The buttons and the back key go through press, which closes the popup, asks the
 * Java side for the purchase or opens the help. closing_ blocks all of them once the popup is
 * leaving, and no coins are paid here.
 */
#include <string>

#include "core/back_key.h"
#include "core/game_clock.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/loading_bar.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_help.h"
#include "events/boards/node_event_timer.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextTitle = 582;
constexpr int kTextLastDay = 583;
constexpr int kTextCanBreak = 584;
constexpr int kTextMissing = 591;
constexpr int kTextMissingEnd = 581;
constexpr int kTextFull = 589;
constexpr int kTextSave = 579;
constexpr int kTextBreak = 573;
}  // namespace

LayerPiggyBank* LayerPiggyBank::create() { return eng::createAndInit<LayerPiggyBank>(); }

std::string LayerPiggyBank::hintText(int coins) {
    // The higher threshold is tested first, since 65,000 coins would also pass the second test.
    // With 38,500 coins the text names 1,500 as missing; with exactly 40,000 the piggy can already
    // be broken.
    if (coins >= fullCoinsCount) return getStringById(kTextFull);
    if (coins >= openCoinsCount) return getStringById(kTextCanBreak);
    return getStringById(kTextMissing) + " " + TextTable::formatThousands(openCoinsCount - coins) + " " +
           getStringById(kTextMissingEnd);
}

bool LayerPiggyBank::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* panel =
        addDashPopupPanel(this, eng::Size(620, 760), getStringById(kTextTitle), kDimOpacityDefault);
    const int coins = count();
    const int left = getTimeLeft();

    auto* piggy = eng::Sprite::createWithSpriteFrame(piggyFrame(false));
    piggy->setPosition(eng::Vec2(310, 470));
    panel->addChild(piggy, 1, "piggy");
    // A slow pulse, 0.8 seconds up to 1.04 and 0.8 back, that repeats as long as the piggy is on
    // screen.
    piggy->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.8, 1.04f), eng::ScaleTo::create(0.8, 1.0f))));
    eng::Label* amount = addDashLabel(panel, TextTable::formatThousands(coins), 44, eng::Vec2(310, 330));
    amount->setTextColor(eng::Color4B(255, 213, 79, 255));
    amount->setName("amount");
    addDashLabel(panel, getStringById(kTextSave), 22, eng::Vec2(310, 610), eng::Size(520, 60));

    auto* back = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("piggy/bar_back.png", eng::Size(460, 36), "bar", "#4a148c"));
    back->setPosition(eng::Vec2(310, 270));
    panel->addChild(back, 1);
    // The bar takes a frame name, so the styled frame is made first and asked for its name. The
    // float factor keeps the percentage from integer division: 40,000 coins give about 61.5, and
    // the capped count never exceeds 100.
    auto* bar = eng::ui::LoadingBar::create(
        dashStyledFrame("piggy/bar_fill.png", eng::Size(452, 28), "bar", "#ec407a")->getName(),
        coins * 100.0f / fullCoinsCount);
    bar->setPosition(eng::Vec2(310, 270));
    panel->addChild(bar, 2, "bar");
    // The 460-wide bar is centred on 310, so it starts at x = 80; the 40,000 mark falls about 283
    // further on, near x = 363.
    addDashLabel(panel, TextTable::formatThousands(openCoinsCount), 18,
                 eng::Vec2(80 + 460.0f * openCoinsCount / fullCoinsCount, 240));
    addDashLabel(panel, TextTable::formatThousands(fullCoinsCount), 18, eng::Vec2(520, 240));

    // With 86,399 seconds left the last-day text replaces the coin hint; at 86,400 it does not
    // yet, and the -1 of a resting piggy never counts.
    const bool lastDay = left >= 1 && left <= kLastDaySeconds;
    eng::Label* hint = addDashLabel(panel, lastDay ? getStringById(kTextLastDay) : hintText(coins), 24,
                                    eng::Vec2(310, 195), eng::Size(520, 60));
    hint->setName("hint");
    if (lastDay) hint->setTextColor(eng::Color4B(255, 138, 128, 255));
    eng::Node* timerPlace = eng::Node::create();
    timerPlace->setPosition(eng::Vec2(340, 655));
    panel->addChild(timerPlace, 5, "timer");
    auto* timer = NodeEventTimer::create();
    timer->attachTo(timerPlace, panel);
    // getTimeLeft gives -1 while the piggy rests, which the timer shows as 0.
    const auto tick = [timer](float) { timer->showTimeLeft(std::max(0, getTimeLeft())); };
    // The first call fills the timer at once; the schedule would leave it unset for a second.
    tick(0);
    schedule(tick, 1.0f, "timer");

    const auto act = [this](int tag) { press(tag); };
    // The buttons made below share this test and the same handler, so one flag stops them
    // together.
    const auto active = [this] { return !closing_; };
    breakButton_ = addDashButton(panel, "piggy/btn_break.png", eng::Size(260, 90), "#43a047",
                                 getStringById(kTextBreak), kTagBreak, eng::Vec2(310, 100), act, active);
    // Below the threshold the button stays grey behind its lock.
    auto* button = dynamic_cast<eng::ui::Button*>(breakButton_);
    // press checks the same two conditions again, so a change to one belongs in both.
    const bool canBreak = coins >= openCoinsCount && !isBought();
    if (button) button->setEnabled(canBreak);
    if (!canBreak) {
        breakButton_->setColor(eng::Color3B(150, 150, 150));
        // Its word shows only once the bank can be broken; until then the lock stands for it.
        for (eng::Node* child : breakButton_->getChildren())
            if (dynamic_cast<eng::Label*>(child)) child->setVisible(false);
        auto* lock = eng::Sprite::createWithSpriteFrame(
            dashStyledFrame("piggy/lock.png", eng::Size(56, 56), "icon", "white", "", "lock"));
        // The lock sits at the middle of the 260 by 90 button.
        lock->setPosition(eng::Vec2(130, 45));
        breakButton_->addChild(lock, 6, "lock");
    }
    addDashButton(panel, "dream_dash/btn_popup_close.png", eng::Size(70, 70), "#e53935", "cross", kTagClose,
                  eng::Vec2(590, 730), act, active);
    addDashButton(panel, "dream_dash/btn_help.png", eng::Size(70, 70), "#1e88e5", "question", kTagHelp,
                  eng::Vec2(30, 730), act, active);
    // The back key closes it as its cross does, but not from under its help.
    BackKey::setHandler(this, [this] {
        // press adds the help to this popup's parent, so that is where an open help page has to be
        // looked for.
        eng::Node* home = getParent();
        if (!home || !home->getChildByName(LayerPiggyBankHelp::kName)) press(kTagClose);
    });
    return true;
}

void LayerPiggyBank::press(int tag) {
    // The popup stays for a third of a second after closing starts; a second close in that time
    // would post the notification twice.
    if (closing_) return;
    switch (tag) {
        case kTagClose:
            closing_ = true;
            playSoundEffect("yk_for_short");
            // The removal has to be the last step, because removing the node ends its running
            // actions and a later notification would not be sent.
            runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::CallFunc::create([] {
                                                eng::NotificationCenter::getInstance()->postNotification(
                                                    SceneHome::kCheckShowLayer);
                                            }),
                                            eng::RemoveSelf::create()));
            break;
        case kTagBreak:
            // The store is read afresh here, since the values init used may be out of date: a
            // break credited while the popup is open stops a second request.
            if (count() < openCoinsCount || isBought()) return;
            playSoundEffect("yk_cli_equivalent");
            // This only sends the request. The popup stays open and its button and amount are not
            // redrawn here.
            sendMessageToJava(kBreakMessage);
            break;
        case kTagHelp:
            if (eng::Node* home = getParent(); home && !home->getChildByName(LayerPiggyBankHelp::kName)) {
                // One level above this popup, the help covers it; the name is what the check above
                // and the back key handler search for.
                home->addChild(LayerPiggyBankHelp::create(), getLocalZOrder() + 1, LayerPiggyBankHelp::kName);
            }
            break;
        default:
            break;
    }
}

}  // namespace qb
