#pragma once

#include "eng/scene/scene.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace qb {

class LayerMergeBoard;
class NodeMergeItem;

// The panel under the merge screen's top bar that describes the selected board item and offers to
// sell it or to free it from its bonus bubble.
class ItemMergeInfoBoard : public eng::Node {
  public:
    static ItemMergeInfoBoard* create();
    bool init() override;
    void setBoard(LayerMergeBoard* board) { board_ = board; }
    // Where sold coins fly to, in world coordinates.
    void setCoinsTarget(eng::Vec2 worldTarget) { coinsTarget_ = worldTarget; }
    // Keeps the item (or none) and its cell and redraws.
    void show(NodeMergeItem* item, int column, int row);
    NodeMergeItem* shownItem() const { return item_; }
    void sell();
    void freeItem();
    // The item's level chain in the item info popup.
    void showInfo();

  protected:
    friend class eng::Factory;
    ItemMergeInfoBoard() = default;

  private:
    void redraw();

    LayerMergeBoard* board_ = nullptr;
    NodeMergeItem* item_ = nullptr;
    int column_ = -1, row_ = -1;
    eng::Vec2 coinsTarget_;
    eng::ui::Text* title_ = nullptr;
    eng::ui::Text* line_ = nullptr;
    eng::ui::Button* sell_ = nullptr;
    eng::ui::Button* free_ = nullptr;
    eng::ui::Button* info_ = nullptr;
    eng::Node* picture_ = nullptr;
};

}  // namespace qb
