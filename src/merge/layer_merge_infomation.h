#pragma once

#include "merge/layer_merge_popup.h"

namespace eng::ui {
class Text;
}

namespace qb {

// The item info popup: an item's name and level, its picture, and the whole level chain of its line
// with the levels not yet discovered locked.
class LayerMergeInfomation : public LayerMergePopup {
  public:
    static constexpr const char* kName = "LayerMergeInfomation";
    static LayerMergeInfomation* create();
    bool init() override;
    void showItem(int type, int level);

    // One level of a line as the collection and the info draw it: a tile with the level's picture
    // when it is discovered, else a lock, and "lv.N" under it.
    static eng::Node* createLevelCell(int type, int level);

  protected:
    friend class eng::Factory;
    LayerMergeInfomation() = default;

  private:
    eng::ui::Text* name_ = nullptr;
    eng::Node* picture_ = nullptr;
    eng::Node* chain_ = nullptr;
};

}  // namespace qb
