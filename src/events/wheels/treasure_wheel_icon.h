#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The treasure wheel's home icon: a gold wheel with the countdown; a paid spin waiting shows on its
// badge. A tap asks the home for the treasure wheel. Visible while the event runs.
class TreasureWheelIcon : public eng::Node {
  public:
    static constexpr const char* kName = "TreasureWheelIcon";
    static TreasureWheelIcon* create();
    bool init() override { return eng::Node::init(); }
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onButton();

  protected:
    friend class eng::Factory;
    TreasureWheelIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
