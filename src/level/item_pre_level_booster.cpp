/*
 * Lets the player choose one booster for the coming level, from stock, for coins or through
 * unlimited time. The choice lives in LayerPlayLevel's static isSelect and selectedFrom arrays,
 * not in this node. A release goes through onReleased to applyTap, which changes stock, coins and
 * choice, and then refresh redraws the slot from that state. refresh also changes the choice
 * itself when unlimited time starts or ends.
 */
#include "level/item_pre_level_booster.h"

#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/ui/widget.h"
#include "level/layer_play_level.h"

namespace qb {

namespace {
constexpr uint8_t kLockedOpacity = 128;

// These two helpers accept null, so a layout may lack any of the optional parts.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
void fade(eng::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}
}  // namespace

ItemPreLevelBooster* ItemPreLevelBooster::create(int item) {
    return eng::createAndInit<ItemPreLevelBooster>(item);
}

bool ItemPreLevelBooster::init(int item) {
    if (!eng::Node::init()) return false;
    item_ = item;
    return true;
}

void ItemPreLevelBooster::attachTo(eng::Node* slot, LayerPlayLevel* owner) {
    slot_ = slot;
    owner_ = owner;
    if (!slot) return;
    const std::string file = getNameTableEntry(kLayoutEntry);
    layout_ = eng::LayoutLoader::createNode(file);
    // An empty node stands in for a layout that failed to load, so the lookups below have
    // something to search.
    if (!layout_) layout_ = eng::Node::create();
    slot->addChild(layout_);
    slot->addChild(this);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    if (timeline_) {
        layout_->runAction(timeline_.get());
        timeline_->gotoFrameAndPause(0);
    }

    // Only this slot's own item picture shows.
    const std::string pictureName = getNameTableEntry(kEntryPicture);
    for (int i = 0; i < 4; ++i) {
        // Pictures are numbered from 1 and items from kItemBooster1: the item kItemBooster1 + 2
        // shows picture 3 and hides the other three.
        show(layout_->getChildByName(pictureName + std::to_string(i + 1)), i == item_ - kItemBooster1);
    }

    if (auto* button = dynamic_cast<eng::ui::Widget*>(childByEntry(layout_, kEntryButton))) {
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (!slot_) return;
            switch (type) {
                case eng::ui::TouchEventType::BEGAN:
                    slot_->runAction(eng::ScaleTo::create(kPressSeconds, kPressScale));
                    break;
                case eng::ui::TouchEventType::ENDED:
                    onReleased();
                    break;
                case eng::ui::TouchEventType::CANCELED:
                    slot_->runAction(eng::ScaleTo::create(kPressSeconds, 1.0f));
                    break;
                case eng::ui::TouchEventType::MOVED:
                    break;
            }
        });
    }
    refresh();
}

// Static and free of any drawing, so it works on the item number alone; the caller has to refresh.
// Stock is used before coins, and the item or the coins are taken at the tap, not when the level
// starts.
ItemPreLevelBooster::Tap ItemPreLevelBooster::applyTap(int item) {
    const int slot = item - kItemBooster1;
    if (slot < 0 || slot >= 4) return Tap::Ignored;
    // Under unlimited time refresh does the choosing, so a tap must not take an item or undo that
    // choice.
    if (!Inventory::isUnlocked(item) || Inventory::isUnlimitedActive(item)) return Tap::Ignored;
    if (LayerPlayLevel::isSelect[slot]) {
        // Undo the way it was chosen: a booster from the stock goes back to the stock, never to coins.
        LayerPlayLevel::giveBack(slot);
        return Tap::Deselected;
    }
    if (Inventory::getCount(item) > 0) {
        Inventory::addItem(item, -1);
        LayerPlayLevel::isSelect[slot] = true;
        // The source is recorded next to the choice because giving it back depends on how it was
        // paid for.
        LayerPlayLevel::selectedFrom[slot] = LayerPlayLevel::Source::Stock;
        return Tap::Selected;
    }
    if (ItemCoins::spend(Inventory::getPrice(item))) {
        LayerPlayLevel::isSelect[slot] = true;
        LayerPlayLevel::selectedFrom[slot] = LayerPlayLevel::Source::Bought;
        return Tap::Selected;
    }
    // Nothing was taken and the slot stays unchosen.
    return Tap::NeedCoins;
}

void ItemPreLevelBooster::onReleased() {
    // The slot returns to full size before the input test, otherwise a release the owner refuses
    // would leave it at the pressed scale.
    if (slot_) slot_->runAction(eng::ScaleTo::create(kPressSeconds, 1.0f));
    if (owner_ && !owner_->acceptsInput()) return;
    playSoundEffect(kSoundButton);
    applyTap(item_);
    refresh();
}

// Handles three states in order, locked, unlimited and normal, and the first two return early. A
// locked booster is therefore drawn as locked even if unlimited time is running.
void ItemPreLevelBooster::refresh() {
    if (!layout_) return;
    // Used below as an index into the selection arrays, so item_ has to be one of the four
    // boosters.
    const int slot = item_ - kItemBooster1;
    eng::Node* background = childByEntry(layout_, kEntryBackground);
    eng::Node* selected = childByEntry(layout_, kEntrySelected);
    eng::Node* price = childByEntry(layout_, kEntryPrice);
    eng::Node* owned = childByEntry(layout_, kEntryOwned);
    eng::Node* tick = childByEntry(layout_, kEntryTick);
    eng::Node* unlimited = childByEntry(layout_, kEntryUnlimited);
    eng::Node* picture = layout_->getChildByName(getNameTableEntry(kEntryPicture) + std::to_string(slot + 1));
    auto* button = dynamic_cast<eng::ui::Widget*>(childByEntry(layout_, kEntryButton));

    if (!Inventory::isUnlocked(item_)) {
        show(background, true);
        fade(background, kLockedOpacity);
        fade(picture, kLockedOpacity);
        for (eng::Node* node : {selected, price, owned, tick, unlimited}) show(node, false);
        if (button) button->setEnabled(false);
        return;
    }
    // Undoes the dimming a locked refresh may have left behind.
    fade(background, 255);
    fade(picture, 255);

    if (Inventory::isUnlimitedActive(item_)) {
        // A booster already paid for goes back: unlimited time covers it.
        if (LayerPlayLevel::selectedFrom[slot] != LayerPlayLevel::Source::Unlimited)
            LayerPlayLevel::giveBack(slot);
        // Set after the refund above, which needs the old source. Once the source reads Unlimited,
        // further refreshes skip the refund and just redraw.
        LayerPlayLevel::isSelect[slot] = true;
        LayerPlayLevel::selectedFrom[slot] = LayerPlayLevel::Source::Unlimited;
        for (eng::Node* node : {background, price, owned, tick}) show(node, false);
        show(selected, true);
        show(unlimited, true);
        if (eng::Node* text = textChild(unlimited)) {
            // The time left is written at each refresh, so the countdown moves as often as refresh
            // is called.
            setLocalizedText(text, formatTimeLeft(Inventory::getUnlimitedSecondsLeft(item_)));
        }
        if (button) button->setEnabled(false);
        return;
    }
    // Unlimited time that ran out while the popup was open leaves nothing chosen.
    if (LayerPlayLevel::selectedFrom[slot] == LayerPlayLevel::Source::Unlimited)
        LayerPlayLevel::giveBack(slot);

    if (button) button->setEnabled(true);
    show(unlimited, false);
    // Read after the expiry check above, which may just have cleared the choice.
    const bool chosen = LayerPlayLevel::isSelect[slot];
    const int count = Inventory::getCount(item_);
    show(background, !chosen);
    show(selected, chosen);
    show(tick, chosen);
    // An unchosen slot shows either the price or the owned count: count 0 shows the price, count 3
    // shows "3". A chosen slot hides both and shows the tick, so taking the last item from stock
    // does not bring up the price.
    show(price, !chosen && count <= 0);
    show(owned, !chosen && count > 0);
    if (!chosen && count <= 0) {
        if (eng::Node* text = textChild(price))
            setLocalizedText(text, std::to_string(Inventory::getPrice(item_)));
    } else if (!chosen) {
        if (eng::Node* text = textChild(owned)) setLocalizedText(text, std::to_string(count));
    }
}

}  // namespace qb
