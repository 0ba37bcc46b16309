#pragma once

#include "eng/scene/scene.h"

namespace eng::ui {
class Button;
}

namespace qb {

// The orders button on the merge screen: locked until the collection opens the orders, with a dot
// while some order can be delivered; a tap opens the orders screen. It recounts on every change of
// the board, and places magic stones that orders still owe once the board has room.
class ItemOrderIcon : public eng::Node {
  public:
    static constexpr const char* kName = "ItemOrderIcon";
    static ItemOrderIcon* create();
    bool init() override;
    ~ItemOrderIcon() override;
    // Binds the icon to its place on the merge screen and adds itself to the screen.
    void setRootNode(eng::Node* place, eng::Node* mergeScreen);
    // Where reward flights of the orders screen end, in world coordinates.
    void setRewardTarget(eng::Vec2 worldTarget) { target_ = worldTarget; }
    void refresh();
    void open();
    bool isLocked() const { return locked_; }
    bool showsReady() const;

  protected:
    friend class eng::Factory;
    ItemOrderIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* screen_ = nullptr;
    eng::ui::Button* button_ = nullptr;
    eng::Node* dot_ = nullptr;
    eng::Node* lock_ = nullptr;
    eng::Vec2 target_;
    bool locked_ = true;
};

}  // namespace qb
