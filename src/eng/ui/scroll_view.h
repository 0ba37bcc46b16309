#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "eng/ui/layout.h"

namespace eng::ui {

// A window onto a larger inner container that the finger drags (with inertia after a flick) or the
// code scrolls to a position over a given time. Children added to the scroll view go into the inner
// container, whose bottom-left corner sits at the inner position: (0, 0) shows the bottom of the
// content, (0, viewHeight - innerHeight) its top. The container never leaves its bounds.
//
// Touches: a touch on the view's empty area scrolls; a touch on a widget inside reaches both the
// widget and the view, and once the finger has moved more than kCancelThreshold points the view
// takes it over and cancels the widget's touch, so no release acts after a scroll. Content scrolled
// out of the window takes no touches, and the window clips what the content draws.
class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,         // the inner container moved
        SCROLLING_BEGAN,   // a drag took over the touch
        SCROLLING_ENDED,   // the finger that dragged lifted
        AUTOSCROLL_ENDED,  // a timed scroll or a flick came to rest
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // How far (points, along the scroll direction) a finger moves before the view scrolls.
    static constexpr float kCancelThreshold = 10.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction d) { direction_ = d; }

    // --- content ------------------------------------------------------------
    Layout* getInnerContainer() const { return inner_.get(); }
    // At least the view's own size on each axis; the position is kept, within the new bounds.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Places the container as given (no bounds applied), reporting SCROLLING and edges reached.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Lookups see the content, as callers expect of a list.
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const override;
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }

    // --- scrolling ----------------------------------------------------------
    // time <= 0 jumps. attenuated: slows down towards the end instead of moving evenly.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    // 0 = top, 100 = bottom.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    // To an inner position (within the bounds).
    void scrollToPosition(const Vec2& innerPosition, float time, bool attenuated);
    void jumpToTop() { scrollToTop(0, false); }
    void jumpToBottom() { scrollToBottom(0, false); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
    bool isAutoScrolling() const { return autoScrolling_ || inertia_; }
    bool isDragging() const { return dragging_; }

    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }

    // A thin bar along the right (vertical) or bottom (horizontal) edge; width 0 hides it too.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarWidth(float width) { scrollBarWidth_ = width; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The lowest inner position; the highest is (0, 0).
    Vec2 getMinInnerPosition() const;

    // Widgets inside hand their touches here (Widget does this itself).
    void interceptTouch(Widget* child, TouchEventType type, Touch* touch);

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentGlobalZ) override;

  protected:
    friend class eng::Factory;
    ScrollView();

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onContentSizeChanged() override;

  private:
    void beginTracking(Touch* touch);
    void trackMove(Vec2 location);
    void endTracking(Vec2 location, bool cancelled);
    Vec2 clampToBounds(Vec2 p) const;
    Vec2 alongDirection(Vec2 v) const;
    void moveInner(Vec2 position);
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    void fire(EventType type);
    double now() const;

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;

    // The finger being tracked.
    int trackingId_ = -1;
    bool dragging_ = false;
    Vec2 touchStart_, lastApplied_;
    std::vector<RefPtr<Widget>> touchedChildren_;
    struct Sample {
        double time;
        Vec2 position;
    };
    std::deque<Sample> samples_;

    // Timed scroll.
    bool autoScrolling_ = false;
    bool autoAttenuated_ = false;
    Vec2 autoFrom_, autoTo_;
    double autoTime_ = 0, autoElapsed_ = 0;

    // Flick.
    bool inertiaEnabled_ = true;
    bool inertia_ = false;
    Vec2 velocity_;

    bool scrollBarEnabled_ = true;
    float scrollBarWidth_ = 4.0f;
    EventCallback eventCallback_;
};

}  // namespace eng::ui
