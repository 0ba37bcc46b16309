#pragma once

#include <vector>

#include "eng/scene/scene.h"

namespace eng::ui {
class LoadingBar;
class Text;
}  // namespace eng::ui

namespace qb {

// The merge panel of the level-won screen: creating it banks the tickets the level's counter
// collected (int "merge_ticket"; 15 make a chest the next time the merge screen opens) and runs the
// bar from the tickets before to the tickets after, over the top when a chest's worth was passed.
class LayerMergeTicketWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerChest = 15;
    static constexpr float kBarWidth = 222;
    static constexpr float kMoveDelay = 0.78333f;

    // One stretch of the bar's run: from one percentage to another in so many seconds.
    struct BarLeg {
        double from, to, seconds;
        bool operator==(const BarLeg&) const = default;
    };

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
    // The run from t0 to t1 tickets: one leg up, or up to full and again from empty when the
    // percentage fell (a chest's worth was passed), none when it stayed.
    static std::vector<BarLeg> barLegs(int t0, int t1);
    // The pointer's x over the bar for a percentage.
    static float pointerX(double percent) { return static_cast<float>(percent / 100 * kBarWidth); }

    float barPercent() const;
    float pointerPosition() const;

  protected:
    friend class eng::Factory;
    LayerMergeTicketWin() = default;

  private:
    void build();
    void drawTexts(int t);
    void run(const std::vector<BarLeg>& legs, int t1);

    eng::ui::LoadingBar* bar_ = nullptr;
    eng::Node* pointer_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::ui::Text* badgeText_ = nullptr;
    eng::ui::Text* progress_ = nullptr;
};

}  // namespace qb
