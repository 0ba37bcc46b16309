/*
 * Shows the open orders as a column of cards and turns taps into deliveries. The list itself is
 * the static datas, filled by the rules; the screen keeps no copy, so after each change refresh()
 * reloads it and redraws the cards. Control comes in from a one-second tick that renews the list
 * when the window ends, from a card's button, which goes through deliver(), and from the paid
 * renewal. Once closing_ is set, taps and purchases are ignored while the closing animation runs.
 */
#include "merge/layer_merge_order.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "level/layer_guide.h"
#include "merge/item_tips.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_store.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kTextSubtitle = 439;
constexpr int kTextTitle = 440;
constexpr int kTextNewIn = 441;
constexpr int kTextNewOrders = 442;
constexpr int kTextDeliver = 437;
constexpr int kTextNotReady = 443;
constexpr int kTextBoardFull = 423;

const eng::Size kCardSize(640, 128);
constexpr float kCardStep = 134;
// Title and subtitle above the cards, countdown and the new-orders button below them.
constexpr float kHeadHeight = 150, kFootHeight = 190;

// The panel fits the orders the collection opens (three at least, seven at most).
eng::Size panelSizeFor(int orders) {
    // The clamp also covers a collection that opens no orders yet. Three orders give a height of
    // 150 + 190 + 3 * 134 = 742, seven give 1278.
    const int n = std::clamp(orders, 3, LayerMergeOrder::kMaxOrders);
    return eng::Size(680, kHeadHeight + kFootHeight + n * kCardStep);
}

// A soft rounded well that an asked-for item sits in.
void paintSlot(eng::Canvas& cv) {
    cv.fillSolid([](float x, float y) { return eng::sdf::roundedBox(x, y, 52, 52, 50, 50, 16); },
                 eng::Rgba(0.55f, 0.72f, 0.8f), 1.5f);
    cv.fillSolid([](float x, float y) { return eng::sdf::roundedBox(x, y, 52, 53, 47, 46, 14); },
                 eng::Rgba(0.82f, 0.93f, 0.97f), 1.5f);
}

const eng::Color4B kBrown(110, 60, 20, 255);
const eng::Color4B kMissing(255, 0, 0, 255);
const eng::Color4B kOwned(0, 65, 255, 255);

}  // namespace

LayerMergeOrder* LayerMergeOrder::create() { return eng::createAndInit<LayerMergeOrder>(); }

bool LayerMergeOrder::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    const eng::Size size = panelSizeFor(getOrderCount());
    panel_ = buildMergePopup(this, size, [this] { close(); });
    setLocalizedText(makeMergeText(panel_, eng::Vec2(size.width / 2, size.height - 60), 48, kBrown),
                     kTextTitle, eng::Size(440, 60));
    setLocalizedText(makeMergeText(panel_, eng::Vec2(size.width / 2, size.height - 115), 26, kBrown),
                     kTextSubtitle, eng::Size(600, 40));
    countdown_ = makeMergeText(panel_, eng::Vec2(size.width / 2, 150), 28, kBrown);
    countdown_->setName("Countdown");

    eng::ui::Button* renew = makeLabelButton("", eng::Size(320, 96), [this] { buyNewOrders(); });
    renew->setName("ButtonNewOrders");
    renew->setPosition(eng::Vec2(size.width / 2, 80));
    panel_->addChild(renew, 2);
    setLocalizedText(renew->getChildByName("Text"),
                     getStringById(kTextNewOrders) + "  " + TextTable::formatThousands(kNewOrdersPrice));
    fitTextToBox(renew->getChildByName("Text"), eng::Size(280, 60));

    // All seven cards are made up front because the list can change while the screen is open;
    // drawCard() hides those past its end. On a 742-high panel the first three centres are at 525,
    // 391 and 257, so the third card ends at 193, just above the 190 of the foot.
    for (int i = 0; i < kMaxOrders; ++i) {
        auto* card = eng::Sprite::createWithSpriteFrame(mergePanelFrame("merge/order_card.png", kCardSize));
        card->setName("Order" + std::to_string(i));
        card->setPosition(
            eng::Vec2(size.width / 2, size.height - kHeadHeight - kCardStep / 2 - i * kCardStep));
        panel_->addChild(card, 1);
        cards_[i] = card;
    }
    setScale(0.8f);
    runAction(eng::EaseBackOut::create(eng::ScaleTo::create(1.0 / 3, 1.0f)));
    schedule([this](float) { tick(); }, 1.0f, "orderCountdown");
    // Fills the cards and the countdown, so it has to come after countdown_ and every entry of
    // cards_ exist.
    refresh();
    // Waits as long as the opening animation, so that the guide gets the card at its final size
    // and place. Slot 1 is where generateOrders() puts the stone order; the card is hidden when
    // the list holds fewer than two orders.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::CallFunc::create([this] {
                                        if (LayerGuide::instance && cards_[1]->isVisible())
                                            LayerGuide::instance->tryShowMergeOrderItem(cards_[1]);
                                    })));
    return true;
}

void LayerMergeOrder::tick() {
    // A negative value is not repeated: getRefreshTimeLeft() has already stored the next window,
    // and a later call reports time left again. The new orders must be drawn here, or the old ones
    // would stay for another window.
    const int left = getRefreshTimeLeft();
    if (left < 0) {
        generateOrders();
        refresh();
        return;
    }
    countdown_->setString(getStringById(kTextNewIn) + " " + formatDuration(left));
}

void LayerMergeOrder::refresh() {
    // Loading draws new orders when the window ran out, so the time read after it is the new one.
    loadOrders();
    for (int i = 0; i < kMaxOrders; ++i) drawCard(i);
    countdown_->setString(getStringById(kTextNewIn) + " " +
                          formatDuration(std::max(0, getRefreshTimeLeft())));
}

void LayerMergeOrder::drawCard(int slot) {
    eng::Node* card = cards_[slot];
    // The card is rebuilt from nothing on each redraw, so a pointer to one of its children must
    // not be kept across refresh().
    card->removeAllChildren();
    if (slot >= static_cast<int>(datas.size())) {
        card->setVisible(false);
        return;
    }
    card->setVisible(true);
    const MergeOrderData& d = datas[slot];
    const float y = kCardSize.height / 2;
    const int types[2] = {d.typeA, d.typeB}, levels[2] = {d.levelA, d.levelB};
    const int counts[2] = {d.onBoardA, d.onBoardB};
    for (int k = 0; k < 2; ++k) {
        // The items sit at x = 75 and x = 210, with the plus sign at 142 between them.
        const float x = 75 + k * 135;
        auto* holder = eng::Sprite::createWithSpriteFrame(
            mergeDrawnFrame("merge/order_item_slot.png", 104, 104, paintSlot));
        holder->setPosition(eng::Vec2(x, y));
        card->addChild(holder);
        auto* picture = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(types[k], levels[k]));
        picture->setScale(0.68f);
        picture->setPosition(eng::Vec2(x, y + 4));
        card->addChild(picture, 1, k == 0 ? "ItemA" : "ItemB");
        eng::ui::Text* count =
            makeMergeText(card, eng::Vec2(x + 40, y - 40), 26, counts[k] < 1 ? kMissing : kOwned);
        count->setString(std::to_string(counts[k]));
        count->setName(k == 0 ? "CountA" : "CountB");
    }
    auto* plus = makeMergeText(card, eng::Vec2(142, y), 40, kBrown);
    plus->setString("+");
    auto* arrow = makeMergeText(card, eng::Vec2(285, y), 40, kBrown);
    arrow->setString(">");
    // Items 29 to 31 stand for stones of levels 1 to 3: item 30 shows the level-2 picture. The
    // count is a child of the stone and so is scaled with it.
    if (d.rewardItem >= kFirstStoneItem && d.rewardItem <= kLastStoneItem) {
        // Stones go onto the board: the card shows the board's own stone.
        auto* stone = eng::Sprite::createWithSpriteFrame(
            NodeMergeItem::pictureFrame(MergeItemTables::kMagicStone, d.rewardItem - kFirstStoneItem + 1));
        stone->setScale(0.7f);
        stone->setPosition(eng::Vec2(365, y + 6));
        card->addChild(stone, 1, "Reward");
        eng::ui::Text* count = makeMergeText(stone, eng::Vec2(100, 12), 34, kBrown);
        count->setString("x" + std::to_string(d.rewardCount));
    } else if (eng::Node* reward = Inventory::createItemIcon(d.rewardItem, d.rewardCount, 15, true)) {
        // When no icon could be made the card has no "Reward" child, which onOrderTapped() allows
        // for.
        reward->setPosition(eng::Vec2(365, y));
        reward->setScale(0.8f);
        card->addChild(reward, 1, "Reward");
    }
    // The callback holds the slot number, not the order, so a tap acts on whatever datas has in
    // that slot at that moment.
    eng::ui::Button* button = makeLabelButton("", eng::Size(206, 84), [this, slot] { onOrderTapped(slot); });
    button->setName("Button");
    button->setPosition(eng::Vec2(kCardSize.width - 115, y));
    setLocalizedText(button->getChildByName("Text"), d.deliverable() ? kTextDeliver : kTextNotReady,
                     eng::Size(176, 56));
    // The grey is only a colour: the button still takes taps, and with an item missing the tap
    // closes the screen through NotReady.
    if (!d.deliverable()) button->setColor(eng::Color3B(200, 200, 200));
    card->addChild(button, 2);
}

void LayerMergeOrder::onOrderTapped(int slot) {
    if (closing_) return;
    LayerMergeBoard* board = LayerMergeBoard::instance;
    // Without a board there are no free cells, so a stone order whose items are owned ends in
    // NoRoom.
    const int freeCells = board ? board->snapshot().freeCellCount() : 0;
    // Copied before deliver() and refresh(), because a reload can put a different order in this
    // slot. The bounds checks keep a slot past the end from being read.
    const int rewardItem = slot < static_cast<int>(datas.size()) ? datas[slot].rewardItem : -1;
    const int rewardCount = slot < static_cast<int>(datas.size()) ? datas[slot].rewardCount : 0;
    Takers takers;
    takers.take = takeOwnedItem;
    // Called when the first item was taken but the second could not be; the plate is saved only if
    // the item found a cell again.
    takers.giveBack = [board](int type, int level) {
        if (board && board->addItem(type, level)) board->savePlate();
    };
    switch (deliver(slot, LayerMergeBoard::itemDatas, freeCells, takers, board)) {
        case MergeOrderOutcome::NotReady:
            close();
            return;
        case MergeOrderOutcome::NoRoom:
            ItemTips::show(getStringById(kTextBoardFull));
            return;
        case MergeOrderOutcome::Failed:
            // The owned items were not what the cards promised, so the counts are read and drawn
            // again.
            refresh();
            return;
        case MergeOrderOutcome::Delivered:
            break;
    }
    eng::Node* card = cards_[slot];
    eng::Node* reward = card->getChildByName("Reward");
    // Must be worked out before refresh(), which removes the reward node. Its position is relative
    // to the card, hence the conversion through the card; with no reward node the flight starts
    // from the card's own origin.
    const eng::Vec2 from = card->convertToWorldSpace(reward ? reward->getPosition() : eng::Vec2());
    refresh();
    // The reward is already credited; the flight belongs to the running scene so it ends even when
    // the merge screen closes under it.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (rewardItem == kItemCoins)
        ItemCoins::playCoinsFlyDisplay(scene, from, target_, rewardCount);
    else
        Inventory::playItemFlyDisplay(rewardItem, scene, from, target_, rewardCount, 0.3f);
}

void LayerMergeOrder::buyNewOrders() {
    if (closing_) return;
    // Payment comes before the draw: if the coins do not suffice, the store opens and the orders
    // stay as they are.
    if (!ItemCoins::spend(kNewOrdersPrice)) {
        SceneMerge::showPopup(this, LayerMergeStore::create(), LayerMergeStore::kName);
        return;
    }
    // The stored end of the window is not touched, so buying new orders does not restart the
    // countdown.
    generateOrders();
    refresh();
}

void LayerMergeOrder::close() {
    if (closing_) return;
    // Set before the animation starts, so that a second call during it neither repeats the sound
    // nor queues another removal.
    closing_ = true;
    playSoundEffect("yk_wri_candidate");
    runAction(eng::Sequence::create(eng::ScaleTo::create(1.0 / 3, 0.8f), eng::RemoveSelf::create()));
}

}  // namespace qb
