/*
 * Keeps one list of raw listener pointers, which each listener joins in its constructor and leaves
 * in its destructor, so the physics world can find the living ones through live().
 */
#include "eng/physics/physics_contact.h"

#include <algorithm>

#include "eng/physics/physics_body.h"

namespace eng {

namespace {
std::vector<EventListenerPhysicsContact*>& liveListeners() {
    static std::vector<EventListenerPhysicsContact*> listeners;
    return listeners;
}
}  // namespace

Node* PhysicsContact::getNodeA() const { return a_ ? a_->getNode() : nullptr; }
Node* PhysicsContact::getNodeB() const { return b_ ? b_->getNode() : nullptr; }

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    return createAndInit<EventListenerPhysicsContact>();
}

EventListenerPhysicsContact::EventListenerPhysicsContact() { liveListeners().push_back(this); }

EventListenerPhysicsContact::~EventListenerPhysicsContact() {
    auto& l = liveListeners();
    // Erasing this way keeps the others in creation order; skipping it would leave a dangling
    // pointer in the list.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<EventListenerPhysicsContact*>& EventListenerPhysicsContact::live() {
    return liveListeners();
}

}  // namespace eng
