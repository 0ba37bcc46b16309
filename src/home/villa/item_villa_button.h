#pragma once

#include "eng/scene/node.h"

namespace qb {

// The home screen's villa button: it opens the villa choice.
class ItemVillaButton : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 417;
    static constexpr int kButtonEntry = 302;

    static ItemVillaButton* create();
    void attachTo(eng::Node* node, eng::Node* home);

  protected:
    friend class eng::Factory;
    ItemVillaButton() = default;
};

}  // namespace qb
