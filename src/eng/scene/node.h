#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/geometry.h"
#include "eng/base/ref.h"

namespace eng {

class Action;
class Scene;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;

using SchedulerFunc = std::function<void(float)>;

// The scene-graph node: transform, colour, children, actions and timers.
// Coordinates are design points, origin bottom-left, y up; rotation in degrees, clockwise.
class Node : public Ref {
  public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform --------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When false (layers, scenes) the anchor does not move the node's origin.
    void setIgnoreAnchorPointForPosition(bool ignore);

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // Uniform scale reads back as the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotationX_; }
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationX_; }
    float getRotationSkewY() const { return rotationY_; }

    // Parent space <- node space.
    AffineTransform getNodeToParentTransform() const;
    // World (scene) space <- node space.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- appearance -------------------------------------------------------
    virtual void setVisible(bool v);
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- tree -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    // Children in draw order (z, then order of arrival).
    const std::vector<Node*>& getChildren();
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; callers chain lookups.
    // Virtual so that a scroll view answers for the content of its inner container.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves this node under a new parent, keeping it alive and its actions running.
    void reparent(Node* newParent, int localZOrder);

    // Ties of equal z draw in order of arrival among siblings. A node whose z changes arrives anew,
    // so it draws above the siblings already at that z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // A global z draws the node among all nodes of that z, after lower ones (0 = tree order).
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZ_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // The layout editor's free-form string for this node (a text box "W*H", a list of settings).
    void setCustomProperty(const std::string& property) { customProperty_ = property; }
    const std::string& getCustomProperty() const { return customProperty_; }
    // Keeps `object` alive while the node holds it (until replaced or the node goes).
    void setUserObject(Ref* object);

    // The scene this node is in (nullptr if not attached to one).
    Scene* getScene() const;
    bool isRunning() const { return running_; }

    // --- lifecycle --------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree, removes its touch listeners.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // How often all of this node's actions were stopped: an action that moves many nodes at once
    // lets a node leave it when that changes, as the node's own action would have been stopped.
    unsigned getActionStopCount() const { return actionStops_; }

    // --- timers -----------------------------------------------------------
    // Per-frame update(dt) at priority 0.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // A callback under a key; scheduling the same key again updates it.
    void schedule(const SchedulerFunc& callback, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses and resumes this node's actions, timers and touch listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- drawing ----------------------------------------------------------
    // Walks the subtree in draw order: negative z children, this node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentGlobalZ);
    virtual void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
        (void)renderer;
        (void)transform;
        (void)globalZ;
    }

    EventDispatcher* getEventDispatcher() const;

  protected:
    friend class Factory;
    Node();

    void sortChildrenIfNeeded() const;
    static bool drawsBefore(const Node* a, const Node* b);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void markTransformDirty();
    virtual void onContentSizeChanged() {}
    // Timers, actions and listeners of this node alone (lifecycle and pause() share them).
    void pauseOwnTimers();
    void resumeOwnTimers();
    bool timersShouldRun() const { return running_ && !paused_; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    // While the children are dirty, how many at the front are still in draw order.
    mutable size_t sortedCount_ = 0;
    int localZ_ = 0;
    float globalZ_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    void* userData_ = nullptr;
    std::string customProperty_;
    RefPtr<Ref> userObject_;

    bool running_ = false;
    bool paused_ = false;

    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    Vec2 normalizedPosition_;
    bool usesNormalizedPosition_ = false;

    // Taken from the Director when the node is made and kept alive by it, so a node that outlives
    // a Director teardown can still unregister itself safely.
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;

    // The action manager keeps its entry for this node's actions here (opaque to the node), so
    // starting an action needs no table lookup. Valid only for the manager named beside it.
    friend class ActionManager;
    void* actionEntry_ = nullptr;
    const ActionManager* actionEntryOwner_ = nullptr;
    unsigned actionStops_ = 0;

  public:
    static constexpr int INVALID_TAG = -1;
};

}  // namespace eng
