/*
 * Shows a clipped window onto a larger inner container and moves that container by code, by a
 * dragging finger or by the flick a drag leaves behind. These movements all end in moveInner,
 * which sets the position and reports the move and any edge reached; a resize of the view is the
 * exception and sets it silently. update plays a timed scroll or a flick frame by frame, and a new
 * touch stops either. Touches arrive from the view's own listener or from a widget inside through
 * interceptTouch, and trackingId_ holds both routes to one finger.
 */
#include "eng/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "eng/action/action.h"
#include "eng/render/renderer.h"
#include "eng/runtime/director.h"
#include "eng/runtime/touch.h"

namespace eng::ui {

namespace {
// A flick's speed falls by e every 1/kInertiaDecay seconds; below kInertiaStop points/s it rests.
constexpr float kInertiaDecay = 4.0f;
constexpr float kInertiaStop = 10.0f;
// The finger's speed at release is measured over this much of its last movement.
constexpr double kVelocityWindow = 0.1;
// A position within this distance of an edge counts as being at it, so float rounding neither
// misses an arrival nor reports it twice.
constexpr float kEdgeEpsilon = 1e-3f;
}  // namespace

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    inner_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The container stands between the view and its content, so a fade or tint of the view has to
    // pass through it.
    inner_->setCascadeOpacityEnabled(true);
    inner_->setCascadeColorEnabled(true);
    inner_->setContentSize(contentSize_);
    // The base version is needed here: this class's addChild forwards to inner_, which would make
    // the container its own child.
    Node::addChild(inner_.get(), 0);
    setTouchEnabled(true);
    return true;
}

// --- content -------------------------------------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child == inner_.get()) return;  // the container belongs to the view
    inner_->removeChild(child, cleanup);
}
// Empties the container but leaves the container itself in place, so inner_ stays usable.
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

// A 300-point-high request in a 400-point-high view gives a 400-point container. Shrinking can
// also move the content: in that view, a container going from 1000 to 700 points high while at y =
// -600 is pulled to -300 and reports SCROLLING and SCROLL_TO_TOP.
void ScrollView::setInnerContainerSize(const Size& size) {
    inner_->setContentSize(
        Size(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)));
    moveInner(clampToBounds(inner_->getPosition()));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// Does not end a running scroll: a timed one returns to its own path at the next update, while a
// flick carries on from the new place.
void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInner(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::onContentSizeChanged() {
    // Until init has created the container there is nothing to fit.
    if (!inner_) return;
    const Size& s = inner_->getContentSize();
    inner_->setContentSize(
        Size(std::max(s.width, contentSize_.width), std::max(s.height, contentSize_.height)));
    // Set directly instead of through moveInner, so a resize of the view raises no scroll events.
    inner_->setPosition(clampToBounds(inner_->getPosition()));
}

Vec2 ScrollView::getMinInnerPosition() const {
    const Size& inner = inner_->getContentSize();
    // A 400-point-high view over 1000 points of content gives y = -600. The cap at 0 keeps the
    // lower bound from passing the upper one, which std::clamp in clampToBounds requires.
    return Vec2(std::min(0.0f, contentSize_.width - inner.width),
                std::min(0.0f, contentSize_.height - inner.height));
}

Vec2 ScrollView::clampToBounds(Vec2 p) const {
    Vec2 lo = getMinInnerPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f));
}

// Removes movement the direction does not allow. With NONE the result is zero, so a finger never
// passes kCancelThreshold and no drag begins.
Vec2 ScrollView::alongDirection(Vec2 v) const {
    switch (direction_) {
        case Direction::VERTICAL:
            return Vec2(0, v.y);
        case Direction::HORIZONTAL:
            return Vec2(v.x, 0);
        case Direction::BOTH:
            return v;
        case Direction::NONE:
            break;
    }
    return Vec2::ZERO;
}

// Applies no bounds; callers that want them clamp first. An unchanged position returns early, so
// dragging on against an edge raises no events.
void ScrollView::moveInner(Vec2 position) {
    Vec2 old = inner_->getPosition();
    if (position == old) return;
    RefPtr<ScrollView> keep(this);  // listeners may remove the view
    inner_->setPosition(position);
    fire(EventType::SCROLLING);
    // Edges are reported when the container arrives at them, not on every move while there.
    Vec2 lo = getMinInnerPosition();
    // With the top edge at -600, a move from -590 to -600 is an arrival, but one from -600 to -590
    // is not, nor is a tiny shift within the tolerance.
    auto arrives = [](float before, float now, float edge) {
        return std::fabs(now - edge) <= kEdgeEpsilon && std::fabs(before - edge) > kEdgeEpsilon;
    };
    // The container moves opposite to the window: its lowest y shows the top of the content, and x
    // = 0 shows the left side.
    if (arrives(old.y, position.y, lo.y)) fire(EventType::SCROLL_TO_TOP);
    if (arrives(old.y, position.y, 0.0f)) fire(EventType::SCROLL_TO_BOTTOM);
    if (arrives(old.x, position.x, 0.0f)) fire(EventType::SCROLL_TO_LEFT);
    if (arrives(old.x, position.x, lo.x)) fire(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::fire(EventType type) {
    if (!eventCallback_) return;
    // The copy keeps the running function alive if the listener replaces itself through
    // addEventListener.
    EventCallback callback = eventCallback_;
    callback(this, type);
}

// --- timed scrolls -------------------------------------------------------------

void ScrollView::scrollToTop(float time, bool attenuated) {
    Vec2 p = inner_->getPosition();
    scrollToPosition(Vec2(p.x, getMinInnerPosition().y), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPosition(Vec2(inner_->getPosition().x, 0), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float minY = getMinInnerPosition().y;
    // With minY = -600, 25 percent gives -600 + 150 = -450; 0 gives -600, the top, and 100 gives
    // 0, the bottom. Values outside 0 to 100 are treated as the nearest end.
    float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    scrollToPosition(Vec2(inner_->getPosition().x, minY - minY * p), time, attenuated);
}

void ScrollView::scrollToPosition(const Vec2& innerPosition, float time, bool attenuated) {
    // The target is clamped once, against the bounds at the moment of the call.
    startAutoScroll(clampToBounds(innerPosition), time, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    inertia_ = false;
    if (time <= 0) {
        // Cleared before the move, so a listener called from moveInner can start a scroll of its
        // own without it being switched off here. A jump reports the move and edges, but no
        // AUTOSCROLL_ENDED.
        autoScrolling_ = false;
        moveInner(target);
        return;
    }
    autoScrolling_ = true;
    autoAttenuated_ = attenuated;
    // Starting from the current position lets a new scroll take over from one in progress without
    // a jump.
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Timed scrolls and flicks advance only in update, so it has to be scheduled whenever the view
    // enters.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (autoScrolling_) {
        autoElapsed_ += dt;
        // The tolerance stops a rounding error in the summed frame times from costing an extra
        // frame. The last step goes to autoTo_ itself, so no interpolation error is left.
        if (autoElapsed_ >= autoTime_ - Action::kTimeEpsilon) {
            autoScrolling_ = false;
            moveInner(autoTo_);
            fire(EventType::AUTOSCROLL_ENDED);
            return;
        }
        float t = static_cast<float>(autoElapsed_ / autoTime_);
        // Fast at first, then slowing: at half the time, t becomes 1 - 0.125 = 0.875 of the way.
        if (autoAttenuated_) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        moveInner(autoFrom_ + (autoTo_ - autoFrom_) * t);
    } else if (inertia_) {
        Vec2 before = inner_->getPosition();
        Vec2 next = clampToBounds(before + velocity_ * dt);
        // An edge stops the flick along that axis.
        if (next.x != before.x + velocity_.x * dt) velocity_.x = 0;
        if (next.y != before.y + velocity_.y * dt) velocity_.y = 0;
        // The exponential makes the slowdown independent of frame length: two frames of 1/60 s
        // slow the flick as much as one of 1/30 s. A flick of 1000 points/s is down to about 135
        // after half a second and falls below kInertiaStop after about 1.15 s.
        velocity_ *= std::exp(-kInertiaDecay * dt);
        moveInner(next);
        // An edge that zeroed the last remaining speed also ends the flick here, in the same
        // frame.
        if (velocity_.length() < kInertiaStop) {
            inertia_ = false;
            fire(EventType::AUTOSCROLL_ENDED);
        }
    }
}

// --- touches -------------------------------------------------------------------

double ScrollView::now() const { return Director::getInstance()->getTotalTime(); }

// Replaces Widget's touch handling: a touch on the view itself uses trackingId_, not touchId_, and
// does not reach the callback set by addTouchEventListener.
bool ScrollView::onTouchBegan(Touch* touch) {
    // A touch that began on a widget inside already reached us through interceptTouch.
    if (trackingId_ >= 0) return false;
    if (!enabled_ || !touchEnabled_ || !isShownInTree()) return false;
    Vec2 p = touch->getLocation();
    // When this view lies inside another scroll view, the part the outer one clips away takes no
    // touch.
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    beginTracking(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() == trackingId_) trackMove(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() == trackingId_) endTracking(touch->getLocation(), false);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->getId() == trackingId_) endTracking(touch->getLocation(), true);
}

void ScrollView::interceptTouch(Widget* child, TouchEventType type, Touch* touch) {
    Vec2 p = touch->getLocation();
    switch (type) {
        case TouchEventType::BEGAN:
            if (trackingId_ < 0 && enabled_ && touchEnabled_ && hitTest(p)) beginTracking(touch);
            // Must follow beginTracking, which empties the list. Further widgets claiming the same
            // finger join it too, so a drag cancels them all; a widget held by a second finger is
            // left out and keeps its touch.
            if (trackingId_ == touch->getId() && !dragging_) touchedChildren_.emplace_back(child);
            break;
        case TouchEventType::MOVED:
            if (touch->getId() == trackingId_) trackMove(p);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() == trackingId_) endTracking(p, type == TouchEventType::CANCELED);
            break;
    }
}

void ScrollView::beginTracking(Touch* touch) {
    trackingId_ = touch->getId();
    dragging_ = false;
    // touchStart_ stays fixed for measuring the drag threshold, while lastApplied_ follows the
    // finger once the drag has begun.
    touchStart_ = lastApplied_ = touch->getLocation();
    touchedChildren_.clear();
    samples_.clear();
    samples_.push_back({now(), touchStart_});
    // A finger on the content stops it.
    autoScrolling_ = false;
    // A scroll stopped by a finger raises no AUTOSCROLL_ENDED.
    inertia_ = false;
}

void ScrollView::trackMove(Vec2 location) {
    RefPtr<ScrollView> keep(this);
    double t = now();
    // Old samples are dropped as new ones come, but two are always left, so the list stays short
    // however long the finger is down.
    samples_.push_back({t, location});
    while (samples_.size() > 2 && samples_.front().time < t - kVelocityWindow) samples_.pop_front();
    if (!dragging_) {
        // Only movement along the scroll direction counts: in a vertical view, a 50-point sideways
        // slide leaves the widget's touch alone.
        if (alongDirection(location - touchStart_).length() <= kCancelThreshold) return;
        dragging_ = true;
        // The drag is a scroll now: the widgets under the finger must not act on their release.
        std::vector<RefPtr<Widget>> touched;
        // Taken out of the member first, because cancelTouch runs handlers that may come back into
        // this view and change the list.
        touched.swap(touchedChildren_);
        for (auto& w : touched) w->cancelTouch();
        fire(EventType::SCROLLING_BEGAN);
    }
    // lastApplied_ has not moved since the touch began, so the first step of a drag covers the
    // threshold too: a finger 12 points away moves the content by 12, not 2.
    Vec2 delta = alongDirection(location - lastApplied_);
    // Advances even while the bounds hold the container still, so the content follows at once when
    // the finger turns back.
    lastApplied_ = location;
    moveInner(clampToBounds(inner_->getPosition() + delta));
}

void ScrollView::endTracking(Vec2 location, bool cancelled) {
    RefPtr<ScrollView> keep(this);
    // The finger is released before SCROLLING_ENDED is sent, so listeners see a view that is no
    // longer dragging.
    trackingId_ = -1;
    touchedChildren_.clear();
    // A tap ends here with no events; if it stopped a flick, the content stays where it stopped.
    if (!dragging_) return;
    dragging_ = false;
    fire(EventType::SCROLLING_ENDED);
    if (cancelled || !inertiaEnabled_) return;
    // The finger's speed over its last movement carries the content on.
    double t = now();
    samples_.push_back({t, location});
    // Unlike trackMove, this may leave only the release sample. A finger that rested for 0.3 s
    // before lifting has no older sample in the window, so no flick starts.
    while (!samples_.empty() && samples_.front().time < t - kVelocityWindow - Action::kTimeEpsilon)
        samples_.pop_front();
    if (samples_.size() < 2) return;
    double span = samples_.back().time - samples_.front().time;
    // Samples taken at the same time give no speed and would divide by zero.
    if (span <= 0) return;
    // 60 points in 0.1 s gives 600 points/s.
    velocity_ =
        alongDirection((samples_.back().position - samples_.front().position) / static_cast<float>(span));
    if (velocity_.length() >= kInertiaStop) inertia_ = true;
}

// --- drawing -------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentGlobalZ) {
    if (!visible_) return;
    AffineTransform t = parentTransform.concat(getNodeToParentTransform());
    // The content shows only through the window.
    renderer.pushClip(Rect(Vec2::ZERO, contentSize_), t);
    Layout::visit(renderer, parentTransform, parentGlobalZ);
    // Popped before the early return below, so each push has its pop and the bars are not clipped.
    renderer.popClip();
    if (!scrollBarEnabled_ || scrollBarWidth_ <= 0) return;
    // The bar is drawn over the content, only while there is more content than window.
    const Size& inner = inner_->getContentSize();
    Vec2 pos = inner_->getPosition();
    float gz = globalZ_ != 0 ? globalZ_ : parentGlobalZ;
    // The bar fades with the view: alpha is 120 at full opacity and 60 at opacity 128.
    Color4B color(52, 65, 65, static_cast<uint8_t>(120 * getDisplayedOpacity() / 255));
    bool vertical = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    bool horizontal = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    // The strict comparison also keeps the divisor for the bar's position above zero.
    if (vertical && inner.height > contentSize_.height) {
        // A 400-point window over 1000 points of content gets a 160-point bar with 240 points of
        // travel. At pos.y = -600 the bar starts at y = 240 and touches the top; at 0 it sits at
        // the bottom.
        float length = contentSize_.height * contentSize_.height / inner.height;
        float y = -pos.y / (inner.height - contentSize_.height) * (contentSize_.height - length);
        renderer.drawSolidRect(Rect(contentSize_.width - scrollBarWidth_ - 2, y, scrollBarWidth_, length),
                               color, t, gz);
    }
    if (horizontal && inner.width > contentSize_.width) {
        float length = contentSize_.width * contentSize_.width / inner.width;
        // With 800 points of content in a 400-point window, the bar is 200 long, and pos.x = -100
        // puts it at 100 / 400 * 200 = 50.
        float x = -pos.x / (inner.width - contentSize_.width) * (contentSize_.width - length);
        renderer.drawSolidRect(Rect(x, 2, length, scrollBarWidth_), color, t, gz);
    }
}

}  // namespace eng::ui
