#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// Intrusive reference count shared by nodes, actions and effects.
// create() hands out an autoreleased object; whoever keeps it calls retain().
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return refCount_; }

  protected:
    Ref() = default;

  private:
    friend class AutoreleasePool;
    unsigned int refCount_ = 1;
    // How many of the autorelease pool's entries are this object.
    unsigned int pooled_ = 0;
};

// Objects autoreleased during a frame; the Director clears it after every frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    void addObject(Ref* object);
    void clear();
    // How many of the pool's entries are this object (each stands for one reference).
    size_t count(const Ref* object) const;

  private:
    std::vector<Ref*> objects_;
    // An empty list with room, traded with `objects_` when it is cleared.
    std::vector<Ref*> room_;
    bool clearing_ = false;
};

// A retained reference for fields and caches.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (p_) p_->release();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* p) const { return p_ == p; }

  private:
    T* p_ = nullptr;
};

// Objects made through create() keep their constructors protected, so create() is the only way to
// get one, counted, initialised and autoreleased like every other. createWith and createAndInit
// (below) reach those constructors through Factory, whose make() only they may call; a class opens
// its constructor to them with one line in its body:
//     friend class eng::Factory;
// A class whose constructor is still public needs nothing: the helpers work with it unchanged.
class Factory {
    template <typename T, typename Init>
    friend T* createWith(Init&& init);
    template <typename T, typename... Args>
    friend T* createAndInit(Args&&... args);

    template <typename T>
    static T* make() {
        return new T();
    }
};

// create() helper for other initialisers: constructs, runs init(object), autoreleases; nullptr if
// it returns false.
template <typename T, typename Init>
T* createWith(Init&& init) {
    T* obj = Factory::make<T>();
    if (init(*obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// create() helper: constructs, runs init(args...), autoreleases; nullptr if init fails.
template <typename T, typename... Args>
T* createAndInit(Args&&... args) {
    T* obj = Factory::make<T>();
    if (obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace eng
