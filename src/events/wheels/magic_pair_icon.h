#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The magic pair's home icon: the countdown and, once a level can be paid, a badge with the number
// of levels the tickets pay for; a tap opens the map. Visible while the event runs.
class MagicPairIcon : public eng::Node {
  public:
    static constexpr const char* kName = "MagicPairIcon";
    static MagicPairIcon* create();
    bool init() override { return eng::Node::init(); }
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();

  protected:
    friend class eng::Factory;
    MagicPairIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
