/*
 * Shows the coins of a paid break and settles the debt when the player collects. onButton reads
 * the debt, clears it, plays the flight if the home scene exists, closes, and then tells the home
 * scene to go on. No coins are credited here.
 */
#include "events/boards/layer_piggy_bank_open.h"

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_piggy_bank.h"
#include "formats/name_table.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kDimOpacity = 150;
constexpr float kCheerAfter = 1.167f;
const eng::Vec2 kCoinsFrom(360, 640);
}  // namespace

LayerPiggyBankOpen* LayerPiggyBankOpen::create() { return eng::createAndInit<LayerPiggyBankOpen>(); }

bool LayerPiggyBankOpen::init() {
    if (!PopupLayer::init()) return false;
    initPopup(getNameTableEntry(kLayoutEntry), kDimOpacity);
    showPiggyPicture(getPanel(), true);
    // The amount comes from the stored debt and not from count(), which a new cycle may have
    // emptied since the break.
    setLocalizedText(getPanelChild(kEntryAmount),
                     TextTable::formatThousands(LayerPiggyBank::pendingOpenCoins()));
    setLocalizedText(textChild(bindPanelButton(kEntryAction)), kTextCollect);
    runAction(eng::Sequence::create(eng::DelayTime::create(kCheerAfter),
                                    eng::CallFunc::create([] { playSoundEffect("yk_tir_homework"); })));
    return true;
}

void LayerPiggyBankOpen::onButton(int tag) {
    if (tag != kTagCollect) return;
    // The debt must be read before collectOpen zeroes it. A repeated tap then finds 0 and starts
    // no second flight.
    const int coins = LayerPiggyBank::pendingOpenCoins();
    LayerPiggyBank::collectOpen();
    if (SceneHome* home = SceneHome::instance; home && coins > 0) {
        // On a tall screen the flight starts kTallScreenPopupShift away from y = 640; elsewhere it
        // starts at kCoinsFrom itself.
        const eng::Vec2 from =
            isTallScreen() ? eng::Vec2(kCoinsFrom.x, kCoinsFrom.y + kTallScreenPopupShift) : kCoinsFrom;
        ItemCoins::playCoinsFlyDisplay(home, from, SceneHome::coinsFlyTarget(), coins);
    }
    close();
    // The entry chain goes on with the piggy's leaving.
    eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
}

}  // namespace qb
