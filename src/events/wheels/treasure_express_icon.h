#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The treasure express's home icon: the countdown and, from 10 tickets on, a badge with the spins
// they pay for; a tap opens the express. Visible while the event runs.
class TreasureExpressIcon : public eng::Node {
  public:
    static constexpr const char* kName = "TreasureExpressIcon";
    static TreasureExpressIcon* create();
    bool init() override { return eng::Node::init(); }
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();
    bool badgeShown() const;
    std::string badgeText() const;

  protected:
    friend class eng::Factory;
    TreasureExpressIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
