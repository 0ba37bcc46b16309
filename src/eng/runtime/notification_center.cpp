#include "eng/runtime/notification_center.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {
NotificationCenter* s_center = nullptr;
}  // namespace

struct NotificationCenter::Impl {
    struct Observer {
        Ref* target = nullptr;
        Callback callback;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Observer>>;

    std::unordered_map<std::string, List> byName;
    // The names each target observes, so a destroyed Ref costs one lookup.
    std::unordered_map<const Ref*, std::vector<std::string>> namesOf;

    // Unlinks one observer. Its callback may own references whose release reaches the centre
    // again, so the caller keeps it in `dead` until the lists are consistent.
    bool unlink(const Ref* target, const std::string& name, List& dead) {
        auto it = byName.find(name);
        if (it == byName.end()) return false;
        List& list = it->second;
        auto pos = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o->target == target; });
        if (pos == list.end()) return false;
        (*pos)->removed = true;
        dead.push_back(std::move(*pos));
        list.erase(pos);
        if (list.empty()) byName.erase(it);
        return true;
    }
};

NotificationCenter* NotificationCenter::getInstance() {
    if (!s_center) s_center = new NotificationCenter();
    return s_center;
}

void NotificationCenter::destroyInstance() {
    NotificationCenter* c = s_center;
    s_center = nullptr;  // Refs released while tearing down must not find a half-destroyed centre
    delete c;
}

NotificationCenter::NotificationCenter() : impl_(new Impl) {}

NotificationCenter::~NotificationCenter() {
    Impl* impl = impl_;
    impl_ = nullptr;
    // A post in progress keeps its own copies; marking them stops it calling any further.
    for (auto& [name, list] : impl->byName)
        for (auto& o : list) o->removed = true;
    delete impl;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback) {
    if (!impl_) return;
    auto observer = std::make_shared<Impl::Observer>();
    observer->target = target;
    observer->callback = std::move(callback);
    Impl::List dead;
    Impl::List& list = impl_->byName[name];
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o->target == target; });
    if (pos != list.end()) {
        // Keeps its place in the calling order; a post already running still calls the old one.
        (*pos)->removed = true;
        dead.push_back(std::move(*pos));
        *pos = std::move(observer);
        return;
    }
    list.push_back(std::move(observer));
    impl_->namesOf[target].push_back(name);
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    if (!impl_) return;
    Impl::List dead;
    if (!impl_->unlink(target, name, dead)) return;
    auto it = impl_->namesOf.find(target);
    if (it != impl_->namesOf.end()) {
        auto& names = it->second;
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
        if (names.empty()) impl_->namesOf.erase(it);
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    if (!impl_) return 0;
    auto it = impl_->namesOf.find(target);
    if (it == impl_->namesOf.end()) return 0;
    std::vector<std::string> names = std::move(it->second);
    impl_->namesOf.erase(it);
    Impl::List dead;
    int removed = 0;
    for (const auto& name : names)
        if (impl_->unlink(target, name, dead)) ++removed;
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) {
    if (!impl_) return;
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) return;
    // A copy: observers added meanwhile wait for the next post, removed ones are marked.
    Impl::List snapshot = it->second;
    for (const auto& o : snapshot)
        if (!o->removed && o->callback) o->callback();
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    if (!impl_) return false;
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const auto& o) { return o->target == target; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    if (!impl_) return 0;
    auto it = impl_->byName.find(name);
    return it == impl_->byName.end() ? 0 : it->second.size();
}

void NotificationCenter::onRefDestroyed(Ref* ref) {
    if (!s_center || !s_center->impl_) return;
    if (s_center->impl_->namesOf.find(ref) == s_center->impl_->namesOf.end()) return;
    s_center->removeAllObservers(ref);
}

}  // namespace eng
