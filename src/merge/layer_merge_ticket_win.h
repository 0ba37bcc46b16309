#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The merge panel of the level-won screen: creating it banks the tickets the level's counter
// collected (int "merge_ticket"; 15 make a chest the next time the merge screen opens).
class LayerMergeTicketWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerChest = 15;
    static LayerMergeTicketWin* create();
    bool init() override;
    void show();
    // int "merge_ticket", 0 when negative.
    static int tickets();
    // The bar's percentage for t banked tickets: (t mod 15) / 15 x 100, in floating point.
    static double percentOf(int tickets);
    // The chest badge: the chests the tickets will make plus the kind-0 chests held.
    static int badgeOf(int tickets);
    // The bar moves only when the percentage changed; the texts are redrawn whenever the tickets
    // changed, also by a whole multiple of 15 (the bar then stands still but the badge has grown).
    static bool barMoves(int t0, int t1) { return percentOf(t0) != percentOf(t1); }
    static bool textsChange(int t0, int t1) { return t0 != t1; }

  protected:
    friend class eng::Factory;
    LayerMergeTicketWin() = default;

  private:
    void drawTexts(int t);
};

}  // namespace qb
