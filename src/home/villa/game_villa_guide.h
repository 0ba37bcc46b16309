#pragma once

#include "eng/scene/node.h"
#include "eng/ui/widget.h"

namespace eng {
class ActionTimeline;
}

namespace qb {

class GameVillaLayer;

// The one-time tutorial that walks the player through buying the first piece with stars.
class GameVillaGuide : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 435;
    static constexpr int kOpenTag = 16, kBuyTag = 17, kSkipTag = 3;
    static constexpr const char* kName = "GameVillaGuide";

    // `villa` is the home scene's villa layer the guide drives.
    static GameVillaGuide* create(GameVillaLayer* villa);
    void show(int step);
    int step() const { return step_; }
    bool isClosing() const { return closing_; }
    eng::Node* openButton() const { return open_; }
    eng::Node* buyButton() const { return buy_; }
    eng::Node* skipButton() const { return skip_; }

  protected:
    friend class eng::Factory;
    GameVillaGuide() = default;
    bool initWithVilla(GameVillaLayer* villa);

  private:
    void onTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void close();

    GameVillaLayer* villa_ = nullptr;  // the home scene's, outlives the guide
    eng::Node* root_ = nullptr;
    eng::ActionTimeline* timeline_ = nullptr;
    eng::Node* finger_ = nullptr;
    eng::Node* text_ = nullptr;
    eng::Node* open_ = nullptr;
    eng::Node* buy_ = nullptr;
    eng::Node* skip_ = nullptr;
    int step_ = 0;
    bool closing_ = false;
};

}  // namespace qb
