#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The storage button of the merge screen: a tap opens the storage popup, and it is the board's drop
// target beside the grid. An item dragged over it (within 70 points) makes it bob while a slot is
// free, or shake when none is; dropped there, the item goes into the first free slot.
class ItemButtonStorage : public eng::Node {
  public:
    static constexpr const char* kName = "ItemButtonStorage";
    static constexpr float kHoverReach = 70;
    enum class Hover { None, Free, Full };

    static ItemButtonStorage* create();
    bool init() override;
    // A dragged item passes over the point (world coordinates) outside the grid.
    virtual void onItemMoved(eng::Vec2 worldPoint);
    // True when the storage took the item dropped at the point; with every slot taken it shows a tip.
    virtual bool onItemDropped(eng::Vec2 worldPoint, int type, int level);
    bool hovers(eng::Vec2 worldPoint) const;
    Hover hover() const { return hover_; }
    // Opens the storage popup over the merge screen.
    void openStorage();

  protected:
    friend class eng::Factory;
    ItemButtonStorage() = default;

  private:
    void setHover(Hover hover);

    eng::Node* picture_ = nullptr;
    Hover hover_ = Hover::None;
};

}  // namespace qb
