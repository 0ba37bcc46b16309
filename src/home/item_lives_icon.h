#pragma once

#include "eng/scene/node.h"

namespace eng::ui {
class Button;
}

namespace qb {

// The home screen's lives counter: the lives on the heart, the time to the next life (or "full"),
// the endless sign while unlimited lives run; a release opens the lives or the refill popup.
class ItemLivesIcon : public eng::Node {
  public:
    static constexpr const char* kCountName = "Text_Count";
    static constexpr const char* kTimeName = "Text_Time";
    static constexpr int kTextFull = 9;

    static ItemLivesIcon* create();
    // Builds the icon's button on `layoutNode` and adds the icon to `home`; refreshes every 1.0 s.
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
