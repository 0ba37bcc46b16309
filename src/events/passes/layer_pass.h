#pragma once

#include <array>

#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "events/passes/pass_ui.h"

namespace qb {

class LayerMultiItems;

// What the farm pass and the monthly pass share: a screen of `Steps` rows in a scroll view, each row
// with a reward slot on either track, the ticks of what is collected and the mark of a reached step;
// a close that tells the entry chain and the pass's home icon.
template <int Steps>
class LayerPass : public eng::Layer {
  public:
    static constexpr int kSteps = Steps;
    static constexpr int kLevelsPerStep = 10;

    eng::ui::ScrollView* getScrollView() const { return scroll_; }

  protected:
    struct Row {
        eng::Node* row = nullptr;
        eng::Node* slots[2] = {nullptr, nullptr};
        eng::Node* ticks[2] = {nullptr, nullptr};
        eng::Node* reached = nullptr;
    };

    // Puts track t's reward slot on the row at `at`, with its collected tick (hidden until refreshed).
    void addSlot(Row& r, int t, eng::Node* slot, eng::Vec2 at, eng::Vec2 tickAt, int tickZ) {
        slot->setPosition(at);
        r.row->addChild(slot, 1);
        r.slots[t] = slot;
        r.ticks[t] = pass_ui::tick();
        r.ticks[t]->setPosition(tickAt);
        slot->addChild(r.ticks[t], tickZ);
    }
    // A step not reached yet is greyed and has no reached mark.
    static void showReached(Row& r, bool reached) {
        r.row->setColor(reached ? eng::Color3B::WHITE : pass_ui::kLockedTint);
        r.reached->setVisible(reached);
    }
    // Starts the close (once; no button acts afterwards) and tells the home icon, which re-reads the pass.
    void closePass(const char* iconChanged) {
        closing_ = true;
        pass_ui::closeScreen(this, true);
        eng::NotificationCenter::getInstance()->postNotification(iconChanged);
    }

    std::array<Row, Steps> rows_{};
    eng::ui::ScrollView* scroll_ = nullptr;
    bool closing_ = false;
};

}  // namespace qb
