#pragma once

#include "eng/base/geometry.h"
#include "eng/base/ref.h"

namespace eng {

// One finger. Locations are design points (origin bottom-left).
class Touch : public Ref {
  public:
    static Touch* create(int id, Vec2 location);
    bool init(int id, Vec2 location) {
        id_ = id;
        prev_ = loc_ = location;
        return true;
    }

    int getId() const { return id_; }
    Vec2 getLocation() const { return loc_; }
    Vec2 getDelta() const { return loc_ - prev_; }
    void setLocation(Vec2 p) {
        prev_ = loc_;
        loc_ = p;
    }

  protected:
    friend class Factory;
    friend class EventDispatcher;  // holds its touches itself, outside the autorelease pool
    Touch() = default;

  private:
    int id_ = 0;
    Vec2 prev_, loc_;
};

}  // namespace eng
