#pragma once

#include "eng/scene/node.h"

namespace qb {

// The home screen's icon of the timed level-coin bonus: shown with its time left while the bonus
// runs, hidden otherwise; a release opens the bonus's info popup.
class ItemLevelCoin100Per : public eng::Node {
  public:
    static constexpr const char* kName = "ItemLevelCoin100Per";
    static constexpr int kLayoutEntry = 374;
    static constexpr int kButtonEntry = 35;
    static constexpr int kFrameEntry = 3;
    static constexpr int kTimeEntry = 37;

    static ItemLevelCoin100Per* create();
    // Binds the icon to its layout placed in the home layout and adds it to `home`; refreshes every
    // 1.0 s.
    void setRootBoard(eng::Node* layoutNode, eng::Node* home);
    void refresh();

  protected:
    friend class eng::Factory;
    ItemLevelCoin100Per() = default;

  private:
    eng::Node* layoutNode_ = nullptr;
    eng::Node* time_ = nullptr;
};

}  // namespace qb
