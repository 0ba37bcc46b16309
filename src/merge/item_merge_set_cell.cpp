/*
 * Shows the reward of one collection level as a button with a chest or a coin amount on it. create
 * stores the type, level and callback, init builds the reward from the level, and stateOf derives
 * the first state from the collection's unlocked and claimed flags. setState then sets everything
 * that differs between states. A tap only calls the callback; the cell does not change its own
 * state.
 */
#include "merge/item_merge_set_cell.h"

#include "core/localisation.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "merge/item_blue_chest.h"
#include "merge/layer_merge_set.h"
#include "merge/merge_icon_art.h"

namespace qb {

namespace {

// Names the bobbing action so that setState can stop it alone, without touching other actions on
// the button.
constexpr int kBobTag = 72;
const eng::Size kButton(94, 44);

}  // namespace

ItemMergeSetCell* ItemMergeSetCell::create(int type, int level,
                                           std::function<void(ItemMergeSetCell*)> onClaim) {
    auto* cell = new ItemMergeSetCell();
    // These fields must be set before init, which reads the level for the button's tag and the
    // reward, and both fields for the state.
    cell->type_ = type;
    cell->level_ = level;
    cell->onClaim_ = std::move(onClaim);
    if (!cell->init()) {
        // The cell joins the autorelease pool only after init succeeds, so a failed one is deleted
        // by hand.
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

ItemMergeSetCell::State ItemMergeSetCell::stateOf(int type, int level) {
    // Locked wins over claimed: the claimed flag is looked at only for an unlocked level.
    if (!LayerMergeSet::isUnlocked(type, level)) return State::Locked;
    return LayerMergeSet::isClaimed(type, level) ? State::Claimed : State::Claimable;
}

bool ItemMergeSetCell::init() {
    if (!eng::Node::init()) return false;
    button_ = makeLabelButton("", kButton, [this] {
        if (state_ == State::Claimable && onClaim_) onClaim_(this);
    });
    button_->setName("ButtonClaim");
    button_->setTag(level_);
    addChild(button_);
    const auto [item, count] = LayerMergeSet::rewardOf(level_);
    eng::Node* reward = eng::Node::create();
    // Cascading passes colour and opacity on to the chest, or to the coin and its amount, so
    // setState can tint the reward through this one node.
    reward->setCascadeColorEnabled(true);
    reward->setCascadeOpacityEnabled(true);
    reward->setPosition(eng::Vec2(kButton.width / 2, kButton.height / 2));
    button_->addChild(reward, 1);
    reward_ = reward;
    if (item == LayerMergeSet::kItemChest) {
        auto* chest = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(0));
        chest->setScale(0.34f);
        reward->addChild(chest);
    } else {
        auto* coin = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::Coin));
        coin->setScale(0.18f);
        coin->setPosition(eng::Vec2(-32, 0));
        reward->addChild(coin);
        auto* amount = eng::ui::Text::create(TextTable::formatThousands(count), kWestFont, 22);
        amount->setPosition(eng::Vec2(10, 1));
        fitTextToBox(amount, eng::Size(62, 28));
        reward->addChild(amount);
    }
    // Has to come last, as setState uses both button_ and reward_.
    setState(stateOf(type_, level_));
    return true;
}

void ItemMergeSetCell::setState(State state) {
    state_ = state;
    // Each change starts from a still button at full size. Without the stop a claimed cell would
    // go on bobbing, and a second Claimable would stack another bob; without the scale reset the
    // button could stay at a size between 1.0 and 1.1.
    button_->stopActionByTag(kBobTag);
    button_->setScale(1.0f);
    button_->setEnabled(state == State::Claimable);
    switch (state) {
        case State::Locked:
            button_->setColor(eng::Color3B(185, 185, 185));
            reward_->setColor(eng::Color3B(225, 225, 225));
            button_->setOpacity(255);
            break;
        case State::Claimable: {
            button_->setColor(eng::Color3B::WHITE);
            reward_->setColor(eng::Color3B::WHITE);
            button_->setOpacity(255);
            eng::Action* bob = eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.4, 1.1f), eng::ScaleTo::create(0.4, 1.0f)));
            bob->setTag(kBobTag);
            button_->runAction(bob);
            break;
        }
        case State::Claimed:
            button_->setColor(eng::Color3B::WHITE);
            reward_->setColor(eng::Color3B::WHITE);
            button_->setOpacity(110);
            break;
    }
}

}  // namespace qb
