#pragma once

#include "home/item_chest_icon.h"

namespace qb {

// The star chest: filled by the stars won in levels (int "star_chest_star", default 0); item 36
// lowers what it needs.
class ItemStarChestIcon : public ItemChestIcon {
  public:
    static constexpr const char* kName = "ItemStarChestIcon";
    static constexpr const char* kProgressKey = "star_chest_star";

    // Stars a full chest needs: 20 until an icon with perks recomputes it.
    static int starsNeeded;
    // Adds n to the progress, clamped to 0..starsNeeded.
    static void addStars(int n);
    static int count();

    static ItemStarChestIcon* create();

    // A star of the won-level flight lands: the burst on the icon, one more star shown and a pulse.
    // The stars were stored when the flight started; this only shows one of them arriving.
    void receiveStar();
    // Stars stored but still flying: the icon shows the progress without them.
    void setStarsInFlight(int n);

    // A Bezier control point at the middle of the segment, pushed to its left by 0.3..0.7 of its
    // length.
    static eng::Vec2 getFlyControlPoint(eng::Vec2 from, eng::Vec2 to);

  protected:
    ItemStarChestIcon();
    friend class eng::Factory;
};

}  // namespace qb
