/*
 * Displays the amounts it is given in five columns, coins first, and hands over to the
 * keep-spinning note when closed. It takes the amounts as an argument because the store may
 * already have been reset, and it credits nothing itself. The OK button leads through onButton to
 * the close callback, which adds the note.
 */
#include "events/wheels/layer_wish_wheel_complete.h"

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/text_table.h"
#include "eng/scene/label.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_wish_wheel_keep_spining.h"
#include "events/wheels/wheel_art.h"

namespace qb {

namespace {
constexpr int kTextOk = 3, kTextTitle = 17;
}

LayerWishWheelComplete* LayerWishWheelComplete::create(
    const std::array<int, LayerWishWheel::kSlots>& amounts) {
    return eng::createAndInit<LayerWishWheelComplete>(amounts);
}

bool LayerWishWheelComplete::init(const std::array<int, LayerWishWheel::kSlots>& amounts) {
    if (!initPopup("yk_wor_must", getStringById(kTextTitle), eng::Size(600, 460), 0x5a189a)) return false;
    const float xs[LayerWishWheel::kSlots] = {80, 190, 300, 410, 520};
    for (int i = 0; i < LayerWishWheel::kSlots; ++i) {
        // Without a picture the column still gets its amount, so the labels stay matched to the
        // slots.
        if (eng::Node* icon =
                wheel_art::itemPicture(LayerWishWheel::rewardItems[static_cast<size_t>(i)], 84)) {
            icon->setPosition(eng::Vec2(xs[i], 270));
            panel()->addChild(icon, 1);
        }
        const std::string text = i == 0 ? TextTable::formatThousands(amounts[0])
                                        : "X" + TextTable::formatThousands(amounts[static_cast<size_t>(i)]);
        eng::Label* label = board_ui::text(text, i == 0 ? 24 : 28);
        label->setPosition(eng::Vec2(xs[i], 200));
        panel()->addChild(label, 2);
        amounts_[static_cast<size_t>(i)] = label;
    }
    addButton(getStringById(kTextOk), kTagClose, eng::Vec2(300, 80), eng::Size(240, 90));
    return true;
}

void LayerWishWheelComplete::onButton(int tag) {
    if (tag != kTagClose) return;
    // The note takes the popup's place, above the wheel.
    const int z = getLocalZOrder();
    // The depth is read beforehand and captured by value, so the callback does not need the popup
    // itself. With no parent left, no note is added.
    close("yk_for_short", [z](eng::Node* parent) {
        if (parent)
            parent->addChild(LayerWishWheelKeepSpining::create(), z, LayerWishWheelKeepSpining::kName);
    });
}

}  // namespace qb
