#pragma once

#include "eng/scene/node.h"

namespace eng {
class Label;
}

namespace qb {

// The small countdown of the events' screens: a clock face whose two hands turn for ever and the
// time left beside it. The owner calls showTimeLeft every second.
class NodeEventTimer : public eng::Node {
  public:
    static constexpr const char* kName = "NodeEventTimer";
    static NodeEventTimer* create();
    // Builds the clock on `place` and adds the node to `owner` (which runs its hands).
    void attachTo(eng::Node* place, eng::Node* owner);
    void showTimeLeft(int seconds);
    const eng::Label* timeText() const { return time_; }

  protected:
    friend class eng::Factory;
    NodeEventTimer() = default;

  private:
    eng::Label* time_ = nullptr;
};

}  // namespace qb
