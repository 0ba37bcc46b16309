#include "eng/base/ref.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "eng/runtime/notification_center.h"

namespace eng {

Ref::~Ref() {
    // An observer must never outlive its target: the centre would call into freed memory.
    NotificationCenter::onRefDestroyed(this);
}

void Ref::retain() {
    assert(refCount_ > 0 && "retain() on a destroyed object");
    ++refCount_;
}

void Ref::release() {
    if (refCount_ == 0) {
        std::fprintf(stderr, "eng: release() on an object with no references\n");
        std::abort();
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
    ++object->pooled_;
}

void AutoreleasePool::clear() {
    if (clearing_) return;
    clearing_ = true;
    // Releasing may destroy objects whose destructors autorelease others; those are drained too.
    while (!objects_.empty()) {
        // The lists trade places so that both keep their room from frame to frame.
        std::vector<Ref*> batch;
        batch.swap(room_);
        batch.swap(objects_);
        for (Ref* obj : batch) {
            --obj->pooled_;
            obj->release();
        }
        batch.clear();
        room_.swap(batch);
    }
    clearing_ = false;
}

size_t AutoreleasePool::count(const Ref* object) const { return object ? object->pooled_ : 0; }

}  // namespace eng
