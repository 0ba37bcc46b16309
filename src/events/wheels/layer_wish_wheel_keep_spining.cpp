/*
 * Shows a titled message with one OK button that closes it; it reads and changes no wheel state.
 */
#include "events/wheels/layer_wish_wheel_keep_spining.h"

#include "core/localisation.h"
#include "core/text_table.h"
#include "events/wheels/layer_wish_wheel.h"

namespace qb {

namespace {
constexpr int kTextOk = 3;
constexpr int kRowTitle = 13, kRowMessage = 19;
}  // namespace

LayerWishWheelKeepSpining* LayerWishWheelKeepSpining::create() {
    return eng::createAndInit<LayerWishWheelKeepSpining>();
}

bool LayerWishWheelKeepSpining::init() {
    // The title is the same table row that heads the wheel screen, while the OK text comes from
    // the general strings by id.
    if (!initPopup("yk_wor_must", TextTable::getString(LayerWishWheel::kTexts, kRowTitle),
                   eng::Size(560, 380), 0x5a189a))
        return false;
    addText(TextTable::getString(LayerWishWheel::kTexts, kRowMessage), 30, eng::Vec2(280, 210),
            eng::Size(480, 160));
    addButton(getStringById(kTextOk), kTagClose, eng::Vec2(280, 70), eng::Size(220, 86));
    return true;
}

void LayerWishWheelKeepSpining::onButton(int tag) {
    // Other tags leave the note open.
    if (tag == kTagClose) close("yk_for_short");
}

}  // namespace qb
