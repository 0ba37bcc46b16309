#pragma once

#include "eng/scene/node.h"

namespace qb {

// The home screen's lives counter: the lives on the heart, the time to the next life (or "full"),
// the endless sign while unlimited lives run; a release opens the lives or the refill popup.
class ItemLivesIcon : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 305;
    static constexpr int kButtonEntry = 302;
    static constexpr int kTimeEntry = 309;
    static constexpr int kCountEntry = 32;
    static constexpr int kPerkGroupEntry = 307;
    static constexpr int kPerkEntry = 308;
    static constexpr int kTextFull = 9;

    static ItemLivesIcon* create();
    // Binds the icon to its layout placed in the home layout and adds it to `home`; refreshes every
    // 1.0 s.
    void setRootBoard(eng::Node* layoutNode, eng::Node* home);
    void refresh();

  protected:
    friend class eng::Factory;
    ItemLivesIcon() = default;

  private:
    eng::Node* home_ = nullptr;
    eng::Node* count_ = nullptr;
    eng::Node* time_ = nullptr;
    eng::Node* perk_ = nullptr;
};

}  // namespace qb
