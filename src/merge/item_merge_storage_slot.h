#pragma once

#include <functional>

#include "eng/scene/scene.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

namespace qb {

// One slot of the storage popup: below the slot count it shows its stored item (tap: back to the
// board; "i": the item's level chain) or nothing; the slot at the count is the buy slot with its
// price.
class ItemMergeStorageSlot : public eng::Node {
  public:
    struct Actions {
        std::function<void(int)> takeOut, buy, info;
    };
    static constexpr float kScale = 0.95f;
    static ItemMergeStorageSlot* create(int index, Actions actions);
    bool init() override;
    int index() const { return index_; }
    // Draws the slot from the storage lists (reloaded by the caller).
    void redraw();
    // The picture shrinks away, then the slot redraws.
    void playTakenOut();

  protected:
    friend class eng::Factory;
    ItemMergeStorageSlot() = default;

  private:
    int index_ = 0;
    Actions actions_;
    eng::ui::Button* slot_ = nullptr;
    eng::ui::Button* buy_ = nullptr;
    eng::ui::Button* info_ = nullptr;
    eng::ui::Text* buyLabel_ = nullptr;
    eng::Sprite* picture_ = nullptr;
};

}  // namespace qb
