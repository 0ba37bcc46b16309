#pragma once

#include "eng/base/geometry.h"
#include "eng/scene/node.h"

namespace eng {
class ActionTimeline;
}

namespace qb {

// The villa's star counter on the home screen; the villa's star flight starts at its icon.
class ItemVillaStar : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 411;
    static constexpr int kNameEntry = 842;
    static constexpr int kButtonEntry = 302;
    static constexpr int kIconEntry = 165;

    static ItemVillaStar* create();
    // Binds the counter to its node of the home layout and adds itself to `home`.
    void attachTo(eng::Node* node, eng::Node* home);
    void refresh();
    eng::Vec2 iconWorldPosition() const { return iconWorld_; }
    // The counter bound to a home scene; nullptr when none is.
    static ItemVillaStar* of(eng::Node* home);

  protected:
    friend class eng::Factory;
    ItemVillaStar() = default;

  private:
    eng::Node* node_ = nullptr;
    eng::Node* text_ = nullptr;
    eng::Vec2 iconWorld_;
};

}  // namespace qb
