/*
 * Turns the dispatcher's touches into BEGAN, MOVED, ENDED and CANCELED reports to one callback,
 * and offers drawing helpers for widgets that show pictures. touchId_ holds the one claimed
 * finger, or -1, and touchCancelled_ marks a claim whose CANCELED has already gone out, so its
 * remaining steps stay silent. An enclosing scroll view is told of each step of a claimed touch
 * before the callback is, and may cancel the touch in the middle of a move.
 */
#include "eng/ui/widget.h"

#include "eng/render/renderer.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/scroll_view.h"

namespace eng::ui {

Widget::Widget() { anchor_ = Vec2::ANCHOR_MIDDLE; }

Widget::~Widget() {
    // The dispatcher calls back into this widget through the listener, so it must not outlive us.
    if (listener_ && listener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->removeEventListener(listener_.get());
    }
}

bool Widget::init() { return Node::init(); }

// --- touch ---------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else if (listener_ && listener_->isRegistered()) {
        // Turning touches off during a press forgets the finger without a report to the callback.
        highlighted_ = false;
        touchId_ = -1;
        if (EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->removeEventListener(listener_.get());
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // Kept in the member as well, because the listener may not exist yet; registerListener applies
    // it later.
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

// Can be called repeatedly: the listener is made once and added only while it is not registered.
void Widget::registerListener() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        // The callbacks hold a bare pointer. A RefPtr would make the widget and its listener keep
        // each other alive.
        listener_->onTouchBegan = [this](Touch* t, void*) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, void*) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, void*) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t, void*) { onTouchCancelled(t); };
    }
    listener_->setSwallowTouches(swallow_);
    if (!listener_->isRegistered()) {
        // A listener that was removed lost its claims without hearing of it.
        touchId_ = -1;
        touchCancelled_ = false;
        highlighted_ = false;
        if (EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    }
}

void Widget::onEnter() {
    // Removal with cleanup drops the listener; a widget added again takes touches again. It is
    // registered first so that entering resumes it (leaving paused it).
    if (touchEnabled_) registerListener();
    Node::onEnter();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, contentSize_).containsPoint(local);
}

// Looks at every scroll view above, since an inner one may itself be partly scrolled out of an
// outer one. The walk starts at the parent, so a scroll view does not test itself.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = parent_; n; n = n->getParent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(n); scroll && !scroll->hitTest(worldPoint)) return false;
    }
    return true;
}

ScrollView* Widget::getEnclosingScrollView() const {
    for (Node* n = parent_; n; n = n->getParent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(n)) return scroll;
    }
    return nullptr;
}

bool Widget::isShownInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void Widget::emit(TouchEventType type) {
    if (!touchCallback_) return;
    // The handler may remove this widget (a popup closing); keep both alive until it returns.
    RefPtr<Widget> keep(this);
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is still held.
    if (!enabled_ || !touchEnabled_ || touchId_ >= 0 || !isShownInTree()) return false;
    Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    RefPtr<Widget> keep(this);
    // The claim is recorded before anyone is told of it, because cancelTouch does nothing while
    // touchId_ is -1.
    touchId_ = touch->getId();
    touchCancelled_ = false;
    highlighted_ = true;
    if (ScrollView* scroll = getEnclosingScrollView())
        scroll->interceptTouch(this, TouchEventType::BEGAN, touch);
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    const Vec2 p = touch->getLocation();
    // The scroll view goes first: a drag far enough to scroll cancels this touch.
    if (ScrollView* scroll = getEnclosingScrollView())
        scroll->interceptTouch(this, TouchEventType::MOVED, touch);
    // If the scroll view has just taken the touch over, cancelTouch has already sent CANCELED and
    // no MOVED may follow. touchId_ is -1 if a handler turned touches off meanwhile.
    if (touchCancelled_ || touchId_ < 0) return;
    // Worked out again on each move, so a finger that slides off and comes back still ends as
    // ENDED.
    highlighted_ = hitTest(p) && isClippingParentContainsPoint(p);
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    // Both flags are saved and the state is reset before any call out, so handlers find the widget
    // free for a new touch. inside reflects the last move; the release point is not tested again.
    bool cancelled = touchCancelled_;
    bool inside = highlighted_;
    touchId_ = -1;
    touchCancelled_ = false;
    highlighted_ = false;
    // Told even when this touch was cancelled: the scroll view is still following the finger
    // through this widget and needs the release to end its drag and start a flick.
    if (ScrollView* scroll = getEnclosingScrollView())
        scroll->interceptTouch(this, TouchEventType::ENDED, touch);
    if (cancelled) return;
    emit(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    bool cancelled = touchCancelled_;
    touchId_ = -1;
    touchCancelled_ = false;
    highlighted_ = false;
    if (ScrollView* scroll = getEnclosingScrollView())
        scroll->interceptTouch(this, TouchEventType::CANCELED, touch);
    if (!cancelled) emit(TouchEventType::CANCELED);
}

// touchId_ is kept on purpose: later moves and the release must still pass through this widget to
// the scroll view that took over. A second call does nothing, so CANCELED is sent once.
void Widget::cancelTouch() {
    if (touchId_ < 0 || touchCancelled_) return;
    touchCancelled_ = true;
    highlighted_ = false;
    emit(TouchEventType::CANCELED);
}

// --- pictures ------------------------------------------------------------------

void Widget::drawFrame(Renderer& renderer, SpriteFrame* frame, const Rect& rect,
                       const AffineTransform& transform, float globalZ) {
    if (!frame) return;
    const Size& fs = frame->getOriginalSize();
    // Empty sizes have nothing to show, and a zero frame size would divide by zero in the scale
    // below.
    if (fs.width <= 0 || fs.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    // One sprite is made at the first draw and reused for each picture, so its frame, colour and
    // opacity are set again before it is drawn.
    if (!painter_) painter_ = Sprite::create();
    if (painter_->getSpriteFrame() != frame) painter_->setSpriteFrame(frame);
    painter_->setContentSize(fs);
    painter_->setOpacity(getDisplayedOpacity());
    painter_->setColor(getDisplayedColor());
    // The frame is scaled first and then moved to the rectangle's origin: a 50 by 20 frame over a
    // 100 by 60 rectangle is scaled by 2 and 3.
    AffineTransform place =
        AffineTransform::translation(rect.origin.x, rect.origin.y)
            .concat(AffineTransform::scale(rect.size.width / fs.width, rect.size.height / fs.height));
    renderer.drawSprite(*painter_, transform.concat(place), globalZ);
}

SpriteFrame* Widget::frameFor(const std::string& name, TextureResType type, const Size& size) {
    // An empty name gives no frame, and drawFrame then draws nothing.
    if (name.empty()) return nullptr;
    if (type == TextureResType::LOCAL) {
        // The sprite serves only to load the file and give up its frame.
        Sprite* sprite = Sprite::create(name);
        return sprite ? sprite->getSpriteFrame() : nullptr;
    }
    // Without a positive width in `size`, the placeholder is 64 by 64.
    return SpriteFrameCache::getInstance()->getOrPlaceholder(name, size.width > 0 ? size : Size(64, 64));
}

}  // namespace eng::ui
