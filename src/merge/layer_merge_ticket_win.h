#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The merge panel of the level-won screen: creating it banks the tickets the level's counter
// collected (int "merge_ticket"; 15 make a chest); for now "n/15" and the chests show as text.
class LayerMergeTicketWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerChest = 15;
    static LayerMergeTicketWin* create();
    bool init() override;
    // int "merge_ticket", 0 when negative.
    static int tickets();

  protected:
    friend class eng::Factory;
    LayerMergeTicketWin() = default;
};

}  // namespace qb
