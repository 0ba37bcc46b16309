#pragma once

namespace eng {

// A node with a fill in percent (loading bars). ProgressTo and ProgressFromTo drive it; a class
// derives from Node and from this, so the action finds it with a cast.
class PercentTarget {
  public:
    virtual ~PercentTarget() = default;
    virtual void setPercent(float percent) = 0;
    virtual float getPercent() const = 0;
};

}  // namespace eng
