/*
 * Maps a merge store id to a chest kind, adds that chest to the count held by ItemBlueChest, and
 * builds the popup that presents it. The two halves meet only in the static type: init reads it to
 * pick the picture and the coin text, and creditChest leaves it as it is.
 */
#include "merge/layer_merge_store_complete.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "merge/item_blue_chest.h"

namespace qb {

namespace {

constexpr int kTextTitle = 444;
constexpr int kTextOk = 445;
const eng::Size kPanel(560, 560);

}  // namespace

int LayerMergeStoreComplete::type = 1;

int LayerMergeStoreComplete::typeOfStoreId(int storeId) {
    switch (storeId) {
        case 23:
            return 1;
        case 24:
        case 25:
            return 2;
        default:
            return 0;
    }
}

// Id 24 maps to kind 2 and adds one kind-2 chest; id 22 maps to 0, so the condition fails and no
// count changes.
void LayerMergeStoreComplete::creditChest(int storeId) {
    if (const int kind = typeOfStoreId(storeId)) ItemBlueChest::addCount(1, kind);
}

LayerMergeStoreComplete* LayerMergeStoreComplete::create() {
    return eng::createAndInit<LayerMergeStoreComplete>();
}

bool LayerMergeStoreComplete::init() {
    if (!initPopup(kPanel, getStringById(kTextTitle))) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* p = panel();
    // One kind picks both the picture and the coin text, so they agree; every type but 1 shows
    // kind 2.
    const int kind = type == 1 ? 1 : 2;
    auto* chest = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(kind));
    chest->setName("Chest");
    chest->setPosition(eng::Vec2(kPanel.width / 2, 330));
    chest->setScale(1.2f);
    p->addChild(chest, 1);
    addText(p, "+" + std::string(kind == 1 ? "20,000" : "50,000"), 40, eng::Vec2(kPanel.width / 2, 200),
            eng::Size(300, 56))
        ->setName("Coins");
    addButton(p, "ButtonOk", getStringById(kTextOk), eng::Size(240, 90), eng::Vec2(kPanel.width / 2, 90),
              [this] { close(); });
    return true;
}

}  // namespace qb
