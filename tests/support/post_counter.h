/*
 * Ties a counting callback to a node of its own, which serves only as the identity the observer is
 * added and removed under.
 */
#pragma once

#include "eng/base/ref.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/node.h"

namespace qbtest {

// Counts the posts of one notification while alive.
struct PostCounter {
    explicit PostCounter(const char* name) : owner(eng::Node::create()) {
        eng::NotificationCenter::getInstance()->addObserver(owner.get(), name, [this] { ++posts; });
    }
    ~PostCounter() { eng::NotificationCenter::getInstance()->removeAllObservers(owner.get()); }
    // The callback holds `this`, so the counter must stay at one address.
    PostCounter(const PostCounter&) = delete;
    PostCounter& operator=(const PostCounter&) = delete;
    eng::RefPtr<eng::Node> owner;
    int posts = 0;
};

}  // namespace qbtest
