/*
 * Offers each new touch to listeners in priority order, records who claimed it and sends the later
 * phases to those claimers alone; custom events go to the listeners registered under their name.
 * The listener list owns the references, while the index by node holds raw pointers that must
 * leave it together with the list entry. A claim is kept on two sides, in the touch's claimers and
 * in the listener's own id list, and both must change together. Handlers may register, remove or
 * dispatch from inside a callback, so a dispatch walks its own copy of references and checks state
 * again before a call. Began has to come first for an id; the other phases return quietly when the
 * id is unknown.
 */
#include "eng/runtime/event_dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "eng/runtime/director.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"

namespace eng {

// --- listeners ---------------------------------------------------------------

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAndInit<EventListenerTouchOneByOne>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAndInit<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    name_ = eventName;
    callback_ = std::move(callback);
    return true;
}

// --- dispatcher --------------------------------------------------------------

namespace {
using TouchListenerPtr = RefPtr<EventListenerTouchOneByOne>;

// Asked right before a call, because an earlier handler in the same dispatch may have removed,
// disabled or paused the listener. Node visibility is not part of it: collect tests that when a
// touch begins, so a claimed touch still reaches a listener whose node was hidden since.
bool canReceive(const EventListener* l) { return l->isRegistered() && l->isEnabled() && !l->isPaused(); }
}  // namespace

struct EventDispatcher::Impl {
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<TouchListenerPtr> claimers;  // in the order they claimed
    };

    std::vector<RefPtr<EventListener>> listeners;  // every registered listener, order of registration
    // Non-owning index into the list above, in order of registration per node. Unlinking erases an
    // entry whose vector runs empty, so no key stays behind for a node without listeners.
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    std::map<int, ActiveTouch> touches;
    unsigned nextOrder = 1;
    // Counts touch listeners bound to a node, so that touchOrder can skip the tree walk when there
    // are none.
    size_t sceneGraphTouchListeners = 0;

    // Unlinks a listener and drops its claims. The references go to `dead`: releasing a listener
    // may release what its callbacks captured, which can call back into the dispatcher.
    void unlink(EventListener* l, std::vector<RefPtr<EventListener>>& dead) {
        // Makes a repeated unlink harmless and keeps the counter below from being decremented
        // twice for one listener.
        if (!l->registered_) return;
        l->registered_ = false;
        if (l->node_) {
            auto it = byNode.find(l->node_);
            if (it != byNode.end()) {
                auto& v = it->second;
                v.erase(std::remove(v.begin(), v.end(), l), v.end());
                if (v.empty()) byNode.erase(it);
            }
            if (l->touch_) --sceneGraphTouchListeners;
        }
        if (l->touch_) {
            auto* t = static_cast<EventListenerTouchOneByOne*>(l);
            for (int id : t->claimed_) {
                auto at = touches.find(id);
                if (at == touches.end()) continue;
                auto& c = at->second.claimers;
                auto pos = std::find(c.begin(), c.end(), t);
                if (pos != c.end()) {
                    // The extra reference is taken before the claimer entry goes, so the erase
                    // cannot destroy the listener while its id list is still being walked.
                    dead.emplace_back(pos->get());
                    c.erase(pos);
                }
                // The entry stays even when empty: a began still being offered must go on to
                // the listeners after this one. Its end erases it.
            }
            t->claimed_.clear();
        }
        // The owning reference moves out last, once the index, the counter and the claims agree.
        // The listener may die as soon as the caller's vector does, so that vector must outlive
        // any further use of the pointer.
        auto pos =
            std::find_if(listeners.begin(), listeners.end(), [&](const auto& p) { return p.get() == l; });
        if (pos != listeners.end()) {
            dead.push_back(std::move(*pos));
            listeners.erase(pos);
        }
    }

    // Ends a touch before any handler hears of it, so a handler may start a new one with this id.
    bool finishTouch(int id, Vec2 location, ActiveTouch& out) {
        auto it = touches.find(id);
        if (it == touches.end()) return false;
        out = std::move(it->second);
        touches.erase(it);
        // Clears the listeners' side of the claim too; a stale id here would make the listener
        // look like a claimer of the next touch that reuses the id.
        for (const auto& l : out.claimers)
            l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
        out.touch->setLocation(location);
        return true;
    }

    struct Ranked {
        float globalZ;
        EventListenerTouchOneByOne* listener;
    };

    // Walks the tree in draw order (negative z children, the node, the other children), skipping
    // hidden and paused subtrees, and collects the touch listeners bound to the nodes it meets.
    // A node's own listeners go in backwards so that reversing the walk keeps them in order.
    void collect(Node* node, float parentGlobalZ, bool& anyGlobalZ, std::vector<Ranked>& out) {
        if (!node->isVisible() || node->isPaused()) return;
        // A global z of 0 means inherit: a node at 0 under a parent ranked 5 counts as 5, and its
        // children receive 5 in turn.
        float gz = node->getGlobalZOrder() != 0 ? node->getGlobalZOrder() : parentGlobalZ;
        anyGlobalZ = anyGlobalZ || gz != 0;
        const auto& children = node->getChildren();
        // The index carries over from this loop to the last one, which relies on the children
        // being sorted by local z. With -2, -1, 0, 3 the first two are visited before the node and
        // the rest after it.
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            collect(children[i], gz, anyGlobalZ, out);
        // With listeners A then B on this node, B is pushed before A, and the reversal in
        // touchOrder yields A, B.
        auto it = byNode.find(node);
        if (it != byNode.end()) {
            const auto& own = it->second;
            for (auto l = own.rbegin(); l != own.rend(); ++l)
                if ((*l)->touch_) out.push_back({gz, static_cast<EventListenerTouchOneByOne*>(*l)});
        }
        for (; i < children.size(); ++i) collect(children[i], gz, anyGlobalZ, out);
    }

    // The order a touch's began is offered in: fixed < 0, scene graph (top-drawn first), fixed > 0.
    std::vector<TouchListenerPtr> touchOrder() {
        std::vector<std::pair<int, EventListenerTouchOneByOne*>> before, after;
        for (const auto& p : listeners) {
            if (!p->touch_ || p->node_) continue;
            auto* t = static_cast<EventListenerTouchOneByOne*>(p.get());
            (t->fixedPriority_ < 0 ? before : after).emplace_back(t->fixedPriority_, t);
        }
        // Equal priorities fall back to registration order, since std::sort alone would not keep
        // it. Priorities -1, -5, -5 registered in that order come out as the first -5, the second
        // -5, then -1.
        auto byPriority = [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->order_ < b.second->order_;
        };
        std::sort(before.begin(), before.end(), byPriority);
        std::sort(after.begin(), after.end(), byPriority);

        std::vector<Ranked> ranked;
        if (sceneGraphTouchListeners > 0) {
            if (Scene* scene = Director::getInstance()->getRunningScene()) {
                ranked.reserve(sceneGraphTouchListeners);
                // Stays false when the visited nodes all have an effective z of 0, and the sort is
                // skipped as it would change nothing. Otherwise the stable sort keeps reverse draw
                // order among equals: A0, B2, C0, D2 becomes B2, D2, A0, C0.
                bool anyGlobalZ = false;
                collect(scene, 0.0f, anyGlobalZ, ranked);
                std::reverse(ranked.begin(), ranked.end());
                // A higher global z draws later whatever the tree says, so it is asked sooner.
                if (anyGlobalZ)
                    std::stable_sort(ranked.begin(), ranked.end(),
                                     [](const Ranked& a, const Ranked& b) { return a.globalZ > b.globalZ; });
            }
        }

        // Holds references, so a listener removed by an earlier handler stays alive until the
        // dispatch has walked past it.
        std::vector<TouchListenerPtr> order;
        order.reserve(before.size() + ranked.size() + after.size());
        for (auto& [p, l] : before) order.emplace_back(l);
        for (auto& r : ranked) order.emplace_back(r.listener);
        for (auto& [p, l] : after) order.emplace_back(l);
        return order;
    }
};

EventDispatcher::EventDispatcher() : impl_(new Impl) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    Impl* impl = impl_;
    // Cleared before the delete, so that a call coming back in while the members are destroyed
    // meets the null test and returns.
    impl_ = nullptr;
    delete impl;
}

namespace {
// Returns true when the listener must not be added. A listener has room for one node, priority and
// order, so a second registration would overwrite the values that unlink needs to undo the first.
bool rejectRegistered(EventListener* listener) {
    if (!listener) {
        std::fprintf(stderr, "EventDispatcher: null listener ignored\n");
        return true;
    }
    if (listener->isRegistered()) {
        std::fprintf(stderr, "EventDispatcher: listener already registered; use clone() to add it again\n");
        return true;
    }
    return false;
}
}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!impl_ || rejectRegistered(listener)) return;
    if (!node) {
        std::fprintf(stderr, "EventDispatcher: scene-graph listener without a node ignored\n");
        return;
    }
    listener->node_ = node;
    // Places node-bound custom listeners between negative and positive fixed priorities when
    // dispatchCustomEvent sorts.
    listener->fixedPriority_ = 0;
    listener->order_ = impl_->nextOrder++;
    listener->registered_ = true;
    impl_->listeners.emplace_back(listener);
    impl_->byNode[node].push_back(listener);
    // Must mirror the decrement in unlink, which applies the same test of node and touch flag.
    if (listener->touch_) ++impl_->sceneGraphTouchListeners;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!impl_ || rejectRegistered(listener)) return;
    if (priority == 0) {
        std::fprintf(stderr, "EventDispatcher: fixed priority 0 is the scene graph's; listener ignored\n");
        return;
    }
    // Unlinking leaves the old node set, so a listener that is registered again must lose it here,
    // or touchOrder would take it for a scene-graph listener.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = impl_->nextOrder++;
    listener->registered_ = true;
    impl_->listeners.emplace_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> cb) {
    auto* listener = EventListenerCustom::create(name, std::move(cb));
    // Priority 1 puts the callback after listeners with negative priorities and after those bound
    // to nodes.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!impl_ || !listener) return;
    // Released on return, when the bookkeeping is already consistent, so a destructor that calls
    // back in finds a valid state.
    std::vector<RefPtr<EventListener>> dead;
    impl_->unlink(listener, dead);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!impl_ || !node) return;
    std::vector<RefPtr<EventListener>> dead;
    auto it = impl_->byNode.find(node);
    if (it != impl_->byNode.end()) {
        // A copy, because unlink erases from the indexed vector and drops the map entry with its
        // last listener.
        std::vector<EventListener*> bound = it->second;
        for (EventListener* l : bound) impl_->unlink(l, dead);
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    if (!impl_) return;
    std::vector<RefPtr<EventListener>> dead;
    // Collected first, since unlinking inside the loop would erase from the list being iterated.
    std::vector<EventListener*> matching;
    for (const auto& p : impl_->listeners)
        if (auto* c = dynamic_cast<EventListenerCustom*>(p.get()); c && c->name_ == name)
            matching.push_back(c);
    for (EventListener* l : matching) impl_->unlink(l, dead);
}

void EventDispatcher::removeAllEventListeners() {
    if (!impl_) return;
    std::vector<RefPtr<EventListener>> dead;
    std::vector<EventListener*> all;
    for (const auto& p : impl_->listeners) all.push_back(p.get());
    for (EventListener* l : all) impl_->unlink(l, dead);
    // With every listener gone no touch has anyone left to reach.
    std::map<int, Impl::ActiveTouch> touches = std::move(impl_->touches);
    // A moved-from map has no guaranteed content, so it is emptied explicitly. The touches end
    // here without a cancelled call.
    impl_->touches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!impl_ || !node) return;
    auto it = impl_->byNode.find(node);
    // Flags the listeners bound at this moment. They keep their claims while paused: moved and
    // ended are withheld, but a cancel still reaches them.
    if (it != impl_->byNode.end())
        for (EventListener* l : it->second) l->paused_ = true;
    if (recursive)
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!impl_ || !node) return;
    auto it = impl_->byNode.find(node);
    if (it != impl_->byNode.end())
        for (EventListener* l : it->second) l->paused_ = false;
    if (recursive)
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
}

// --- touches -----------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    if (!impl_) return;
    // A finger that goes down again without lifting: its old touch ends as cancelled first.
    if (auto it = impl_->touches.find(id); it != impl_->touches.end())
        dispatchTouchCancelled(id, it->second.touch->getLocation());

    // Taken after the cancel above, whose handlers may have added or removed listeners.
    std::vector<TouchListenerPtr> order = impl_->touchOrder();
    if (order.empty()) return;
    // Held here rather than autoreleased: dispatching outside a frame must not fill the pool.
    RefPtr<Touch> touch(new Touch());
    // A new object starts with one reference and the RefPtr adds its own; dropping the first
    // leaves the RefPtr as owner.
    touch->release();
    touch->init(id, location);
    // Stored before anyone is asked, so that a handler can cancel or restart this id from inside
    // its began call.
    impl_->touches[id].touch = touch;

    for (const auto& l : order) {
        if (!canReceive(l.get()) || !l->onTouchBegan) continue;
        bool claims = l->onTouchBegan(touch.get(), nullptr);
        // The handler may have cancelled or restarted this touch; then nobody else is asked.
        auto it = impl_->touches.find(id);
        // Compares the touch object and not just the id, because a restarted touch has the same
        // id. The local reference keeps the old object alive, so its address cannot be reused by
        // the new one.
        if (it == impl_->touches.end() || it->second.touch.get() != touch.get()) return;
        // A listener that removed itself in its own handler gets no claim, even if it returned
        // true, and the offer goes on to the next one.
        if (!claims || !l->registered_) continue;
        it->second.claimers.push_back(l);
        l->claimed_.push_back(id);
        // Swallowing takes effect only together with a claim; a swallowing listener that declines
        // lets the touch pass on.
        if (l->swallow_) break;
    }
    // Without claimers the entry is dropped, so later phases of this id return at their first
    // lookup.
    auto it = impl_->touches.find(id);
    if (it != impl_->touches.end() && it->second.touch.get() == touch.get() && it->second.claimers.empty())
        impl_->touches.erase(it);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    if (!impl_) return;
    auto it = impl_->touches.find(id);
    if (it == impl_->touches.end()) return;
    RefPtr<Touch> touch = it->second.touch;
    std::vector<TouchListenerPtr> claimers = it->second.claimers;
    touch->setLocation(location);
    for (const auto& l : claimers) {
        // Both removal and the end of a touch erase the id from this list, so a listener in the
        // copied claimers that lost its claim meanwhile is passed over.
        bool stillClaims = std::find(l->claimed_.begin(), l->claimed_.end(), id) != l->claimed_.end();
        if (!stillClaims || !canReceive(l.get()) || !l->onTouchMoved) continue;
        auto now = impl_->touches.find(id);
        // The id may be claimed again by the same listener for a newer touch, which the test above
        // cannot tell apart. The remaining listeners then must not hear the old touch.
        if (now == impl_->touches.end() || now->second.touch.get() != touch.get()) return;
        l->onTouchMoved(touch.get(), nullptr);
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    if (!impl_) return;
    // Takes over the touch and its claimers from the map, keeping them alive until the last
    // handler returns.
    Impl::ActiveTouch active;
    if (!impl_->finishTouch(id, location, active)) return;
    for (const auto& l : active.claimers) {
        // A disabled or paused claimer misses this call for good: its claim is already gone and no
        // cancelled call follows.
        if (!canReceive(l.get()) || !l->onTouchEnded) continue;
        l->onTouchEnded(active.touch.get(), nullptr);
    }
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    if (!impl_) return;
    Impl::ActiveTouch active;
    if (!impl_->finishTouch(id, location, active)) return;
    // Cancellation restores state (a pressed button lets go), so disabled listeners hear it too.
    for (const auto& l : active.claimers) {
        if (!l->registered_ || !l->onTouchCancelled) continue;
        l->onTouchCancelled(active.touch.get(), nullptr);
    }
}

void EventDispatcher::cancelAllTouches() {
    if (!impl_) return;
    // Copied out because each cancel erases from the map. An id that a handler has already ended
    // is skipped by finishTouch, and a touch begun by a handler under an id not in this copy
    // survives.
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, a] : impl_->touches) active.emplace_back(id, a.touch->getLocation());
    for (const auto& [id, at] : active) dispatchTouchCancelled(id, at);
}

// --- custom events -------------------------------------------------------------

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    if (!impl_) return;
    std::vector<RefPtr<EventListenerCustom>> order;
    for (const auto& p : impl_->listeners)
        if (auto* c = dynamic_cast<EventListenerCustom*>(p.get()); c && c->name_ == name)
            order.emplace_back(c);
    // The list is in registration order and the sort is stable, so priorities 1, 0, -2, 1 run as
    // -2, 0, the first 1, the second 1.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->fixedPriority_ < b->fixedPriority_; });
    // Lives on the stack and is shared by the callbacks, so they see each other's changes to the
    // user data and must not keep the pointer after returning.
    EventCustom event(name);
    event.setUserData(userData);
    for (const auto& l : order) {
        if (!canReceive(l.get()) || !l->callback_) continue;
        l->callback_(&event);
    }
}

// Includes disabled and paused listeners, of both the touch and the custom kind.
size_t EventDispatcher::getListenerCount() const { return impl_ ? impl_->listeners.size() : 0; }

}  // namespace eng
