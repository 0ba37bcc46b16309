#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The shell tower's home icon: the countdown, and a badge when a free climb is ready; a tap opens
// the tower. Visible while the event runs.
class LayerShellIcon : public eng::Node {
  public:
    static constexpr const char* kName = "LayerShellIcon";
    static LayerShellIcon* create();
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();

  protected:
    friend class eng::Factory;
    LayerShellIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
