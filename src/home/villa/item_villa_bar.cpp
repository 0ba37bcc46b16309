/*
 * Shows how many pieces of a room are bought against the goal of its next gift, and handles that
 * gift in two stages. claimGift credits it and raises the stored count at once, keeping a copy in
 * memory; a later refresh(true) takes the copy, fills the bar and shows the gift. The display can
 * therefore be lost with the process, but the credit does not depend on it.
 */
#include "home/villa/item_villa_bar.h"

#include <map>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/loading_bar.h"
#include "formats/name_table.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/villa_rules.h"

namespace qb {

// Starts false in each run. While it is true the villa choice ignores taps and, from the second
// villa on, plays the unlock that clears it.
bool ItemVillaBar::villaGiftPending = false;

namespace {
// Gifts credited at the purchase and shown by the bar afterwards.
std::map<int, std::vector<VillaGiftItem>>& unshown() {
    static std::map<int, std::vector<VillaGiftItem>> gifts;
    return gifts;
}
}  // namespace

ItemVillaBar* ItemVillaBar::create() { return eng::createAndInit<ItemVillaBar>(); }

std::vector<VillaGiftItem> ItemVillaBar::claimGift(int room) {
    room = villa::clampRoom(room);
    const int times = getStoredInt(villa::collectTimesKey(room), 0);
    const int goal = villa::barGoal(room, times);
    // A goal of 0 or less has no bar and no gift.
    if (goal <= 0 || villa::storedBought(room) < goal) return {};
    std::vector<VillaGiftItem> items = drawVillaGift();
    creditVillaGift(items);
    // The raised count means that another call is measured against barGoal(room, times + 1), not
    // the goal just reached.
    setStoredInt(villa::collectTimesKey(room), times + 1);
    unshown()[room] = items;
    return items;
}

// Hands the gift out once, as the entry is erased. The room is not clamped here, so it must be the
// clamped index claimGift used as key.
std::vector<VillaGiftItem> ItemVillaBar::takeUnshownGift(int room) {
    auto found = unshown().find(room);
    if (found == unshown().end()) return {};
    std::vector<VillaGiftItem> items = found->second;
    unshown().erase(found);
    return items;
}

void ItemVillaBar::attachTo(eng::Node* node, int room, eng::Node* home) {
    node_ = node;
    home_ = home;
    room_ = villa::clampRoom(room);
    // Without a node the bar is neither added to home nor refreshed.
    if (!node_) return;
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(getNameTableEntry(kLayoutEntry))) {
        node_->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    eng::Node* button = childByEntry(node_, kButtonEntry);
    text_ = textChild(button);
    bar_ = childByEntry(button, kBarEntry);
    addButtonTouchConvention(button, [](int) {
        playSoundEffect(kSoundButton);
        eng::NotificationCenter::getInstance()->postNotification(GameVillaLayer::kShowVillaView);
    });
    if (home) home->addChild(this, 0, "ItemVillaBar");
    refresh(false);
}

void ItemVillaBar::showBar(int bought, int goal, bool animate) {
    showNode(node_, goal > 0);
    // Also keeps the division below from a zero goal. With 3 of 8 bought the bar goes to 37.5
    // percent.
    if (goal <= 0) return;
    if (text_) setLocalizedText(text_, std::to_string(bought) + "/" + std::to_string(goal));
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(bar_);
    if (!bar) return;
    const float percent = static_cast<float>(bought) * 100.0f / static_cast<float>(goal);
    // A fill still running would go on changing the percentage set below.
    bar->stopAllActions();
    if (animate) {
        bar->runAction(eng::ProgressTo::create(0.3, percent));
    } else {
        bar->setPercent(percent);
    }
}

void ItemVillaBar::refresh(bool animate) {
    const int bought = villa::storedBought(room_);
    const int times = getStoredInt(villa::collectTimesKey(room_), 0);
    if (animate) {
        std::vector<VillaGiftItem> gift = takeUnshownGift(room_);
        if (!gift.empty()) {
            // The gift was credited with the last piece: the bar fills to the goal it had, then shows it.
            showBar(bought, villa::barGoal(room_, times - 1), true);
            const bool unlock = room_ < villa::kLastRoom && bought >= villa::piecesOf(room_);
            // The 0.5 s outlast the 0.3 s fill before refresh(false) switches to the next goal;
            // that call takes no gift, so it cannot start this again. The gift appears after 1.5
            // s, or 2.9 s when the room is full and another follows. It is captured by value
            // because its map entry is gone.
            runAction(eng::Sequence::create(
                eng::DelayTime::create(0.5), eng::CallFunc::create([this] { refresh(false); }),
                eng::DelayTime::create(unlock ? 2.4 : 1.0),
                eng::CallFunc::create([this, gift] { showVillaGift(home_, gift); })));
            return;
        }
    }
    showBar(bought, villa::barGoal(room_, times), animate);
}

// The position is not used; the bar catches up with the stored count 1.3 s after the call.
void ItemVillaBar::collect(eng::Vec2 /*position*/) {
    runAction(
        eng::Sequence::create(eng::DelayTime::create(1.3), eng::CallFunc::create([this] { refresh(true); })));
}

}  // namespace qb
