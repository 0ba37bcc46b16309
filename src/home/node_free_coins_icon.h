#pragma once

#include "eng/scene/node.h"

namespace qb {

// The free-coins icon of the home screen's bottom row: the views left on its badge, or the time to
// the next view; a tap opens the free-coins panel.
class NodeFreeCoinsIcon : public eng::Node {
  public:
    static constexpr const char* kName = "NodeFreeCoinsIcon";
    static constexpr int kLayoutEntry = 1152;
    static constexpr int kEntryButton = 35;
    static constexpr int kEntryBadge = 36;
    static constexpr int kEntryStatus = 37;

    static NodeFreeCoinsIcon* create();
    void attachTo(eng::Node* node, eng::Node* home);
    void refresh();

  protected:
    NodeFreeCoinsIcon() = default;
    friend class eng::Factory;

  private:
    eng::Node* node_ = nullptr;
    eng::Node* layout_ = nullptr;
    eng::Node* home_ = nullptr;
};

}  // namespace qb
