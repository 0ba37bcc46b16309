#pragma once

#include "eng/scene/node.h"

namespace eng {
class Label;
}  // namespace eng

namespace qb {

// The dream dash's icon on the home screen: a die with the countdown and a badge of the dice the
// player has (tickets counted as the dice they will give); a tap opens the event.
class LayerDreamIcon : public eng::Node {
  public:
    static constexpr const char* kName = "LayerDreamIcon";
    static LayerDreamIcon* create();
    bool init() override;
    // Binds the icon to its place of the home layout and adds it to the home scene.
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void keepOnScreen();

  protected:
    friend class eng::Factory;
    LayerDreamIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Label* badgeText_ = nullptr;
    eng::Label* countdown_ = nullptr;
};

}  // namespace qb
