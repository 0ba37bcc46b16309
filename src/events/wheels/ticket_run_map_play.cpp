/*
 * Runs the map's timed shows: the completion of a cleared level, the chest, paying and leaving,
 * and closing. Each step starts the next from a delayed callback. completing_ keeps refresh() from
 * redrawing during a completion, and each way out of that show must clear it and enable play
 * again. leaving_ is set once the map is on its way out and makes onButton() ignore further taps.
 */
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/button.h"
#include "events/boards/board_ui.h"
#include "events/wheels/ticket_run_map.h"
#include "home/layer_chest_reward_2.h"
#include "home/layer_chest_reward_3.h"

namespace qb {

namespace {
constexpr float kNodeAfter = 1.0f / 3.0f;
constexpr float kAdvanceAfter = 2.0f / 3.0f;
constexpr float kChestAfter = 0.5f;
constexpr float kCurtainSeconds = 0.8f;
}  // namespace

void TicketRunMap::playLevelComplete() {
    completing_ = true;
    enablePlay(false);
    const int level = rules_.level();
    eng::Node* node = levels_[static_cast<size_t>(level - 1)];
    board_ui::after(node, kNodeAfter, [this, node] {
        node->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.3f), eng::ScaleTo::create(0.2f, 1.0f)));
        playSoundEffect("yk_con_disturb");
        board_ui::after(this, kAdvanceAfter, [this, node] {
            if (look_.runner) sparkle(node->getPosition());
            // The chest, the flag and the next level are written in one step, before any show.
            const TicketRunCompletion done = rules_.complete(draw_);
            // Level 0 means that no cleared level was waiting after all: nothing was credited, and
            // the map is simply released.
            if (done.level == 0) {
                completing_ = false;
                enablePlay(true);
                return;
            }
            // Level 8 stays the level until the start-again popup; it shows as cleared meanwhile.
            drawPath(rules_.level(), done.level == 8);
            // The level may have moved on, so the price is rewritten at once.
            tick();
            // Odd levels have no chest. The cleared level counts from 1 and the array from 0, so
            // done.level is already the index of the next level: after level 3, levels_[3] is
            // level 4.
            if (done.level % 2 == 1) {
                walkTo(levels_[static_cast<size_t>(done.level)]->getPosition(), [this] {
                    completing_ = false;
                    enablePlay(true);
                });
                return;
            }
            // Levels 2, 4, 6 and 8 lead to chests 0, 1, 2 and 3.
            walkTo(chests_[static_cast<size_t>(done.level / 2 - 1)]->getPosition(),
                   [this, done] { board_ui::after(this, kChestAfter, [this, done] { openChest(done); }); });
        });
    });
}

void TicketRunMap::openChest(const TicketRunCompletion& done) {
    eng::Node* chest = chests_[static_cast<size_t>(done.level / 2 - 1)];
    chest->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.4f), eng::ScaleTo::create(0.25f, 1.0f)));
    LayerChestReward* popup = done.level == 8 ? static_cast<LayerChestReward*>(LayerChestReward3::create())
                                              : static_cast<LayerChestReward*>(LayerChestReward2::create());
    eng::Node* parent = getParent() ? getParent() : this;
    if (popup) {
        // Credited already: the popup only shows the chest.
        for (const auto& [item, amount] : done.rewards) popup->addStoredRewardItem(item, amount);
        parent->addChild(popup, kRewardZOrder);
    }
    // The map goes on after a fixed time, whether or not a popup was made. Only the level is
    // copied, as `done` is a reference to the caller's data.
    board_ui::after(this, kChestShowSeconds, [this, level = done.level] {
        if (level == 8) {
            // The stage is drawn as not finished again, so it shows as the current level behind
            // the start-again popup.
            drawPath(rules_.level(), false);
            openOnce([this] { return createRestart(); }, restartName());
            completing_ = false;
            enablePlay(true);
            return;
        }
        walkTo(levels_[static_cast<size_t>(level)]->getPosition(), [this] {
            completing_ = false;
            enablePlay(true);
        });
    });
}

void TicketRunMap::onButton(int tag) {
    if (leaving_) return;
    switch (tag) {
        case 0:
            close();
            return;
        case 1:
            if (!isPlayEnabled()) return;
            // Too few tickets lead to the shop, and nothing is paid.
            if (rules_.tickets() < rules_.cost()) {
                openOnce([this] { return createShop(); }, shopName());
                return;
            }
            play();
            return;
        case 2:
            openOnce([this] { return createHelp(); }, helpName());
            return;
        case 3:
            openOnce([this] { return createShop(); }, shopName());
            return;
        default:
            return;
    }
}

void TicketRunMap::play() {
    // The cost is taken at the tap, before the curtain moves; leaving_ then keeps a second tap
    // from paying again.
    rules_.addTickets(-rules_.cost());
    leaving_ = true;
    enablePlay(false);
    close_->setEnabled(false);
    playSoundEffect("yk_pro_noisy");
    tick();
    board_ui::after(this, kCurtainAfter, [this] {
        playSoundEffect("yk_rob_light");
        // The endless sway is stopped first, or its moves would mix with the slide.
        curtainLeft_->stopAllActions();
        curtainRight_->stopAllActions();
        curtainLeft_->runAction(
            eng::EaseSineIn::create(eng::MoveBy::create(kCurtainSeconds, eng::Vec2(-340, 0))));
        curtainRight_->runAction(
            eng::EaseSineIn::create(eng::MoveBy::create(kCurtainSeconds, eng::Vec2(340, 0))));
        // Counted from the tap, the curtain starts at 2 s and is open at 2.8 s, the event takes
        // over at 3 s and the map goes 1/3 s later.
        board_ui::after(this, kLeaveAfter, [this] {
            if (eng::Node* parent = getParent()) onLevelPaid(parent);
            runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveAfter), eng::RemoveSelf::create()));
        });
    });
}

void TicketRunMap::close() {
    leaving_ = true;
    playSoundEffect("yk_for_short");
    // The notification goes out before the map removes itself, so the map is still in place when
    // it is posted.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveAfter), eng::CallFunc::create([] {
                                        eng::NotificationCenter::getInstance()->postNotification(
                                            "check_show_layer");
                                    }),
                                    eng::RemoveSelf::create()));
}

}  // namespace qb
