#pragma once

#include <functional>
#include <vector>

#include "eng/runtime/event_dispatcher.h"

namespace eng {

class Node;
class PhysicsBody;

// Two bodies that started touching.
class PhysicsContact {
  public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b) : a_(a), b_(b) {}
    PhysicsBody* getBodyA() const { return a_; }
    PhysicsBody* getBodyB() const { return b_; }
    Node* getNodeA() const;
    Node* getNodeB() const;

  private:
    PhysicsBody* a_;
    PhysicsBody* b_;
};

// Hears the contacts of the physics world of its node's scene. Register it with the event
// dispatcher like any listener (scene-graph priority on a node); removing the node's listeners, or
// cleaning the node up, stops it. onContactBegin fires once when two bodies start touching, if
// each body's contact-test mask shares a bit with the other's category mask; returning false lets
// the pair pass through each other until they separate. It runs inside the world's step: body
// changes made there are applied after the step.
class EventListenerPhysicsContact : public EventListener {
  public:
    static EventListenerPhysicsContact* create();
    bool init() { return true; }
    ~EventListenerPhysicsContact() override;

    std::function<bool(PhysicsContact&)> onContactBegin;

  protected:
    friend class Factory;
    EventListenerPhysicsContact();

  private:
    friend class PhysicsWorld;
    // Every listener alive, in order of creation; the world picks those registered for its scene.
    static const std::vector<EventListenerPhysicsContact*>& live();
};

}  // namespace eng
