/*
 * Shows one selected board item with its title, a line of text and the buttons that suit its kind.
 * show stores the item and its cell, and redraw rebuilds the panel from them, both on demand and
 * once a second. sell and freeItem check the item again, move the coins, have the board change the
 * cell and end in a redraw. Without an item, or with an empty one, the panel falls back to a hint
 * text.
 */
#include "merge/item_merge_info_board.h"

#include <string>

#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/text_table.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_infomation.h"
#include "merge/layer_merge_store.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kTextEmptyTitle = 390;
constexpr int kTextEmptyLine = 391;
constexpr int kTextNextLevel = 392;
constexpr int kTextSellFor = 393;
constexpr int kTextSell = 394;
constexpr int kTextBubble = 395;
constexpr int kTextTopLevel = 469;
// Base id for magic stones: the item's level is added to it to get the text.
constexpr int kTextStone = 446;
// Base id of the item names, which lie in the text table in type order: type 13 reads text 449 +
// 13 = 462.
constexpr int kTextNames = 449;
const eng::Size kPanel(660, 150);

std::string itemTitle(int type, int level) {
    return getStringById(kTextNames + type) + " lv." + std::to_string(level);
}

}  // namespace

ItemMergeInfoBoard* ItemMergeInfoBoard::create() { return eng::createAndInit<ItemMergeInfoBoard>(); }

bool ItemMergeInfoBoard::init() {
    if (!eng::Node::init()) return false;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    const std::string frameName = "merge/info_panel.png";
    if (!cache->getSpriteFrameByName(frameName))
        cache->addSpriteFrame(eng::SpriteFrame::create(frameName, kPanel, "panel"), frameName);
    addChild(eng::Sprite::createWithSpriteFrameName(frameName), -1);

    title_ = eng::ui::Text::create("", kWestFont, 34);
    title_->setTextColor(eng::Color4B(150, 80, 20, 255));
    title_->setPosition(eng::Vec2(-40, 34));
    addChild(title_);
    line_ = eng::ui::Text::create("", kWestFont, 24);
    line_->setTextColor(eng::Color4B(90, 50, 20, 255));
    line_->setPosition(eng::Vec2(-40, -22));
    addChild(line_);
    sell_ = makeLabelButton(getStringById(kTextSell), eng::Size(170, 70), [this] { sell(); });
    sell_->setPosition(eng::Vec2(230, -20));
    sell_->setName("ButtonSell");
    addChild(sell_);
    free_ = makeLabelButton("", eng::Size(150, 70), [this] { freeItem(); });
    free_->setPosition(eng::Vec2(230, -20));
    free_->setName("ButtonFree");
    addChild(free_);
    info_ = makeLabelButton("i", eng::Size(46, 46), [this] { showInfo(); });
    info_->setPosition(eng::Vec2(-212, 42));
    info_->setName("ButtonInfo");
    addChild(info_, 1);
    // The tick keeps the seconds of a bubble counting down. It also picks up an item that has
    // become empty or left its bubble without a new call of show.
    schedule([this](float) { redraw(); }, 1.0f, "redraw");
    redraw();
    return true;
}

void ItemMergeInfoBoard::show(NodeMergeItem* item, int column, int row) {
    // Only the raw pointer is kept and the tick reads it every second, so another item or null
    // must be passed before this one is destroyed.
    item_ = item;
    column_ = column;
    row_ = row;
    redraw();
}

void ItemMergeInfoBoard::redraw() {
    // The picture is made anew on each redraw. Clearing the pointer matters because the branch for
    // no item returns without setting it again.
    if (picture_) {
        picture_->removeFromParent();
        picture_ = nullptr;
    }
    // Both buttons share one position, so they start hidden and at most one branch below shows its
    // own.
    sell_->setVisible(false);
    free_->setVisible(false);
    info_->setVisible(item_ && !item_->isEmpty());
    if (!item_ || item_->isEmpty()) {
        setLocalizedText(title_, kTextEmptyTitle);
        setLocalizedText(line_, getStringById(kTextEmptyLine), 2);
        fitTextToBox(line_, eng::Size(560, 80));
        return;
    }
    const int type = item_->getType(), level = item_->getLevel();
    auto* picture = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(type, level));
    picture->setScale(0.7f);
    picture->setPosition(eng::Vec2(-260, 0));
    addChild(picture);
    picture_ = picture;
    setLocalizedText(title_, itemTitle(type, level));
    fitTextToBox(title_, eng::Size(380, 44));
    std::string line;
    // Stones are tested first, so they get neither button, whatever their bubble state.
    if (type == MergeItemTables::kMagicStone) {
        line = getStringById(kTextStone + level);
    } else if (item_->isInBubble()) {
        // The time is looked up by cell and not by item, which is why show needs the column and
        // row.
        line = getStringById(kTextBubble) + "  " +
               std::to_string(NodeMergeItem::bubbleSecondsLeft(column_, row_)) + "s";
        free_->setVisible(true);
        setLocalizedText(free_->getChildByName("Text"),
                         TextTable::formatThousands(MergeItemTables::buyPrice(level)));
    } else {
        // The next level is named only below the top of the chain: a level 4 item whose type goes
        // up to 5 reads "lv.5", while at level 5 the line for the top level is used.
        if (level < MergeItemTables::maxLevel(type))
            line = getStringById(kTextNextLevel) + " lv." + std::to_string(level + 1) + " " +
                   getStringById(kTextNames + type);
        else
            line = getStringById(kTextTopLevel);
        line += "\n" + getStringById(kTextSellFor) + " " +
                TextTable::formatThousands(MergeItemTables::sellPrice(level));
        sell_->setVisible(true);
    }
    setLocalizedText(line_, line);
    fitTextToBox(line_, eng::Size(380, 80));
}

void ItemMergeInfoBoard::sell() {
    // The same cases for which redraw hides the button. They are tested again because sell is
    // public and can be called without it.
    if (!item_ || item_->isEmpty() || item_->isInBubble() || item_->getType() == MergeItemTables::kMagicStone)
        return;
    // Price and start point are read while the item is still on the board, since removeItemAt
    // below takes it away.
    const int price = MergeItemTables::sellPrice(item_->getLevel());
    const eng::Vec2 from = item_->getParent()->convertToWorldSpace(item_->getPosition()) - eng::Vec2(84, 0);
    // Paid when sold; the flight only shows it.
    ItemCoins::addCoins(price);
    // The running scene shows the flight: it outlives the merge screen.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        ItemCoins::playCoinsFlyDisplay(scene, from, coinsTarget_, price);
    // The member is cleared before the removal, so neither the redraw below nor a later tick can
    // reach the removed item. The local copy still supplies the cell.
    NodeMergeItem* item = item_;
    item_ = nullptr;
    if (board_) board_->removeItemAt(item->getColumn(), item->getRow());
    redraw();
}

void ItemMergeInfoBoard::showInfo() {
    if (!item_ || item_->isEmpty()) return;
    LayerMergeInfomation* info = LayerMergeInfomation::create();
    info->showItem(item_->getType(), item_->getLevel());
    SceneMerge::showPopup(this, info, LayerMergeInfomation::kName);
}

void ItemMergeInfoBoard::freeItem() {
    if (!item_ || !item_->isInBubble()) return;
    const int price = MergeItemTables::buyPrice(item_->getLevel());
    // A count equal to the price is enough: with a price of 50, 50 coins buy the item and 49 open
    // the store popup, leaving coins and bubble as they were.
    if (ItemCoins::count() < price) {
        SceneMerge::showPopup(this, LayerMergeStore::create(), LayerMergeStore::kName);
        return;
    }
    ItemCoins::addCoins(-price);
    if (board_) board_->freeBubbleItem(item_);
    // item_ is kept here, unlike in sell, so the panel goes on describing the same item and draws
    // it by its new state.
    redraw();
}

}  // namespace qb
