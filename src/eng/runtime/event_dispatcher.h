#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/base/ref.h"
#include "eng/runtime/touch.h"

namespace eng {

class Node;

class EventListener : public Ref {
  public:
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }

  protected:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;    // pauseEventListenersForTarget
    Node* node_ = nullptr;   // scene-graph priority when set
    int fixedPriority_ = 0;  // otherwise
    unsigned order_ = 0;     // order of registration
    bool touch_ = false;     // an EventListenerTouchOneByOne
};

// One touch at a time per listener. onTouchBegan returns whether the listener claims the touch;
// a claimed touch then reaches moved/ended/cancelled, and with swallowing no listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool s) { swallow_ = s; }

    std::function<bool(Touch*, void*)> onTouchBegan;
    std::function<void(Touch*, void*)> onTouchMoved;
    std::function<void(Touch*, void*)> onTouchEnded;
    std::function<void(Touch*, void*)> onTouchCancelled;

  protected:
    friend class Factory;
    EventListenerTouchOneByOne() { touch_ = true; }

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;  // touch ids this listener claimed
};

class EventCustom {
  public:
    explicit EventCustom(std::string name) : name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* d) { data_ = d; }
    void* getUserData() const { return data_; }

  private:
    std::string name_;
    void* data_ = nullptr;
};

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);

  protected:
    friend class Factory;
    EventListenerCustom() = default;

  private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

// Touch and custom events. A touch's began is offered first to fixed-priority listeners with a
// priority < 0 (lowest first), then to scene-graph listeners in reverse draw order (higher global z
// first, then the node drawn last; several listeners on one node in order of registration), then to
// fixed-priority listeners with a priority > 0. Listeners of invisible or paused nodes, of nodes
// under a hidden or paused ancestor, or not in the running scene, are skipped. Adding or removing
// listeners while an event is dispatched is safe: the order is taken when the event starts, and a
// listener removed meanwhile is not called again. Removing a listener drops its claims without
// calling it (its node is going away). A listener's node must outlive its registration
// (Node::cleanup removes it).
class EventDispatcher : public Ref {
  public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> cb);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Touch phases; ids identify fingers; locations are design points.
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    // Cancels every claimed touch (transitions, scene changes).
    void cancelAllTouches();
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    size_t getListenerCount() const;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
