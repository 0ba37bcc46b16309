/*
 * Sells extra shots and routes a refusal to the next popup. buy() tries an owned item first and
 * coins second, and closes only when one of them pays; decline() asks declineChoice() what follows
 * and adds it to the same parent. refresh() shows the means of payment that buy() will use, so
 * both must keep testing the same item count and pricing by purchases_.
 */
#include "level/layer_out_of_moves.h"

#include <string>

#include "board/level_config.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "level/extra_shots.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_confirm_quit_level.h"
#include "level/layer_quit_level.h"

namespace qb {

namespace {
constexpr int kTextTitle = 202;
constexpr int kTextOffer = 203;
constexpr int kTextOwnedSuffix = 204;
constexpr int kTextDecline = 205;
}  // namespace

LayerOutOfMoves* LayerOutOfMoves::create() { return eng::createAndInit<LayerOutOfMoves>(); }

void LayerOutOfMoves::openOn(eng::Node* parent, int z) {
    if (!parent) return;
    const std::string name = getNameTableEntry(kNameEntry);
    // This lookup finds the popup by the name given to addChild() below; if the two differed,
    // repeated calls would stack offers.
    if (parent->getChildByName(name)) return;
    parent->addChild(create(), z, name);
}

bool LayerOutOfMoves::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacity)) return false;
    if (eng::Node* title = getPanelChild(kEntryTitle)) setLocalizedText(title, kTextTitle);
    bindPanelButton(kEntryClose);
    if (eng::Node* label = textChild(bindPanelButton(kEntryDecline))) setLocalizedText(label, kTextDecline);
    if (eng::Node* offer = getPanelChild(kEntryOffer)) setLocalizedText(offer, kTextOffer);
    bindPanelButton(kEntryBuy);
    refresh();
    return true;
}

void LayerOutOfMoves::refresh() {
    eng::Node* buy = getPanelChild(kEntryBuy);
    eng::Node* price = childByEntry(buy, kEntryPrice);
    eng::Node* owned = childByEntry(buy, kEntryItemCount);
    const int count = Inventory::getCount(kItemAddFiveMoves);
    // Only the side about to be shown gets new text: with 3 items the count reads 3 plus the
    // suffix, with none the price is looked up for purchases_.
    if (count > 0) {
        if (owned) setLocalizedText(owned, std::to_string(count) + " " + getStringById(kTextOwnedSuffix));
    } else if (price) {
        setLocalizedText(price, TextTable::formatThousands(LevelConfig::extraBubblesCost(purchases_)));
    }
    // The two tests are exact opposites, so the count and the price never show together.
    if (owned) owned->setVisible(count > 0);
    if (price) price->setVisible(count <= 0);
}

void LayerOutOfMoves::onButton(int tag) {
    // Only kTagBuy can spend anything; every other tag declines.
    if (tag == kTagBuy) {
        buy();
    } else {
        decline();
    }
}

void LayerOutOfMoves::buy() {
    // An owned item goes before coins. Using one leaves purchases_ alone, so it does not count
    // towards the coin price.
    if (Inventory::getCount(kItemAddFiveMoves) > 0) {
        Inventory::addItem(kItemAddFiveMoves, -1);
        grantExtraShots(kExtraShots);
        close();
        return;
    }
    // The price is read before purchases_ goes up, so the player pays the amount refresh() worked
    // out from the same value.
    if (ItemCoins::spend(LevelConfig::extraBubblesCost(purchases_))) {
        grantExtraShots(kExtraShots);
        ++purchases_;
        close();
        return;
    }
    // Reached when spend() returns false: no shots are granted, purchases_ stays as it was and the
    // popup remains open, so declining is still possible.
    playSoundEffect(kSoundButton);
}

LayerOutOfMoves::Decline LayerOutOfMoves::declineChoice() {
    // Either video offer is enough, and it wins even when there is something to forfeit;
    // hasCollectedInLevel() matters only when neither is available.
    if (canOfferThreeMoves() || canOfferFiveMoves()) return Decline::VideoOffer;
    if (!LayerConfirmQuitLevel::hasCollectedInLevel()) return Decline::QuitLevel;
    return Decline::ConfirmQuit;
}

void LayerOutOfMoves::decline() {
    // Each next popup opens over this one, where it sits.
    eng::Node* parent = getParent();
    switch (declineChoice()) {
        case Decline::VideoOffer:
            if (parent)
                parent->addChild(LayerAddMovesVideo::create(), getLocalZOrder(),
                                 getNameTableEntry(LayerAddMovesVideo::kNameEntry));
            // Comes after the parent and z-order have been used for the new popup. Without a
            // parent nothing is opened, but this popup still closes.
            close();
            break;
        case Decline::QuitLevel:
            playSoundEffect(kSoundButton);
            if (parent) parent->addChild(LayerQuitLevel::create(), getLocalZOrder(), LayerQuitLevel::kName);
            close();
            break;
        case Decline::ConfirmQuit:
            // This popup stays open under the confirmation, whose continue comes back to it; a second
            // tap must not stack a second confirmation.
            if (parent && !parent->getChildByName(LayerConfirmQuitLevel::kName)) {
                parent->addChild(LayerConfirmQuitLevel::create(), getLocalZOrder(),
                                 LayerConfirmQuitLevel::kName);
            }
            break;
    }
}

}  // namespace qb
