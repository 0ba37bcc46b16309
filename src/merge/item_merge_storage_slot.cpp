/*
 * Draws one storage slot by comparing its index with the number of owned slots. init creates the
 * parts for every case once, and redraw shows or hides them from the static lists of
 * LayerMergeStorage, which it reads but does not reload. Taps go out through the callbacks in
 * Actions, each given the index and each allowed to be empty. playTakenOut is the one path here
 * that reloads the lists itself, after its animation.
 */
#include "merge/item_merge_storage_slot.h"

#include "core/localisation.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "merge/layer_merge_storage.h"
#include "merge/merge_icon_art.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

constexpr int kTextBuy = 422;
const eng::Size kTile(120, 115);
constexpr float kPictureScale = 0.7f;

}  // namespace

ItemMergeStorageSlot* ItemMergeStorageSlot::create(int index, Actions actions) {
    auto* slot = new ItemMergeStorageSlot();
    // Index and callbacks go in before init, whose closing redraw already compares the index with
    // the slot count.
    slot->index_ = index;
    slot->actions_ = std::move(actions);
    if (!slot->init()) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

bool ItemMergeStorageSlot::init() {
    if (!eng::Node::init()) return false;
    setScale(kScale);
    mergeIconFrame(MergeIcon::SlotTile);
    // The slot acts on release only and does not press in.
    slot_ = eng::ui::Button::create("merge/slot_tile.png");
    slot_->ignoreContentAdaptWithSize(false);
    slot_->setContentSize(kTile);
    slot_->setName("Slot");
    slot_->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
        if (type != eng::ui::TouchEventType::ENDED) return;
        // Ownership is looked up at the time of the tap, so a slot bought since it was created
        // takes items out without its listener being bound again.
        if (index_ < LayerMergeStorage::getSlotCount()) {
            if (actions_.takeOut) actions_.takeOut(index_);
        } else if (actions_.buy) {
            actions_.buy(index_);
        }
    });
    addChild(slot_);

    // Type 0, level 0 is only a first frame: redraw hides the picture for an empty slot and swaps
    // the frame for a filled one.
    picture_ = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(0, 0));
    picture_->setScale(kPictureScale);
    picture_->setPosition(eng::Vec2(kTile.width / 2, kTile.height / 2));
    slot_->addChild(picture_, 1);

    info_ = makeLabelButton("i", eng::Size(40, 40), [this] {
        if (actions_.info) actions_.info(index_);
    });
    info_->setName("ButtonInfo");
    info_->setPosition(eng::Vec2(kTile.width - 16, kTile.height - 16));
    slot_->addChild(info_, 2);

    buy_ = makeLabelButton("", eng::Size(110, 48), [this] {
        if (actions_.buy) actions_.buy(index_);
    });
    buy_->setName("ButtonBuy");
    buy_->setPosition(eng::Vec2(0, -22));
    addChild(buy_, 2);
    auto* coin = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::Coin));
    coin->setScale(0.22f);
    coin->setPosition(eng::Vec2(14, 24));
    buy_->addChild(coin, 1);
    if (eng::Node* text = buy_->getChildByName("Text")) text->setPositionX(62);
    buyLabel_ = eng::ui::Text::create("", kWestFont, 24);
    buyLabel_->setName("BuyLabel");
    buyLabel_->setTextColor(eng::Color4B(90, 50, 20, 255));
    buyLabel_->setPosition(eng::Vec2(0, 24));
    addChild(buyLabel_, 2);
    redraw();
    return true;
}

void ItemMergeStorageSlot::redraw() {
    const int count = LayerMergeStorage::getSlotCount();
    const bool owned = index_ < count;
    // The list may be shorter than the slot count. With 6 slots and 4 stored entries, index 5 is
    // owned but past the end, so it counts as type 0, which means empty.
    const int type = owned && index_ < static_cast<int>(LayerMergeStorage::types.size())
                         ? LayerMergeStorage::types[index_]
                         : 0;
    // levels runs parallel to types, so it needs an entry wherever types holds a nonzero one. An
    // empty slot does not read it.
    const int level = type ? LayerMergeStorage::levels[index_] : 0;
    buy_->setVisible(!owned);
    buyLabel_->setVisible(!owned);
    slot_->setOpacity(owned ? 255 : 150);
    // Only an owned, empty slot is disabled. A slot not yet owned stays enabled because a tap on
    // its tile also buys.
    slot_->setEnabled(!owned || type != 0);
    info_->setVisible(type != 0);
    picture_->setVisible(type != 0);
    if (type) {
        picture_->setSpriteFrame(NodeMergeItem::pictureFrame(type, level));
        picture_->setScale(kPictureScale);
    }
    // The price is asked for only while the slot is for sale; both texts are fitted after they are
    // set, since their width depends on the language and the amount.
    if (!owned) {
        eng::Node* price = buy_->getChildByName("Text");
        setLocalizedText(price, TextTable::formatThousands(LayerMergeStorage::slotPrice(index_)));
        fitTextToBox(price, eng::Size(70, 34));
        setLocalizedText(buyLabel_, kTextBuy);
        fitTextToBox(buyLabel_, eng::Size(112, 30));
    }
}

void ItemMergeStorageSlot::playTakenOut() {
    // A second call during the shrink drops the first sequence together with its callback, so the
    // reload happens once.
    picture_->stopAllActions();
    picture_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 0), eng::CallFunc::create([this] {
                                                  // The scale is restored here because redraw sets it
                                                  // only for a filled slot, and the shrink has left it
                                                  // at 0.
                                                  picture_->setScale(kPictureScale);
                                                  // The reload must come before redraw, which would
                                                  // otherwise draw from the lists as they were last
                                                  // loaded.
                                                  LayerMergeStorage::reload();
                                                  redraw();
                                              })));
}

}  // namespace qb
