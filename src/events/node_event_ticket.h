#pragma once

#include <string>

#include "eng/base/geometry.h"
#include "eng/scene/node.h"

namespace qb {

// What the HUD ticket counters of the timed events share: bound to a HUD node that shows only while
// the event runs, a label "Text" under a named child showing "x" + count, and a count of the tickets
// collected in the running level, kept by each counter class in its own static.
class NodeEventTicket : public eng::Node {
  public:
    using TimeLeftFn = int (*)();

    // Binds to `hudNode`: visible only while timeLeft() >= 1; adds this counter to `hud`; finds the
    // label "Text" under the child of name-table entry `labelEntry` of hudNode; count = 0; refresh.
    void bind(eng::Node* hudNode, eng::Node* hud, int labelEntry);
    // The label shows "x" + count.
    void refresh();
    // n tickets from `worldPoint` (in world coordinates): counted at once, then shown.
    void addFlownTickets(eng::Vec2 worldPoint, int n);

    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kRefreshAfter = 1.0f / 3.0f;
    // The trail every ticket flight leaves behind it.
    static constexpr const char* kTrailFile = "motorbike/Trav_shepherd.plist";

  protected:
    NodeEventTicket(int& count, TimeLeftFn timeLeft) : count_(count), timeLeft_(timeLeft) {}
    eng::Node* hudNode() const { return hudNode_; }
    // Counted at once; `picture` (the event's ticket, may be null) and the trail fly from
    // `worldPoint` to the middle of the counter in kFlySeconds, the counter pops, and its label
    // shows the new count kRefreshAfter later.
    void flyPicture(eng::Vec2 worldPoint, int n, eng::Node* picture);

  private:
    int& count_;
    TimeLeftFn timeLeft_;
    eng::Node* hudNode_ = nullptr;  // the HUD owns it
    eng::Node* label_ = nullptr;    // inside hudNode_
};

}  // namespace qb
