#pragma once

#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace qb {

// The mascot's short message on the board: it pops in and floats away.
class NodeTolboSign : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 493;
    static constexpr int kSignText = 50;
    static constexpr float kTallShift = 80;

    static NodeTolboSign* create();
    bool init() override;

    // Shows the message unless it is showing already.
    void show();

    eng::Node* getText() const { return text_; }

  private:
    eng::Node* root_ = nullptr;  // children of this node
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* text_ = nullptr;

  protected:
    NodeTolboSign() = default;
    friend class eng::Factory;
};

}  // namespace qb
