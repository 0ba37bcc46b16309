/*
 * Asks whether to leave a running magic pair board. Staying just closes the popup; leaving removes
 * the board from the shared parent and, once the popup closes, puts the map in its place.
 */
#include "events/wheels/layer_magic_pair_quit.h"

#include "eng/ui/button.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_board.h"

namespace qb {

namespace {
constexpr int kTextTitle = 511, kTextMessage = 512, kTextLeave = 513, kTextStay = 514;
}  // namespace

LayerMagicPairQuit* LayerMagicPairQuit::create() { return eng::createAndInit<LayerMagicPairQuit>(); }

bool LayerMagicPairQuit::init() {
    if (!initPopup(eng::Size(600, 480), kTextTitle, LayerMagicPair::kColour)) return false;
    addText(kTextMessage, 30, eng::Vec2(300, 290), eng::Size(520, 150));
    addButton(kTextStay, eng::Size(270, 96), eng::Vec2(160, 100), kTagStay);
    addButton(kTextLeave, eng::Size(270, 96), eng::Vec2(440, 100), kTagLeave);
    addCloseButton(kTagStay);
    return true;
}

void LayerMagicPairQuit::onButton(int tag) {
    // Every tag but kTagLeave counts as staying, which covers the close cross too.
    if (tag != kTagLeave) {
        close();
        return;
    }
    eng::Node* parent = getParent();
    if (parent) parent->removeChildByName(LayerMagicPairBoard::kName);
    // The map is looked up by name first, so a map already under the parent is not doubled.
    close([parent] {
        if (parent && !parent->getChildByName(LayerMagicPair::kName)) {
            if (LayerMagicPair* map = LayerMagicPair::create())
                parent->addChild(map, LayerMagicPair::kZOrder, LayerMagicPair::kName);
        }
    });
}

}  // namespace qb
