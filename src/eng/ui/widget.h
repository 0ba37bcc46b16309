#pragma once

#include <functional>
#include <string>

#include "eng/base/ref.h"
#include "eng/scene/node.h"

namespace eng {

class EventListenerTouchOneByOne;
class Sprite;
class SpriteFrame;
class Touch;

namespace ui {

class ScrollView;

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Where a picture comes from: a file name ("DEFAULT/no3.jpg") or a sprite-sheet frame name.
enum class TextureResType { LOCAL, PLIST };

// A node that takes touches. A touch that begins inside the widget's rectangle (hit-tested in world
// space, so scale and rotation count) is claimed and reported as BEGAN; moves report MOVED; lifting
// the finger reports ENDED when it is still inside, CANCELED when it was dragged off. Disabled,
// touch-disabled and hidden widgets (or widgets under a hidden ancestor) take no touches;
// transparent ones do. A swallowing widget (the default) keeps the touch from the nodes below it.
// Inside a scroll view, a widget also hands its touches to the scroll view, which cancels them once
// the finger has dragged far enough to scroll.
class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ~Widget() override;
    bool init() override;

    // --- touch --------------------------------------------------------------
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Whether the finger that pressed the widget is still over it.
    bool isHighlighted() const { return highlighted_; }
    // Inside the widget's rectangle, in world space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Inside every scroll view this widget is shown in (content scrolled out of view takes no touch).
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // Ends the touch in progress as CANCELED; the rest of that touch is ignored (scroll views use it
    // so that no release acts after a scroll).
    void cancelTouch();

    // The closest scroll view this widget is inside (nullptr when none).
    ScrollView* getEnclosingScrollView() const;

    void onEnter() override;

  protected:
    friend class eng::Factory;
    Widget();

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    void emit(TouchEventType type);
    bool isShownInTree() const;
    void registerListener();

    // Draws a frame stretched over `rect` (content space), with this widget's displayed colour and
    // opacity. Button, ImageView and LoadingBar draw their pictures with it.
    void drawFrame(Renderer& renderer, SpriteFrame* frame, const Rect& rect, const AffineTransform& transform,
                   float globalZ);
    // The frame for a picture name (a placeholder of `size` when nothing lists it).
    static SpriteFrame* frameFor(const std::string& name, TextureResType type, const Size& size);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    int touchId_ = -1;
    bool touchCancelled_ = false;
    TouchCallback touchCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<Sprite> painter_;  // draws pictures; never in the tree
};

}  // namespace ui
}  // namespace eng
