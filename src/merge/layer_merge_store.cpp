/*
 * Runs the chest shop of the merge game: a timed deal, one chest sold for coins and two packs
 * bought through the host. init() builds the nodes once, and redraw() then refreshes the chest
 * counter, the countdown and the choice between deal and no-deal text, every second and on each
 * chest change. Button taps meet in onButton(), where a tag selects closing, the coin purchase or
 * a message to the host. Coin purchases are settled here at once, while for the others only the
 * request is sent.
 */
#include "merge/layer_merge_store.h"

#include <string>

#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "merge/item_blue_chest.h"
#include "merge/item_merge_chest_tips.h"
#include "merge/merge_icon_art.h"

namespace qb {

namespace {

constexpr int kTextTitle = 413;
constexpr int kTextNoDeal = 414;
constexpr int kTextBuy = 415;
constexpr int kTextDealEnds = 416;
// Kinds 0..2 use the ids 417..419.
constexpr int kTextChestInfo = 417;  // + kind
const eng::Size kPanel(640, 920);
const eng::Color4B kDarkBrown(90, 50, 20, 255);

}  // namespace

// The stored value is the end time of a deal. A deal runs for kDiscountSeconds, is followed by a
// pause of the same length, and the first call after the pause starts the next deal by writing a
// new end time, so asking for the time left can change the store. If the length were 600 and the
// end 1000, time 900 would give 100, time 1200 would give 0, and time 1600 would start a deal
// ending at 2200.
int LayerMergeStore::getDiscountSecondsLeft() {
    const int d = getStoredInt(kKeyDiscount, 0);
    const int now = getGameSeconds();
    if (d != 0 && now - d <= kDiscountSeconds - 1) {
        if (now >= d) return 0;
        // An end further away than a whole deal can last, as after the clock was set back, is not
        // believed; control falls through and a new deal starts from the present time.
        if (d - now <= kDiscountSeconds) return d - now;
    }
    setStoredInt(kKeyDiscount, now + kDiscountSeconds);
    return kDiscountSeconds;
}

// Maps the tag of a host purchase to the number sent to Java. Other tags give 0; onButton() calls
// this only for the three that have a number.
int LayerMergeStore::purchaseMessage(int tag) {
    switch (tag) {
        case kTagPack1:
            return 73;
        case kTagPack2:
            return 74;
        case kTagDiscount:
            return 75;
        default:
            return 0;
    }
}

LayerMergeStore* LayerMergeStore::create() { return eng::createAndInit<LayerMergeStore>(); }

// Removes the chest observer, whose callback captures this popup.
LayerMergeStore::~LayerMergeStore() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LayerMergeStore::init() {
    if (!initPopup(kPanel, getStringById(kTextTitle))) return false;
    eng::Node* p = panel();

    // The kind-0 chests held, top left.
    counterBox_ = eng::Node::create();
    counterBox_->setName("Counter");
    counterBox_->setPosition(eng::Vec2(90, kPanel.height - 60));
    p->addChild(counterBox_, 2);
    auto* chest = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(0));
    chest->setScale(0.42f);
    counterBox_->addChild(chest);
    counter_ = eng::ui::Text::create("", kWestFont, 32);
    counter_->setTextColor(kDarkBrown);
    counter_->setPosition(eng::Vec2(14, -36));
    counterBox_->addChild(counter_, 1);

    // The day's deal: a kind-2 chest with 50000 coins at the discount price, and how long it runs.
    deal_ = eng::Node::create();
    deal_->setName("Deal");
    deal_->setPosition(eng::Vec2(0, kPanel.height - 330));
    p->addChild(deal_, 1);
    const std::string boxFrame = "merge/store_deal_box.png";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // The frame stays in the shared cache under its name, so it is made only when the lookup
    // fails. It has to be there before the sprite below is created by that name.
    if (!cache->getSpriteFrameByName(boxFrame))
        cache->addSpriteFrame(eng::SpriteFrame::create(boxFrame, eng::Size(580, 240), "panel"), boxFrame);
    auto* box = eng::Sprite::createWithSpriteFrameName(boxFrame);
    box->setPosition(eng::Vec2(kPanel.width / 2, 70));
    box->setOpacity(120);
    deal_->addChild(box, -1);
    auto* dealPicture = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(2));
    dealPicture->setPosition(eng::Vec2(150, 100));
    dealPicture->setScale(0.9f);
    deal_->addChild(dealPicture);
    addText(deal_, "+" + TextTable::formatThousands(50000), 34, eng::Vec2(150, 10), eng::Size(220, 44));
    addText(deal_, getStringById(kTextDealEnds), 26, eng::Vec2(440, 150), eng::Size(300, 40));
    timer_ = addText(deal_, "", 36, eng::Vec2(440, 105), eng::Size(300, 46));
    timer_->setName("Timer");
    addButton(deal_, "ButtonDeal", getStringById(kTextBuy), eng::Size(220, 84), eng::Vec2(440, 30),
              [this] { onButton(kTagDiscount); });
    noDeal_ = addText(p, getStringById(kTextNoDeal), 30, eng::Vec2(kPanel.width / 2, kPanel.height - 260),
                      eng::Size(kPanel.width - 100, 80));
    noDeal_->setName("NoDeal");

    addPackRow(0, 0, kTagChest, 410);
    addPackRow(1, 20000, kTagPack1, 260);
    addPackRow(2, 50000, kTagPack2, 110);

    // Comes after the counter, the timer, the deal and the no-deal text are created, because
    // redraw() uses all four without a test. Calling it here fills them at once instead of a
    // second later.
    redraw();
    schedule([this](float) { redraw(); }, 1.0f, "redraw");
    eng::NotificationCenter::getInstance()->addObserver(this, "merge_chest_changed", [this] { redraw(); });
    return true;
}

// Builds one shop row at height y and returns it. The kind picks the picture, the info text and
// the row's name, which buyChest() relies on to find "Pack0"; buyTag decides what the buy button
// does. With 0 coins the "+" text is left out, and only kind 0 shows a coin price.
eng::Node* LayerMergeStore::addPackRow(int kind, int coins, int buyTag, float y) {
    eng::Node* row = eng::Node::create();
    row->setName("Pack" + std::to_string(kind));
    row->setPosition(eng::Vec2(0, y));
    panel()->addChild(row, 1);
    auto* picture = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(kind));
    picture->setName("Picture");
    picture->setPosition(eng::Vec2(120, 0));
    picture->setScale(0.8f);
    row->addChild(picture);
    addButton(row, "ButtonInfo", "i", eng::Size(50, 50), eng::Vec2(180, 45),
              [this, kind, row] { showChestInfo(kind, row); });
    if (coins > 0)
        addText(row, "+" + TextTable::formatThousands(coins), 32, eng::Vec2(300, 0), eng::Size(170, 44));
    eng::ui::Button* buy = addButton(
        row, "ButtonBuy", kind == 0 ? TextTable::formatThousands(kChestPrice) : getStringById(kTextBuy),
        eng::Size(190, 84), eng::Vec2(500, 0), [this, buyTag] { onButton(buyTag); });
    if (kind == 0) {
        auto* coin = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::Coin));
        coin->setScale(0.3f);
        coin->setPosition(eng::Vec2(30, 42));
        buy->addChild(coin, 1);
        // The coin takes the left end of the 190 wide button, so the label moves right to x 112
        // and is fitted again into 116, which spans 54..170.
        if (eng::Node* text = buy->getChildByName("Text")) {
            text->setPositionX(112);
            fitTextToBox(text, eng::Size(116, 50));
        }
    }
    return row;
}

void LayerMergeStore::redraw() {
    counter_->setString("x" + std::to_string(ItemBlueChest::count(0)));
    // Read once and used for all three nodes, so text and visibility agree. When a pause has run
    // out this call also starts the next deal, and the deal box comes back without further code.
    const int left = getDiscountSecondsLeft();
    timer_->setString(formatDuration(left));
    deal_->setVisible(left > 0);
    noDeal_->setVisible(left <= 0);
}

void LayerMergeStore::onButton(int tag) {
    // Stops a late tap from buying or sending a request while the popup is shrinking away.
    if (isClosing()) return;
    switch (tag) {
        case kTagClose:
            close();
            break;
        case kTagChest:
            buyChest();
            break;
        case kTagPack1:
        case kTagPack2:
        case kTagDiscount:
            // Credited when the host reports the purchase; nothing changes here.
            sendMessageToJava(purchaseMessage(tag));
            break;
        default:
            break;
    }
}

void LayerMergeStore::buyChest() {
    // Too few coins ends the purchase before anything is paid; the popup only asks, by
    // notification, for the coin store and stays open.
    if (ItemCoins::count() < kChestPrice) {
        eng::NotificationCenter::getInstance()->postNotification(ItemCoins::kShowCoinsStore);
        return;
    }
    playSoundEffect("yk_ope_in_place");
    // Paid and credited together; the chest that jumps to the counter only shows it.
    ItemCoins::addCoins(-kChestPrice);
    ItemBlueChest::addCount(1, 0);
    eng::Node* host = eng::Director::getInstance()->getRunningScene();
    eng::Node* row = panel()->getChildByName("Pack0");
    // The purchase is complete by now, so returning here skips nothing but the flight.
    if (!host || !row) return;
    auto* flying = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(0));
    flying->setScale(0.5f);
    // The flying chest belongs to the scene rather than the panel, so start and end are converted
    // to world space. (120, 0) is where addPackRow() puts the row's picture.
    flying->setPosition(row->convertToWorldSpace(eng::Vec2(120, 0)));
    host->addChild(flying, 100);
    const eng::Vec2 to = counterBox_->convertToWorldSpace(eng::Vec2(14, 0));
    // The two scalings last 0.8 + 0.45 = 1.25 s, exactly as long as the jump they run beside, so
    // the chest is smallest on arrival; then it removes itself.
    flying->runAction(eng::Sequence::create(
        eng::Spawn::create(
            eng::JumpTo::create(1.25, to, 200, 1),
            eng::Sequence::create(eng::ScaleTo::create(0.8, 0.4f), eng::ScaleTo::create(0.45, 0.1f))),
        eng::RemoveSelf::create()));
}

void LayerMergeStore::showChestInfo(int kind, eng::Node* row) {
    // Each row keeps a single tip, found by name, so tapping the info button again shows the same
    // node instead of stacking another on top.
    auto* tips = static_cast<ItemMergeChestTips*>(row->getChildByName(ItemMergeChestTips::kName));
    if (!tips) {
        tips = ItemMergeChestTips::create();
        tips->setPosition(eng::Vec2(320, 115));
        row->addChild(tips, 5, ItemMergeChestTips::kName);
    }
    tips->show(getStringById(kTextChestInfo + kind));
}

}  // namespace qb
