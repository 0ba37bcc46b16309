/*
 * Builds a one-button popup and fills it with up to three rewards side by side, each a glowing
 * picture above its amount. The caller creates it, passes the counts and then the items. The items
 * call does the drawing and reads the counts already stored, so counts set after it would not
 * reach the labels. Nothing here credits anything.
 */
#include "events/wheels/layer_tickets_buy_complete.h"

#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/magic_pair_art.h"
#include "home/layer_coins_store.h"

namespace qb {

namespace {
constexpr int kTextTitle = 17, kTextOk = 3;
constexpr int kTagOk = 1;
constexpr unsigned kColour = 0x3a0ca3;
}  // namespace

int LayerTicketsBuyComplete::ticketItemOf(int kind) {
    // A kind other than the mini cup falls back to the magic pair ticket, item 20.
    return kind == LayerCoinsStore::kTicketsMiniCup ? kMiniCupTicketItem : kMagicPairTicketItem;
}

LayerTicketsBuyComplete* LayerTicketsBuyComplete::create() {
    return eng::createAndInit<LayerTicketsBuyComplete>();
}

bool LayerTicketsBuyComplete::init() {
    if (!initPopup(eng::Size(600, 480), kTextTitle, kColour, kDimOpacity, nullptr)) return false;
    addButton(kTextOk, eng::Size(240, 96), eng::Vec2(300, 90), kTagOk);
    addCloseButton();
    return true;
}

void LayerTicketsBuyComplete::setRewardCounts(int a, int b, int c) { counts_ = {a, b, c}; }

void LayerTicketsBuyComplete::setRewardItems(int a, int b, int c) {
    const int items[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const int item = items[i];
        // The tickets are the event's own picture; the others are the game's item icons, in a glow.
        eng::Node* picture = nullptr;
        if (item == kMagicPairTicketItem || item == kMiniCupTicketItem) {
            picture = magic_pair_art::ticket(item == kMiniCupTicketItem ? LayerCoinsStore::kTicketsMiniCup
                                                                        : LayerCoinsStore::kTicketsMagicPair);
        } else {
            picture = Inventory::createItemIcon(item, 0, 0, false);
            if (picture) {
                if (eng::Node* own = textChild(picture)) own->setVisible(false);
            }
        }
        // An item without a picture gets no glow or amount and is not counted as shown, but the
        // items after it keep their own columns at x 120, 300 and 480.
        if (!picture) continue;
        const eng::Vec2 at(120 + 180.0f * static_cast<float>(i), 270);
        eng::Sprite* glow = board_art::disc(0xffe066, 130);
        glow->setOpacity(90);
        glow->setPosition(at);
        glow->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.8f, 160), eng::FadeTo::create(0.8f, 90))));
        panel()->addChild(glow, 1);
        const eng::Size s = picture->getContentSize();
        const float side = std::max(s.width, s.height);
        // The longer side is fitted to 96 units, with enlargement capped at 1.3: a 192-unit
        // picture is halved, while a 64-unit one would need 1.5 and gets 1.3. An empty picture
        // keeps its scale, which avoids a division by zero.
        if (side > 0) picture->setScale(std::min(1.3f, 96.0f / side));
        picture->setPosition(at);
        panel()->addChild(picture, 2, "Item" + std::to_string(i + 1));
        const int count = counts_[static_cast<size_t>(i)];
        eng::Label* amount =
            board_ui::text(item == kItemCoins ? thousands(count) : "x" + std::to_string(count), 30);
        amount->setPosition(at + eng::Vec2(0, -82));
        panel()->addChild(amount, 3);
        ++shown_;
    }
}

void LayerTicketsBuyComplete::onButton(int) { close(); }

}  // namespace qb
