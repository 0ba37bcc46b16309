#include "eng/scene/node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eng/action/action.h"
#include "eng/action/action_manager.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/scheduler.h"
#include "eng/scene/scene.h"

namespace eng {

namespace {

// Global so that a node moved between parents still sorts after earlier arrivals.
unsigned nextOrderOfArrival = 0;

// A child's place in a list that is in draw order up to `sorted`: a binary search there touches a
// dozen children of a board of thousands instead of every one; end() when it is not in the list.
template <typename Before>
std::vector<Node*>::iterator findChild(std::vector<Node*>& children, size_t sorted, const Node* child,
                                       Before before) {
    const auto head = children.begin() + static_cast<std::ptrdiff_t>(std::min(sorted, children.size()));
    const auto it = std::lower_bound(children.begin(), head, child, before);
    if (it != head && *it == child) return it;
    const auto rest = std::find(head, children.end(), child);
    return rest != children.end() ? rest : std::find(children.begin(), head, child);
}

// Calls f on each child over a copy of the list, each kept alive meanwhile: handlers may add or
// remove children. A child that left this parent during the walk is skipped.
template <typename F>
void forEachChildSafely(const Node* parent, const std::vector<Node*>& children, F f) {
    std::vector<Node*> kids = children;
    for (Node* child : kids) child->retain();
    for (Node* child : kids) {
        if (child->getParent() == parent) f(child);
    }
    for (Node* child : kids) child->release();
}

// A removed node whose parent held the last reference lives on in the pool until the frame ends,
// so that a handler that removed its own node can finish. It must not hear broadcasts meanwhile:
// it, and every descendant it alone keeps, stops observing now, as if it were already destroyed.
void dropObserversOfDoomed(Node* node) {
    NotificationCenter::onRefDestroyed(node);
    for (Node* child : node->getChildren()) {
        if (child->getReferenceCount() == 1) dropObserversOfDoomed(child);
    }
}

// Gives up the parent's reference to a detached child. `extra` counts the references the caller
// itself holds for the moment.
void releaseDetached(Node* child, unsigned extra) {
    // Pool entries hold no one's interest: a node they alone keep dies at the end of the frame too.
    unsigned owners = child->getReferenceCount();
    if (owners > 1 + extra) owners -= static_cast<unsigned>(AutoreleasePool::instance().count(child));
    if (owners == 1 + extra) {
        dropObserversOfDoomed(child);
        child->autorelease();
    } else {
        child->release();
    }
}

uint8_t scaleByte(uint8_t value, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<unsigned>(value) * parent / 255u);
}

}  // namespace

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() {
    Director* director = Director::getInstance();
    scheduler_ = director->getScheduler();
    actionManager_ = director->getActionManager();
    eventDispatcher_ = director->getEventDispatcher();
}

Node::~Node() {
    // Everything keyed by this address must go before the address can be reused. The actions are
    // dropped unstopped: a stop handler must not touch a node that is being destroyed.
    if (actionManager_) actionManager_->forgetTarget(this);
    if (scheduler_) {
        scheduler_->unscheduleAllForTarget(this);
        scheduler_->unscheduleUpdate(this);
    }
    if (eventDispatcher_) eventDispatcher_->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

// --- transform --------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    usesNormalizedPosition_ = false;
    if (position_ == p) return;
    position_ = p;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& p) {
    normalizedPosition_ = p;
    usesNormalizedPosition_ = true;
    if (parent_) {
        const Size& s = parent_->getContentSize();
        position_ = Vec2(p.x * s.width, p.y * s.height);
        markTransformDirty();
    }
}

void Node::setAnchorPoint(const Vec2& a) {
    if (anchor_ == a) return;
    anchor_ = a;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignoreAnchor_ == ignore) return;
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    if (contentSize_ == s) return;
    contentSize_ = s;
    markTransformDirty();
    // Children placed by fraction follow their parent's size.
    for (Node* child : children_) {
        if (child->usesNormalizedPosition_) child->setNormalizedPosition(child->normalizedPosition_);
    }
    onContentSizeChanged();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotationX_ = rotationY_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    rotationX_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    rotationY_ = degrees;
    markTransformDirty();
}

void Node::markTransformDirty() { transformDirty_ = true; }

AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;

    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // With the anchor ignored, position names the bottom-left corner; the anchor stays the pivot.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }

    // Rotation and scale; rotations are clockwise, so the angles enter negated.
    AffineTransform m;
    if (rotationX_ == 0 && rotationY_ == 0) {
        m = AffineTransform::scale(scaleX_, scaleY_);
    } else {
        float rx = -degToRad(rotationX_), ry = -degToRad(rotationY_);
        m = {std::cos(ry) * scaleX_,
             std::sin(ry) * scaleX_,
             -std::sin(rx) * scaleY_,
             std::cos(rx) * scaleY_,
             0,
             0};
    }
    // Pivot about the anchor: translate(x, y) * m * translate(-anchor).
    m.tx = x - (m.a * ap.x + m.c * ap.y);
    m.ty = y - (m.b * ap.x + m.d * ap.y);

    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(Vec2::ZERO, contentSize_));
}

// --- appearance -------------------------------------------------------------

void Node::setVisible(bool v) { visible_ = v; }

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = scaleByte(opacity_, parentOpacity);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    if (on) {
        setOpacity(opacity_);
    } else {
        // Children show their own opacity again.
        for (Node* child : children_) child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(scaleByte(color_.r, parentColor.r), scaleByte(color_.g, parentColor.g),
                              scaleByte(color_.b, parentColor.b));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    if (on) {
        setColor(color_);
    } else {
        for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) insertChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        std::fprintf(stderr, "eng: addChild(nullptr) ignored\n");
        return;
    }
    if (child->parent_) {
        std::fprintf(stderr, "eng: addChild: node '%s' already has a parent; ignored\n",
                     child->name_.c_str());
        return;
    }
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            std::fprintf(stderr, "eng: addChild: node '%s' would become its own ancestor; ignored\n",
                         child->name_.c_str());
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // A child that sorts after the last one keeps the list in order; otherwise the list stays sorted
    // up to here, and the next sort merges the newcomers in.
    if (!childrenDirty_ && !children_.empty() && drawsBefore(child, children_.back())) {
        sortedCount_ = children_.size();
        childrenDirty_ = true;
    }
    children_.push_back(child);

    if (child->usesNormalizedPosition_) child->setNormalizedPosition(child->normalizedPosition_);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);

    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

const std::vector<Node*>& Node::getChildren() {
    sortChildrenIfNeeded();
    return children_;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

bool Node::drawsBefore(const Node* a, const Node* b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->orderOfArrival_ < b->orderOfArrival_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Arrival numbers are unique, so this order is total and the sort is stable by construction. The
    // sorted head stays as it is: only the children added since are sorted, then merged in.
    const auto head =
        children_.begin() + static_cast<std::ptrdiff_t>(std::min(sortedCount_, children_.size()));
    std::sort(head, children_.end(), drawsBefore);
    std::inplace_merge(children_.begin(), head, children_.end(), drawsBefore);
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    sortChildrenIfNeeded();
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    // In draw order, so the first match is the same whatever the arrival of later children.
    sortChildrenIfNeeded();
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = findChild(children_, childrenDirty_ ? sortedCount_ : children_.size(), child, drawsBefore);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    (void)index;  // exit handlers may reorder the list; the child is looked up again below
    child->retain();
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    if (child->parent_ == this) {
        auto it = findChild(children_, childrenDirty_ ? sortedCount_ : children_.size(), child, drawsBefore);
        if (it != children_.end()) {
            if (childrenDirty_ && static_cast<size_t>(it - children_.begin()) < sortedCount_) --sortedCount_;
            children_.erase(it);
            child->parent_ = nullptr;
            child->updateDisplayedOpacity(255);
            child->updateDisplayedColor(Color3B::WHITE);
            releaseDetached(child, 1);
        }
    }
    child->release();
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Take the list first: exit handlers may add or remove children of this node.
    std::vector<Node*> old;
    old.swap(children_);
    childrenDirty_ = false;
    for (Node* child : old) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        releaseDetached(child, 0);
    }
}

void Node::reparent(Node* newParent, int localZOrder) {
    if (!newParent || newParent == parent_) {
        if (newParent) setLocalZOrder(localZOrder);
        return;
    }
    retain();
    if (parent_) parent_->removeChild(this, false);
    newParent->addChild(this, localZOrder);
    release();
}

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) {
        orderOfArrival_ = ++nextOrderOfArrival;
        // The moved child may sit anywhere in the list: sort all of it.
        parent_->sortedCount_ = 0;
        parent_->childrenDirty_ = true;
    }
}

void Node::setGlobalZOrder(float z) { globalZ_ = z; }

void Node::setUserObject(Ref* object) { userObject_ = object; }

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- lifecycle --------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    if (!paused_) resumeOwnTimers();
    forEachChildSafely(this, children_, [](Node* child) {
        if (!child->isRunning()) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(this, children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(this, children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseOwnTimers();
    running_ = false;
    forEachChildSafely(this, children_, [](Node* child) {
        if (child->isRunning()) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (eventDispatcher_) eventDispatcher_->removeEventListenersForTarget(this);
    forEachChildSafely(this, children_, [](Node* child) { child->cleanup(); });
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action || !actionManager_) return action;
    actionManager_->addAction(action, this, !timersShouldRun());
    return action;
}

void Node::stopAllActions() {
    ++actionStops_;
    if (actionManager_) actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (actionManager_ && action) actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (actionManager_) actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (actionManager_) actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_ ? actionManager_->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_ ? actionManager_->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers -----------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    if (!scheduler_) return;
    scheduler_->scheduleUpdate(this, priority, !timersShouldRun(), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (scheduler_) scheduler_->unscheduleUpdate(this);
}

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!scheduler_) return;
    scheduler_->schedule(callback, this, interval, repeat, delay, !timersShouldRun(), key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (scheduler_) scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_ && scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (!scheduler_) return;
    scheduler_->unscheduleAllForTarget(this);
    scheduler_->unscheduleUpdate(this);
}

void Node::pause() {
    paused_ = true;
    pauseOwnTimers();
}

void Node::resume() {
    paused_ = false;
    // A node off the stage keeps its timers still until it enters.
    if (running_) resumeOwnTimers();
}

void Node::pauseOwnTimers() {
    if (scheduler_) scheduler_->pauseTarget(this);
    if (actionManager_) actionManager_->pauseTarget(this);
    if (eventDispatcher_) eventDispatcher_->pauseEventListenersForTarget(this);
}

void Node::resumeOwnTimers() {
    if (scheduler_) scheduler_->resumeTarget(this);
    if (actionManager_) actionManager_->resumeTarget(this);
    if (eventDispatcher_) eventDispatcher_->resumeEventListenersForTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentGlobalZ) {
    if (!visible_) return;
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    float globalZ = globalZ_ != 0 ? globalZ_ : parentGlobalZ;
    sortChildrenIfNeeded();

    // By index, re-reading the size: a draw handler that edits the list cannot invalidate the walk.
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child->localZ_ >= 0) break;
        child->retain();
        child->visit(renderer, transform, globalZ);
        child->release();
    }
    draw(renderer, transform, globalZ);
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        child->retain();
        child->visit(renderer, transform, globalZ);
        child->release();
    }
}

EventDispatcher* Node::getEventDispatcher() const { return eventDispatcher_.get(); }

}  // namespace eng
