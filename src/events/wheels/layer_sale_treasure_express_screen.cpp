/*
 * Builds the treasure express screen and keeps it in step with the stored state. init builds the
 * ring, the train and the buttons under root_, and refresh then redraws prizes, counts, prices and
 * enabled buttons from the getters. Taps go through onButton, which starts a spin, asks for the
 * pack, takes a new trip, opens the help or closes the layer. The flags spinning_, riding_ and
 * boughtTripShown_ make refresh show what the animation has reached instead of what is already
 * stored.
 */
#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/dream_dash_art.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_sale_treasure_express_help.h"
#include "events/wheels/treasure_express_art.h"
#include "events/wheels/treasure_express_rules.h"
#include "home/scene_home.h"
#include "level/layer_guide.h"

namespace qb {

namespace te = treasure_express;
namespace art = treasure_express_art;

namespace {

constexpr int kTextTitle = 0, kTextSpin = 3, kTextComplete = 9, kTextFree = 11, kTextTickets = 12;
constexpr float kGuideAfter = 1.0f / 3.0f;
constexpr float kCloseSeconds = 0.45f;
constexpr float kPopSeconds = 0.33f;
constexpr float kPopHold = 1.5f;
// The train's x must equal kHomeX in the spin code, where a ride ends; otherwise the train would
// stop beside its first place.
constexpr float kTrainX = 318, kTrainY = 430;

// The ring runs clockwise from the top-left corner of a four-by-four square: four slots along the
// top, two down the right side, four back along the bottom and two up the left side.
eng::Vec2 slotPlace(int i) {
    static constexpr float xs[] = {165, 295, 425, 555};
    static constexpr float ys[] = {985, 855, 725, 595};
    // i must be 0 to 11. Slots 4 and 5 go down the right side at y 855 and 725, slot 6 is the
    // bottom right corner and slot 9 the bottom left, and slots 10 and 11 climb the left side at
    // 725 and 855.
    if (i < 4) return {xs[i], ys[0]};
    if (i < 6) return {xs[3], ys[i - 3]};
    if (i < 10) return {xs[9 - i], ys[3]};
    return {xs[0], ys[12 - i]};
}

std::string text(int row) { return TextTable::getString(LayerSaleTreasureExpress::kTexts, row); }

eng::Label* label(eng::Node* parent, const std::string& s, float size, eng::Vec2 at,
                  eng::Color3B colour = eng::Color3B::WHITE, int z = 5) {
    eng::Label* l = board_ui::text(s, size, colour);
    l->setPosition(at);
    parent->addChild(l, z);
    return l;
}

// A localised text spread over `lines` lines and fitted into `box`.
eng::Label* textBlock(eng::Node* parent, int row, int lines, eng::Size box, eng::Vec2 at, float size,
                      eng::Color3B colour = eng::Color3B::WHITE) {
    // The label starts empty because setLocalizedText fills it with the line count; the fit comes
    // last, as it needs the final text.
    eng::Label* l = label(parent, "", size, at, colour);
    l->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    setLocalizedText(l, text(row), lines);
    fitTextToBox(l, box);
    return l;
}

// Gives null for a node that is not a button. The builders use the result at once, so they rely on
// addDashButton making eng::ui::Button nodes.
eng::ui::Button* asButton(eng::Node* node) { return dynamic_cast<eng::ui::Button*>(node); }

}  // namespace

LayerSaleTreasureExpress* LayerSaleTreasureExpress::create() {
    return eng::createAndInit<LayerSaleTreasureExpress>();
}

bool LayerSaleTreasureExpress::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    board_ui::dim(this, kDimOpacityDefault);
    // Holds the content apart from the layer itself, so close can shrink it without scaling the
    // layer. A prize in flight is also a child of root_.
    root_ = eng::Node::create();
    addChild(root_);
    applyTallScreenShift(root_);

    eng::Sprite* sky = board_art::panel(0x1d3557, 690, 1210);
    sky->setPosition(eng::Vec2(360, 655));
    root_->addChild(sky);
    eng::Sprite* ground = board_art::panel(0x588157, 670, 280);
    ground->setPosition(eng::Vec2(360, 385));
    root_->addChild(ground, 1);
    eng::Label* title = label(root_, "", 46, eng::Vec2(360, 1192), eng::Color3B(255, 214, 10));
    setLocalizedText(title, text(kTextTitle));
    fitTextToBox(title, eng::Size(480, 70));

    // The tickets held, top left.
    eng::Node* ticket = art::ticket();
    ticket->setPosition(eng::Vec2(110, 1110));
    root_->addChild(ticket, 5);
    topCounter_ = label(root_, "", 32, eng::Vec2(185, 1110));

    buildRing(root_);
    buildTrain(root_);
    buildButtons(root_);

    // Must follow the three build calls, because it writes to the labels, slots, boxes and buttons
    // they create.
    refresh();
    // The home scene and its guide are looked up when the delay ends, and without them no hint is
    // shown.
    board_ui::after(this, kGuideAfter, [this] {
        if (SceneHome::instance && SceneHome::instance->getGuide())
            SceneHome::instance->getGuide()->tryShowTreasureExpressWheel(spinButton_);
    });
    return true;
}

void LayerSaleTreasureExpress::buildRing(eng::Node* root) {
    // Lies at z 2, under the slots at z 3, so the lit slot's prize stays visible on top of it.
    highlight_ = art::highlight();
    root->addChild(highlight_, 2);
    for (int i = 0; i < te::kSlots; ++i) {
        eng::Node* node = art::slot();
        node->setPosition(slotPlace(i));
        node->setName("Slot" + std::to_string(i));
        root->addChild(node, 3);
        slots_[static_cast<size_t>(i)] = node;
    }
    ticketsText_ = label(root, "", 28, eng::Vec2(360, 870));

    completePanel_ = eng::Node::create();
    completePanel_->setPosition(eng::Vec2(360, 790));
    root->addChild(completePanel_, 7);
    completePanel_->addChild(board_art::panel(0xffd60a, 262, 252));
    completePanel_->addChild(board_art::panel(0x14213d, 248, 238));
    textBlock(completePanel_, kTextComplete, 4, eng::Size(230, 210), eng::Vec2(0, 0), 28);
    // Scale 0 hides the panel and is also the sign by which refresh knows that it has not popped
    // yet.
    completePanel_->setScale(0);

    bubble_ = eng::Node::create();
    bubble_->setPosition(eng::Vec2(360, 790));
    root->addChild(bubble_, 8);
    bubble_->addChild(board_art::panel(0xffd60a, 292, 182));
    bubble_->addChild(board_art::panel(0x14213d, 278, 168));
    bubbleText_ = label(bubble_, "", 26, eng::Vec2(0, 0));
    bubbleText_->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    bubble_->setVisible(false);
}

void LayerSaleTreasureExpress::buildTrain(eng::Node* root) {
    eng::Node* rails = art::rails(670);
    rails->setPosition(eng::Vec2(360, kTrainY - 58));
    root->addChild(rails, 2);
    train_ = eng::Node::create();
    train_->setName("Train");
    train_->setPosition(eng::Vec2(kTrainX, kTrainY));
    root->addChild(train_, 4);
    // Engine and wagons are children of train_, so moving that one node carries them and the
    // prizes in the boxes along. The wagons stand 120 apart, the first at -80 and the second at
    // 40.
    eng::Node* engine = art::locomotive();
    engine->setName("Engine");
    engine->setPosition(eng::Vec2(-205, 0));
    train_->addChild(engine);
    for (int i = 0; i < te::kBoxes; ++i) {
        eng::Node* wagon = art::wagon(i);
        wagon->setPosition(eng::Vec2(-80.0f + 120.0f * static_cast<float>(i), -6));
        wagon->setName("Box" + std::to_string(i));
        train_->addChild(wagon);
        boxes_[static_cast<size_t>(i)] = wagon;
    }
}

void LayerSaleTreasureExpress::buildButtons(eng::Node* root) {
    // Shared by all the buttons here: the tap passes on the tag, and the active check turns them
    // off once closing_ is set. onButton tests closing_ again for itself.
    auto tap = [this](int tag) { onButton(tag); };
    auto active = [this] { return !closing_; };
    closeButton_ = asButton(addDashButton(root, "express/btn_close.png", eng::Size(72, 72), "#e53935",
                                          "cross", kTagClose, eng::Vec2(650, 1192), tap, active));
    addDashButton(root, "express/btn_help.png", eng::Size(64, 64), "#1e88e5", "question", kTagHelp,
                  eng::Vec2(620, 1110), tap, active);

    spinButton_ = asButton(addDashButton(root, "express/btn_spin.png", eng::Size(220, 90), "#fb8500", "",
                                         kTagSpin, eng::Vec2(360, 760), tap, active));
    eng::Label* caption = label(spinButton_, "", 34, eng::Vec2(110, 45));
    setLocalizedText(caption, text(kTextSpin));
    fitTextToBox(caption, eng::Size(190, 70));
    // Swaps a slight squash and stretch for ever, half a second each way; it touches only the
    // scale, so it does not disturb the enabled state or colour that refresh sets.
    spinButton_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.5f, 0.98f, 1.02f), eng::ScaleTo::create(0.5f, 1.02f, 0.98f))));

    // The two buttons of a full train, each a picture on its left and its price on its right.
    auto trainButton = [&](const char* frame, const char* colour, int tag, float x, eng::Node* picture,
                           float scale) {
        eng::ui::Button* b = asButton(
            addDashButton(root, frame, eng::Size(280, 104), colour, "", tag, eng::Vec2(x, 170), tap, active));
        picture->setScale(scale);
        picture->setPosition(eng::Vec2(60, 54));
        b->addChild(picture, 1);
        return b;
    };
    // New trip: free once, else its price in coins.
    newTripButton_ =
        trainButton("express/btn_new_trip.png", "#43a047", kTagNewTrip, 195, art::locomotive(), 0.42f);
    // Shares its place at (180, 52) with the coin price. refresh shows exactly one of the two:
    // this text while a free trip is left, the price otherwise.
    freeText_ = label(newTripButton_, "", 28, eng::Vec2(180, 52));
    coinPrice_ = eng::Node::create();
    coinPrice_->setPosition(eng::Vec2(180, 52));
    newTripButton_->addChild(coinPrice_, 2);
    if (eng::Node* coin = Inventory::createItemIcon(kItemCoins, 0, 0, false)) {
        // The icon's own amount text is hidden, because the price is written beside it. Without an
        // icon the price stands alone.
        showNode(textChild(coin), false);
        coin->setScale(0.4f);
        coin->setPosition(eng::Vec2(-48, 0));
        coinPrice_->addChild(coin);
    }
    label(coinPrice_, TextTable::formatThousands(te::kNewTripCoins), 30, eng::Vec2(20, 0));
    // The pack: the full train's prizes for the price of the tier.
    packButton_ = trainButton("express/btn_pack.png", "#8338ec", kTagPack, 525, board_art::gift(), 0.55f);
    priceText_ = label(packButton_, "", 30, eng::Vec2(178, 52));
}

int LayerSaleTreasureExpress::shownWon() const {
    // A spin's prize is stored at the tap; its box fills when it lands.
    if (boughtTripShown_) return te::kBoxes;
    // With three prizes stored and the third still spinning this gives 2, and 3 once it has
    // landed. The lower bound keeps the count from going negative.
    return std::max(0, getWonCount() - (spinning_ ? 1 : 0));
}

// Only sets the flag: the boxes fill at the next refresh, and the new trip's ride clears it again
// while the train is out of view.
void LayerSaleTreasureExpress::showBoughtTrip() { boughtTripShown_ = true; }

// Redraws the whole screen from the stored state and may be called at any stage of a spin or ride.
// Call it after each change to tickets, tier, prizes or the animation flags, since nothing else
// here updates these nodes together.
void LayerSaleTreasureExpress::refresh() {
    const int tickets = getTickets();
    const int tier = getTier();
    const int won = shownWon();
    ticketsText_->setString(text(kTextTickets) + " " + std::to_string(tickets) + "/10");
    fitTextToBox(ticketsText_, eng::Size(250, 40));
    topCounter_->setString("x" + std::to_string(tickets));
    // During a spin stepHighlight owns the position. The stored position is read only outside a
    // spin, so the light does not jump ahead of the show.
    if (!spinning_) {
        shownPosition_ = getPosition();
        highlight_->setPosition(slotPlace(shownPosition_));
    }
    // Worked from the shown count, not the stored one: while the fourth prize is still spinning
    // won is 3, so the full train is not announced before the prize arrives.
    const bool complete = won > 3;
    packButton_->setEnabled(complete && !riding_);
    newTripButton_->setEnabled(complete && !riding_);
    spinButton_->setEnabled(!complete && !spinning_ && !riding_);
    // A button that cannot act now is greyed.
    for (eng::ui::Button* b : {packButton_, newTripButton_, spinButton_})
        b->setColor(b->isEnabled() ? eng::Color3B::WHITE : eng::Color3B(150, 150, 150));
    // With a free trip left the button shows the count out of one, such as 1/1; with none it shows
    // the coins.
    const int free = getFreeTrips();
    coinPrice_->setVisible(free < 1);
    freeText_->setVisible(free > 0);
    if (free > 0) {
        freeText_->setString(text(kTextFree) + " " + std::to_string(free) + "/1");
        fitTextToBox(freeText_, eng::Size(170, 70));
    }
    priceText_->setString(te::packPrice(tier));
    // Boxes past the shown count get -1, which empties them, so a box filled on the last trip does
    // not keep its old prize.
    for (int i = 0; i < te::kBoxes; ++i) showBox(i, i < won ? getWonSlot(i) : -1);
    for (int i = 0; i < te::kSlots; ++i) {
        eng::Node* slot = slots_[static_cast<size_t>(i)];
        // The old icon and amount are taken off by name first, or each refresh would lay another
        // pair over the last.
        slot->removeChildByName("Prize");
        slot->removeChildByName("Amount");
        eng::Node* icon = art::prizeIcon(i, tier);
        icon->setPosition(eng::Vec2(0, 12));
        slot->addChild(icon, 2, "Prize");
        eng::Label* amount = label(slot, te::slotText(te::rewardCount(tier, i)), 24, eng::Vec2(0, -34));
        amount->setName("Amount");
    }
    // An unfinished train hides the panel. A full one pops it only from scale 0 and outside a
    // ride, so repeated refreshes leave a panel that is already open alone.
    if (!complete) {
        completePanel_->stopAllActions();
        completePanel_->setScale(0);
    } else if (completePanel_->getScale() == 0 && !riding_) {
        popCompletePanel();
    }
}

// Clears box i and, unless slot is negative, draws that ring slot's prize with its amount for the
// current tier. The icon sits at (0, 44), the same point the flying prize in land aims at.
void LayerSaleTreasureExpress::showBox(int i, int slot) {
    eng::Node* wagon = boxes_[static_cast<size_t>(i)];
    wagon->removeChildByName("Prize");
    wagon->removeChildByName("Amount");
    if (slot < 0) return;
    eng::Node* icon = art::prizeIcon(slot, getTier());
    icon->setPosition(eng::Vec2(0, 44));
    wagon->addChild(icon, 0, "Prize");
    eng::Label* amount =
        label(wagon, te::boxText(slot, te::rewardCount(getTier(), slot)), 22, eng::Vec2(0, 2));
    fitTextToBox(amount, eng::Size(96, 30));
    amount->setName("Amount");
}

void LayerSaleTreasureExpress::popCompletePanel() {
    // Stopping first makes a repeated call harmless: land calls this and then refresh may call it
    // again at scale 0, and just one pop plays. The panel then stays open at full size.
    completePanel_->stopAllActions();
    completePanel_->setScale(0);
    completePanel_->runAction(eng::Sequence::create(
        eng::EaseBackOut::create(eng::ScaleTo::create(kPopSeconds, 1)), eng::DelayTime::create(kPopHold)));
}

void LayerSaleTreasureExpress::say(int textRow) {
    setLocalizedText(bubbleText_, text(textRow), 3);
    fitTextToBox(bubbleText_, eng::Size(256, 150));
    // A bubble still on show is cut short first; otherwise the Hide at the end of its old sequence
    // would take the new message away early. The whole run lasts 0.33 + 1.5 + 0.33 seconds.
    bubble_->stopAllActions();
    bubble_->setVisible(true);
    bubble_->setScale(0);
    bubble_->runAction(eng::Sequence::create(
        eng::EaseBackOut::create(eng::ScaleTo::create(kPopSeconds, 1)), eng::DelayTime::create(kPopHold),
        eng::EaseBackOut::create(eng::ScaleTo::create(kPopSeconds, 0)), eng::Hide::create()));
}

void LayerSaleTreasureExpress::onButton(int tag) {
    if (closing_) return;
    switch (tag) {
        case kTagClose:
            // A close tap is dropped, not queued, while the layer is busy.
            if (!isBusy()) close();
            return;
        case kTagSpin:
            playSoundEffect("yk_cli_equivalent");
            if (isBusy()) return;
            // A complete trip is reported before a lack of tickets, so a player with a full train
            // and no tickets gets row 14, not 15.
            if (isTripComplete()) {
                say(14);
            } else if (getTickets() < te::kSpinCost) {
                say(15);
            } else {
                spin();
            }
            return;
        case kTagPack:
            // The sound comes after the checks, so a refused tap on the pack is silent, unlike one
            // on the spin button.
            if (isBusy() || !isTripComplete()) return;
            playSoundEffect("yk_cli_equivalent");
            requestPack();
            return;
        case kTagNewTrip:
            if (isBusy()) return;
            // The result alone decides what follows: a lack of coins opens the coin store and
            // leaves the screen as it is, a started trip is redrawn, and an incomplete one does
            // nothing.
            switch (takeNewTrip()) {
                case NewTrip::NeedsCoins:
                    eng::NotificationCenter::getInstance()->postNotification("show_coins_store");
                    return;
                case NewTrip::Started:
                    playSoundEffect("yk_low_intersection");
                    refresh();
                    return;
                case NewTrip::NotComplete:
                    return;
            }
            return;
        case kTagHelp:
            playSoundEffect("yk_cli_equivalent");
            // The help is added beside this layer at the same z order. The name lookup keeps a
            // second tap from opening another, and with no busy check it can also open during a
            // spin.
            if (eng::Node* parent = getParent();
                parent && !parent->getChildByName(LayerSaleTreasureExpressHelp::kName))
                parent->addChild(LayerSaleTreasureExpressHelp::create(), getLocalZOrder(),
                                 LayerSaleTreasureExpressHelp::kName);
            return;
        default:
            return;
    }
}

void LayerSaleTreasureExpress::close() {
    // Set first, so that onButton and the active checks refuse every tap while the layer is
    // leaving.
    closing_ = true;
    playSoundEffect("yk_for_short");
    // The shrink takes 0.45 * 0.6 = 0.27 seconds and so ends before the layer is removed at 0.45.
    root_->runAction(eng::ScaleTo::create(kCloseSeconds * 0.6f, 0.8f));
    // The notice goes out just before the removal, so its receivers run while this layer is still
    // in the tree.
    runAction(eng::Sequence::create(eng::DelayTime::create(kCloseSeconds), eng::CallFunc::create([] {
                                        eng::NotificationCenter::getInstance()->postNotification(
                                            "check_show_layer");
                                    }),
                                    eng::RemoveSelf::create()));
}

}  // namespace qb
