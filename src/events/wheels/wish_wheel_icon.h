#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The wish wheel's home icon: a small wheel with the countdown; with ten tickets or more a badge counts
// the spins they buy, the caption shows and the wheel rocks. A tap opens the wheel. Visible while the
// event runs.
class WishWheelIcon : public eng::Node {
  public:
    static constexpr const char* kName = "WishWheelIcon";
    static constexpr int kRockTag = 740;
    static WishWheelIcon* create();
    bool init() override { return eng::Node::init(); }
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onButton();
    bool isRocking() const;

  protected:
    friend class eng::Factory;
    WishWheelIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    eng::Node* wheel_ = nullptr;
    eng::Node* caption_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
