/*
 * Fills the shared popup frame with three ready bodies: a list of rules, a start-again message and
 * a ticket shop. Each init method builds the frame, records its body in body_ and adds its
 * buttons; onButton later reads body_ to decide what a tag means. In the shop a tag from 1 to 3
 * leads through buy to a store request that carries the pack's store id and the event's kind.
 */
#include <string>

#include "core/inventory.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/magic_pair_art.h"
#include "events/wheels/ticket_run_popup.h"
#include "home/layer_coins_store.h"

namespace qb {

// The order matters: row i of the shop shows entry i, its button has tag i + 1, and buy reads
// entry tag - 1. The price is just the button's text; the request goes out by store id.
const TicketRunPopup::Pack TicketRunPopup::kPacks[3] = {
    {26, kItemAddFiveMoves, 3, 20000, 75, "$4.99"},
    {27, kItemWildBall, 4, 30000, 150, "$9.99"},
    {28, kItemWildBall, 6, 40000, 240, "$14.99"},
};

namespace {

// One of the pack's goods: its picture with the amount under it.
void addGood(eng::Node* row, eng::Node* picture, float fit, const std::string& amount, eng::Vec2 at) {
    if (picture) {
        // The amount stands under the picture instead of the icon's own label.
        if (eng::Node* own = textChild(picture)) own->setVisible(false);
        const eng::Size s = picture->getContentSize();
        const float side = std::max(s.width, s.height);
        // Shrinks but never enlarges: with a fit of 70, a picture 140 on its longer side gets
        // scale 0.5 and one of 50 keeps 1. The check on side avoids dividing by zero for an empty
        // picture.
        if (side > 0) picture->setScale(std::min(1.0f, fit / side));
        picture->setPosition(at + eng::Vec2(0, 12));
        row->addChild(picture, 1);
    }
    eng::Label* text = board_ui::text(amount, 24);
    text->setPosition(at + eng::Vec2(0, -38));
    row->addChild(text, 2);
}

}  // namespace

bool TicketRunPopup::initHelp(int titleText, unsigned colour, int kind, std::initializer_list<int> rules) {
    shopKind_ = kind;
    if (!initPopup(eng::Size(620, 640), titleText, colour)) return false;
    body_ = Body::Help;
    // Each rule beside a picture of its step: tickets, the paid level, the chests.
    float y = 480;
    int step = 0;
    // The first three rules are centred at y 480, 330 and 180. A fourth would stand at 30 with a
    // box 110 high, past the panel's lower edge, so more rules need a taller panel.
    for (const int text : rules) {
        eng::Node* picture = step == 0   ? magic_pair_art::ticket(shopKind_)
                             : step == 1 ? magic_pair_art::cardBack()
                                         : static_cast<eng::Node*>(board_art::gift());
        const eng::Size s = picture->getContentSize();
        const float side = std::max(s.width, s.height);
        if (side > 0) picture->setScale(std::min(1.0f, 80.0f / side));
        picture->setPosition(eng::Vec2(90, y));
        panel()->addChild(picture, 2);
        addText(text, 28, eng::Vec2(355, y), eng::Size(420, 110));
        y -= 150;
        ++step;
    }
    addCloseButton();
    return true;
}

bool TicketRunPopup::initRestart(int titleText, int messageText, int buttonText, unsigned colour,
                                 std::function<void()> restart) {
    if (!initPopup(eng::Size(600, 480), titleText, colour)) return false;
    body_ = Body::Restart;
    restart_ = std::move(restart);
    addText(messageText, 30, eng::Vec2(300, 270), eng::Size(520, 200));
    addButton(buttonText, eng::Size(300, 100), eng::Vec2(300, 90), 1);
    addCloseButton();
    return true;
}

bool TicketRunPopup::initShop(int titleText, unsigned colour, int kind) {
    shopKind_ = kind;
    if (!initPopup(eng::Size(640, 760), titleText, colour)) return false;
    body_ = Body::Shop;
    for (int i = 0; i < 3; ++i) {
        const Pack& pack = kPacks[i];
        eng::Node* row = board_art::panel(0x240046, 580, 196);
        // Rows are 196 high and 210 apart, at y 560, 350 and 140, which leaves a gap of 14 between
        // them.
        row->setPosition(eng::Vec2(320, 560 - 210.0f * static_cast<float>(i)));
        panel()->addChild(row, 1, "Node" + std::to_string(i + 1));
        addGood(row, magic_pair_art::ticket(kind), 90, "x" + std::to_string(pack.tickets),
                eng::Vec2(70, 110));
        addGood(row, Inventory::createItemIcon(kItemCoins, 0, 0, false), 70, thousands(pack.coins),
                eng::Vec2(185, 110));
        addGood(row, Inventory::createItemIcon(pack.item, 0, 0, false), 70,
                "x" + std::to_string(pack.itemCount), eng::Vec2(300, 110));
        // Added to the row and not through addButton, which would place it on the panel. The tap
        // still passes through press, so it is ignored once the popup is closing.
        eng::ui::Button* buy =
            board_ui::button(pack.price, eng::Size(180, 90), [this, tag = i + 1] { press(tag); });
        buy->setPosition(eng::Vec2(470, 98));
        row->addChild(buy, 3);
    }
    addCloseButton();
    return true;
}

void TicketRunPopup::onButton(int tag) {
    switch (body_) {
        case Body::Help:
            if (tag == kTagClose) close();
            return;
        case Body::Restart:
            // Runs at once, before the closing animation, and for the close cross as well as the
            // button. close then blocks further presses, so a second tap cannot restart again.
            if (restart_) restart_();
            close();
            return;
        case Body::Shop:
            if (tag == kTagClose) {
                close();
            } else if (tag >= 1 && tag <= 3) {
                buy(tag);
            }
            return;
        case Body::Own:
            return;
    }
}

void TicketRunPopup::buy(int pack) {
    playSoundEffect("yk_cli_equivalent");
    // The kind goes into the store with the request, so the tickets reach this event however long
    // the purchase takes.
    LayerCoinsStore::requestTicketPack(kPacks[pack - 1].storeId, shopKind_);
}

}  // namespace qb
