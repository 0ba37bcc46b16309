#include "eng/action/action_manager.h"

#include <algorithm>
#include <cstdio>

#include "eng/runtime/director.h"
#include "eng/scene/node.h"

namespace eng {

namespace {

struct Slot {
    Action* action = nullptr;  // retained; nullptr marks a removed slot until compaction
    // Started during the current frame before or while the manager steps: it gets a zero step
    // at the end of this update instead of this frame's time.
    bool fresh = false;
};

struct Element {
    Node* target = nullptr;
    std::vector<Slot> slots;
    bool paused = false;
    bool detached = false;  // no longer in the map (its target stopped all or died)
};

}  // namespace

struct ActionManager::Impl {
    explicit Impl(const ActionManager* owner) : self(owner) {}
    const ActionManager* self;
    std::vector<Element*> order;
    bool stepping = false;
    int busy = 0;  // loops over slots in progress; compaction waits for them
    bool needsCompaction = false;
    unsigned long lastUpdateFrame = ~0ul;
    // Actions waiting for their zero step (retained while they wait), with the slot they went into.
    // Slots do not move before the zero steps: compaction waits for the end of the frame's update.
    struct Fresh {
        Node* target;
        Action* action;
        Element* element;
        size_t slot;
    };
    std::vector<Fresh> fresh;
    // An empty list with room, traded with `fresh` when its actions start.
    std::vector<Fresh> freshRoom;
    // Emptied elements kept for the next targets, with their slot lists' room: a ripple or a burst
    // gives dozens of idle nodes an action each at once, and they finish together; a blast over a
    // full board gives its bubbles, labels, looks and flashes a thousand and more. Each kept element
    // is a few dozen bytes.
    std::vector<Element*> spare;
    static constexpr size_t kMaxSpare = 4096;

    Element* newElement(Node* target, bool paused) {
        Element* e = nullptr;
        if (spare.empty()) {
            e = new Element;
        } else {
            e = spare.back();
            spare.pop_back();
        }
        e->target = target;
        e->paused = paused;
        e->detached = false;
        return e;
    }
    void recycle(Element* e) {
        if (spare.size() >= kMaxSpare) {
            delete e;
            return;
        }
        e->slots.clear();
        e->target = nullptr;
        spare.push_back(e);
    }

    Element* find(const Node* target) const {
        if (!target || target->actionEntryOwner_ != self) return nullptr;
        return static_cast<Element*>(target->actionEntry_);
    }
    void enter(Element* e) const {
        e->target->actionEntry_ = e;
        e->target->actionEntryOwner_ = self;
    }
    void leave(const Element* e) const {
        Node* target = e->target;
        if (target->actionEntryOwner_ != self || target->actionEntry_ != e) return;
        target->actionEntry_ = nullptr;
        target->actionEntryOwner_ = nullptr;
    }

    // Takes the action out of its slot; stopping is the caller's choice.
    void clearSlot(Element* e, size_t i, bool stopIt) {
        Action* a = e->slots[i].action;
        if (!a) return;
        e->slots[i].action = nullptr;
        needsCompaction = true;
        if (stopIt) a->stop();
        a->release();
    }

    void detach(Element* e) {
        if (e->detached) return;
        e->detached = true;
        leave(e);
        needsCompaction = true;
    }

    void compact() {
        if (!needsCompaction || busy > 0) return;
        needsCompaction = false;
        size_t kept = 0;
        for (Element* e : order) {
            auto& list = e->slots;
            list.erase(std::remove_if(list.begin(), list.end(), [](const Slot& s) { return !s.action; }),
                       list.end());
            if (list.empty()) {
                if (!e->detached) leave(e);
                recycle(e);
                continue;
            }
            order[kept++] = e;
        }
        order.resize(kept);
    }

    // After a removal: within a frame the pass waits for the end of the actions' update (a frame may
    // stop the actions of hundreds of nodes, and each pass walks every element); outside one, now.
    void compactAfterRemoval() {
        if (!Director::getInstance()->isInFrame()) compact();
    }

    void removeByTag(int tag, const Node* target, bool all) {
        if (tag == Action::INVALID_TAG) return;
        Element* e = find(target);
        if (!e) return;
        ++busy;
        for (size_t i = 0; i < e->slots.size(); ++i) {
            if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
                clearSlot(e, i, true);
                if (!all) break;
            }
        }
        --busy;
        compactAfterRemoval();
    }

    // Started now means: during this frame's handlers or timers (before the actions step), or
    // from inside a step. Either way this frame's time passed before the action existed.
    bool startsWithinFrame() const {
        if (stepping) return true;
        const Director* d = Director::getInstance();
        return d->isInFrame() && d->getTotalFrames() != lastUpdateFrame;
    }
};

ActionManager::ActionManager() : impl_(new Impl(this)) {}

ActionManager::~ActionManager() {
    // Empty the tables first: releasing an action may destroy a node that asks us to forget it.
    std::vector<Element*> order;
    order.swap(impl_->order);
    for (Element* e : order) {
        if (!e->detached) impl_->leave(e);
    }
    std::vector<Impl::Fresh> fresh;
    fresh.swap(impl_->fresh);
    for (const Impl::Fresh& f : fresh) f.action->release();
    for (Element* e : order) {
        for (const Slot& s : e->slots) {
            if (s.action) s.action->release();
        }
        delete e;
    }
    for (Element* e : impl_->spare) delete e;
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = impl_->find(target);
    // Only an action that was started on this target before can still run on it: a node with
    // hundreds of actions (the board) is not searched for each new one.
    if (e && action->getOriginalTarget() == target &&
        std::any_of(e->slots.begin(), e->slots.end(), [&](const Slot& s) { return s.action == action; })) {
        std::fprintf(stderr, "eng: runAction: this action already runs on the node; ignored\n");
        return;
    }
    if (!e) {
        e = impl_->newElement(target, paused);
        impl_->order.push_back(e);
        impl_->enter(e);
    }
    const bool fresh = impl_->startsWithinFrame();
    action->retain();
    e->slots.push_back(Slot{action, fresh});
    if (fresh) {
        action->retain();
        impl_->fresh.push_back({target, action, e, e->slots.size() - 1});
    }
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (Element* e : impl_->order) {
        if (!e->detached) targets.push_back(e->target);
    }
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = impl_->find(target);
    if (!e) return;
    // Detach first: a stop() that starts new actions on the target gets a fresh element.
    impl_->detach(e);
    ++impl_->busy;
    for (size_t i = 0; i < e->slots.size(); ++i) impl_->clearSlot(e, i, true);
    --impl_->busy;
    impl_->compactAfterRemoval();
}

void ActionManager::forgetTarget(Node* target) {
    Element* e = impl_->find(target);
    if (!e) return;
    impl_->detach(e);
    ++impl_->busy;
    for (size_t i = 0; i < e->slots.size(); ++i) impl_->clearSlot(e, i, false);
    --impl_->busy;
    impl_->compactAfterRemoval();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = impl_->find(action->getOriginalTarget());
    if (!e) return;
    ++impl_->busy;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action == action) {
            impl_->clearSlot(e, i, true);
            break;
        }
    }
    --impl_->busy;
    impl_->compactAfterRemoval();
}

void ActionManager::removeActionByTag(int tag, Node* target) { impl_->removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { impl_->removeByTag(tag, target, true); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    Element* e = impl_->find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots) {
        if (s.action && s.action->getTag() == tag) return s.action;
    }
    return nullptr;
}

namespace {
size_t countLive(const Element* e) {
    return static_cast<size_t>(
        std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.action != nullptr; }));
}
}  // namespace

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = impl_->find(target);
    return e ? countLive(e) : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Element* e : impl_->order) {
        if (!e->detached) n += countLive(e);
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = impl_->find(target)) e->paused = false;
}

void ActionManager::update(double dt) {
    if (impl_->stepping) return;  // a nested update would step actions twice
    impl_->stepping = true;
    ++impl_->busy;
    impl_->lastUpdateFrame = Director::getInstance()->getTotalFrames();

    // Elements and slots added during the pass lie beyond these bounds or are marked fresh.
    const size_t elementCount = impl_->order.size();
    for (size_t ei = 0; ei < elementCount; ++ei) {
        Element* e = impl_->order[ei];
        if (e->detached || e->paused) continue;
        Node* target = e->target;
        target->retain();
        const size_t slotCount = e->slots.size();
        for (size_t i = 0; i < slotCount && !e->detached && !e->paused; ++i) {
            Action* a = e->slots[i].action;
            if (!a || e->slots[i].fresh) continue;
            a->retain();
            a->step(dt);
            if (e->slots[i].action == a && a->isDone()) impl_->clearSlot(e, i, true);
            a->release();
        }
        // Releasing may destroy the target (removed in its own callback); it forgets its element.
        target->release();
    }

    // Actions started within this frame begin now: a zero step fires their leading instants.
    while (!impl_->fresh.empty()) {
        // The lists trade places so that both keep their room from frame to frame.
        std::vector<Impl::Fresh> batch;
        batch.swap(impl_->freshRoom);
        batch.swap(impl_->fresh);
        for (const Impl::Fresh& f : batch) {
            Node* target = f.target;
            Action* a = f.action;
            Element* e = f.element;
            size_t i = f.slot;
            if (e->detached || i >= e->slots.size() || e->slots[i].action != a) {
                // Taken out and started again meanwhile: look for where it runs now.
                e = impl_->find(target);
                i = 0;
                if (e) {
                    while (i < e->slots.size() && e->slots[i].action != a) ++i;
                }
            }
            if (e && i < e->slots.size()) {
                e->slots[i].fresh = false;
                if (!e->paused) {
                    target->retain();
                    a->step(0.0);
                    if (e->slots[i].action == a && a->isDone()) impl_->clearSlot(e, i, true);
                    target->release();
                }
            }
            a->release();
        }
        batch.clear();
        impl_->freshRoom.swap(batch);
    }

    impl_->stepping = false;
    --impl_->busy;
    impl_->compact();
}

}  // namespace eng
