#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The jackpot's home icon: the countdown and the free balls; a tap opens the jackpot scene. Binding it
// turns a full ticket meter into a ball. Visible while the event runs.
class LayerJackpotIcon : public eng::Node {
  public:
    static constexpr const char* kName = "LayerJackpotIcon";
    static LayerJackpotIcon* create();
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();

  protected:
    friend class eng::Factory;
    LayerJackpotIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
