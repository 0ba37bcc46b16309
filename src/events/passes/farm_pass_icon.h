#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The farm pass's home icon: the levels won within the step on a bar, and a red dot with the number
// of rewards to collect; a tap opens the pass. Shown once the pass is unlocked.
class FarmPassIcon : public eng::Node {
  public:
    static constexpr int kNameEntry = 751;
    static FarmPassIcon* create();
    bool init() override { return eng::Node::init(); }
    ~FarmPassIcon() override;
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();
    const std::string& progressText() const;

  protected:
    friend class eng::Factory;
    FarmPassIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    board_ui::HomeIconParts parts_;
    eng::Node* bar_ = nullptr;
};

}  // namespace qb
