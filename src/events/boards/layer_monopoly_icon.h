#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The monopoly's home icon: the countdown and the dice waiting (the tickets' dice counted in); a tap
// opens the board. Visible while the event runs.
class LayerMonopolyIcon : public eng::Node {
  public:
    static constexpr const char* kName = "LayerMonopolyIcon";
    static LayerMonopolyIcon* create();
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();

  protected:
    friend class eng::Factory;
    LayerMonopolyIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
