#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The storage button of the merge screen, the board's drop target beside the grid. The storage
// itself comes with its own work; until then it takes nothing and the item returns to its cell.
class ItemButtonStorage : public eng::Node {
  public:
    static ItemButtonStorage* create();
    // A dragged item passes over the point (world coordinates) outside the grid.
    virtual void onItemMoved(eng::Vec2 worldPoint);
    // True when the storage took the item dropped at the point.
    virtual bool onItemDropped(eng::Vec2 worldPoint, int type, int level);

  protected:
    friend class eng::Factory;
    ItemButtonStorage() = default;
};

}  // namespace qb
