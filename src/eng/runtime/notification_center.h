#pragma once

#include <functional>
#include <string>

#include "eng/base/ref.h"

namespace eng {

// Named broadcasts without payload. Observers are keyed by (target, name); adding or removing
// observers during a post is safe (an observer removed during a post is not called afterwards;
// one added during a post waits for the next). A destroyed Ref is removed from every name.
class NotificationCenter {
  public:
    using Callback = std::function<void()>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    // Adding the same (target, name) twice keeps one observer with the newer callback.
    void addObserver(Ref* target, const std::string& name, Callback callback);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name);
    bool hasObserver(const Ref* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;

    // Called from Ref::~Ref: drops every observer keyed by `ref`. Cheap when no centre exists or the
    // ref never observed anything.
    static void onRefDestroyed(Ref* ref);

  private:
    struct Impl;
    Impl* impl_ = nullptr;
    NotificationCenter();
    ~NotificationCenter();
};

}  // namespace eng
