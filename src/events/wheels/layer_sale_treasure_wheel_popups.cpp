/*
 * Builds the four popups around the treasure wheel: the result of a spin, the offer, the reminder
 * and the rules. Each init lays out its panel with the WheelPopup helpers and returns false when
 * initPopup fails; each onButton turns a button's tag into a purchase message or a close. The
 * result popup only displays the prize that decideSpin has already drawn and credited. Closing it
 * posts kClaimed, and the wheel screen ends its spin on that notification, so the two sides must
 * keep using the same name.
 */
#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "events/wheels/layer_sale_treasure_wheel_complete.h"
#include "events/wheels/layer_sale_treasure_wheel_help.h"
#include "events/wheels/layer_sale_treasure_wheel_offer.h"
#include "events/wheels/layer_sale_treasure_wheel_remind.h"
#include "events/wheels/wheel_art.h"

namespace qb {

namespace {

// An id for getStringById, not a row of the wheel's own table like the kRow constants below.
constexpr int kTextOk = 3;
// The offer and the reminder test for this tag alone and close on any other, so it has to differ
// from the tag of the close cross.
constexpr int kTagBuy = 1;
constexpr int kRowBuy = 1, kRowRemind = 5, kRowResultTitle = 6, kRowResultMessage = 7;
constexpr int kRowHelp1 = 9, kRowHelp2 = 10, kRowHelp3 = 11, kRowOfferTitle = 12, kRowOfferText = 13;
constexpr int kRowOfferNote = 14, kRowHelpTitle = 16, kRowTitle = 0;
constexpr unsigned kPanelColour = 0x023e8a;

std::string wheelText(int row) { return TextTable::getString(LayerSaleTreasureWheel::kTexts, row); }

// An item's picture fitted into `side` points on `parent`.
void addItemPicture(eng::Node* parent, int item, float side, eng::Vec2 at) {
    eng::Node* icon = wheel_art::itemPicture(item, side);
    // Without a picture the popup is still built and keeps its texts; the caller is not told.
    if (!icon) return;
    icon->setPosition(at);
    parent->addChild(icon, 1);
}

// Asks the Java side for the purchase: 50 + 12 gives message 62, the same one the wheel's buy
// button sends. Nothing is credited here and the popup is not closed, so callers cannot count on a
// spin being there when this returns.
void buySpin(bool withSound) {
    if (withSound) playSoundEffect("yk_cli_equivalent");
    sendMessageToJava(50 + LayerSaleTreasureWheel::kStoreId);
}

}  // namespace

// --- the result -------------------------------------------------------------------------------------

LayerSaleTreasureWheelComplete* LayerSaleTreasureWheelComplete::create() {
    return eng::createAndInit<LayerSaleTreasureWheelComplete>();
}

bool LayerSaleTreasureWheelComplete::init() {
    if (!initPopup("yk_wor_must", wheelText(kRowResultTitle), eng::Size(580, 480), kPanelColour))
        return false;
    // The amounts become label texts here, once, so the popup has to be created after decideSpin
    // has filled the prize.
    const LayerSaleTreasureWheel::Prize& prize = LayerSaleTreasureWheel::lastPrize();
    addItemPicture(panel(), kItemCoins, 90, eng::Vec2(170, 320));
    addItemPicture(panel(), kItemAddFiveMoves, 90, eng::Vec2(410, 320));
    eng::Label* coins = board_ui::text(TextTable::formatThousands(prize.coins), 34);
    coins->setPosition(eng::Vec2(170, 250));
    panel()->addChild(coins, 2);
    eng::Label* items = board_ui::text("x" + std::to_string(prize.boosters), 34);
    items->setPosition(eng::Vec2(410, 250));
    panel()->addChild(items, 2);
    addText(wheelText(kRowResultMessage), 26, eng::Vec2(290, 170), eng::Size(500, 70));
    // This init adds no cross, so OK is the control that leads to the claim.
    addButton(getStringById(kTextOk), kTagClose, eng::Vec2(290, 70), eng::Size(220, 86));
    return true;
}

void LayerSaleTreasureWheelComplete::onButton(int tag) {
    if (tag != kTagClose) return;
    // The wheel keeps spinning_ set until its onClaimed has run. A close that did not post would
    // leave the wheel's spin and close buttons without effect.
    close("yk_for_short", [](eng::Node*) {
        eng::NotificationCenter::getInstance()->postNotification(LayerSaleTreasureWheel::kClaimed);
    });
}

// --- the offer ---------------------------------------------------------------------------------------

LayerSaleTreasureWheelOffer* LayerSaleTreasureWheelOffer::create() {
    return eng::createAndInit<LayerSaleTreasureWheelOffer>();
}

bool LayerSaleTreasureWheelOffer::init() {
    if (!initPopup("yk_moi_scenery", wheelText(kRowOfferTitle), eng::Size(580, 520), kPanelColour))
        return false;
    addCloseCross();
    addItemPicture(panel(), kItemCoins, 80, eng::Vec2(200, 370));
    addItemPicture(panel(), kItemAddFiveMoves, 80, eng::Vec2(380, 370));
    addText(wheelText(kRowOfferText), 28, eng::Vec2(290, 255), eng::Size(500, 90));
    addText(wheelText(kRowOfferNote), 24, eng::Vec2(290, 175), eng::Size(500, 40));
    addButton(wheelText(kRowBuy), kTagBuy, eng::Vec2(290, 75), eng::Size(340, 90));
    return true;
}

void LayerSaleTreasureWheelOffer::onButton(int tag) {
    if (tag == kTagBuy) {
        buySpin(true);
    } else {
        close("yk_for_short");
    }
}

// --- the reminder ------------------------------------------------------------------------------------

LayerSaleTreasureWheelRemind* LayerSaleTreasureWheelRemind::create() {
    return eng::createAndInit<LayerSaleTreasureWheelRemind>();
}

bool LayerSaleTreasureWheelRemind::init() {
    // The reminder has no title row of its own and shows the wheel's title, row 0.
    if (!initPopup("yk_moi_scenery", wheelText(kRowTitle), eng::Size(580, 480), kPanelColour)) return false;
    addCloseCross();
    eng::Sprite* seal = board_art::disc(0xffd60a, 100);
    seal->setPosition(eng::Vec2(290, 340));
    panel()->addChild(seal, 1);
    // Reads "x100", from the same constant that labels the collected segments on the wheel.
    eng::Label* hundred = board_ui::text("x" + std::to_string(LayerSaleTreasureWheel::kCollectedPays), 30);
    hundred->setPosition(eng::Vec2(290, 340));
    panel()->addChild(hundred, 2);
    addText(wheelText(kRowRemind), 26, eng::Vec2(290, 205), eng::Size(500, 120));
    addButton(wheelText(kRowBuy), kTagBuy, eng::Vec2(290, 70), eng::Size(340, 90));
    return true;
}

void LayerSaleTreasureWheelRemind::onButton(int tag) {
    if (tag == kTagBuy) {
        // Silent, unlike the same button on the offer.
        buySpin(false);
    } else {
        close("yk_for_short");
    }
}

// --- the rules ---------------------------------------------------------------------------------------

LayerSaleTreasureWheelHelp* LayerSaleTreasureWheelHelp::create() {
    return eng::createAndInit<LayerSaleTreasureWheelHelp>();
}

bool LayerSaleTreasureWheelHelp::init() {
    if (!initPopup("yk_cai_competition", wheelText(kRowHelpTitle), eng::Size(600, 640), kPanelColour, 200))
        return false;
    addCloseCross();
    const int rows[] = {kRowHelp1, kRowHelp2, kRowHelp3};
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* bullet = board_art::star();
        bullet->setScale(0.4f);
        // The three rules sit at heights 470, 320 and 170. Their text boxes are 120 high, which
        // leaves 30 points between them; a fourth rule would need a taller panel or a smaller
        // step.
        bullet->setPosition(eng::Vec2(60, 470 - 150.0f * i));
        panel()->addChild(bullet, 1);
        addText(wheelText(rows[i]), 25, eng::Vec2(320, 470 - 150.0f * i), eng::Size(460, 120));
    }
    return true;
}

void LayerSaleTreasureWheelHelp::onButton(int tag) {
    if (tag == kTagClose) close("yk_for_short");
}

}  // namespace qb
