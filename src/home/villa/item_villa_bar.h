#pragma once

#include <vector>

#include "eng/base/geometry.h"
#include "eng/scene/node.h"
#include "home/villa/villa_gift.h"

namespace qb {

// The furniture bar on the home screen: pieces bought in the shown room out of the room's goal, and
// the room's completion gift.
class ItemVillaBar : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 414;
    static constexpr int kButtonEntry = 302;
    static constexpr int kBarEntry = 416;

    // A room has just been completed and the villa choice is due to play its unlock.
    static bool villaGiftPending;

    static ItemVillaBar* create();
    void attachTo(eng::Node* node, int room, eng::Node* home);
    void refresh(bool animate);
    // The bar's step after a purchase: 1.3 s later, an animated refresh.
    void collect(eng::Vec2 position);

    // The gift of a room whose bar goal has just been reached: drawn, credited and counted as
    // collected at once; the bar shows it afterwards. Empty when no gift is due.
    static std::vector<VillaGiftItem> claimGift(int room);
    // Rewards credited but not yet shown, for the room (taken by the bar that shows them).
    static std::vector<VillaGiftItem> takeUnshownGift(int room);

  protected:
    friend class eng::Factory;
    ItemVillaBar() = default;

  private:
    void showBar(int bought, int goal, bool animate);

    eng::Node* node_ = nullptr;
    eng::Node* home_ = nullptr;
    eng::Node* text_ = nullptr;
    eng::Node* bar_ = nullptr;
    int room_ = 0;
};

}  // namespace qb
