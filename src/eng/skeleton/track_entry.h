#pragma once

#include <cstdint>
#include <string>

#include "eng/skeleton/skeleton_data.h"

namespace eng {

// One animation played on a track: the current one or one queued behind it. Owned by its
// skeleton; a pointer handed to a listener stays valid until that listener returns, and the
// current entry's until it is replaced.
class TrackEntry {
  public:
    const std::string& getAnimationName() const { return animation_->name; }
    float getDuration() const { return animation_->duration; }
    // Time within the current loop.
    double getAnimationTime() const;
    bool isComplete() const { return completed_; }

  private:
    friend class SkeletonAnimation;
    const SkeletonAnimationData* animation_ = nullptr;
    bool loop_ = false;
    // For the current entry: seconds to wait before it starts. For a queued entry: the track time
    // of the entry before it at which this one takes over.
    double wait_ = 0;
    double startAt_ = 0;
    double trackTime_ = 0;  // seconds played, already scaled by the skeleton's time scale
    int64_t cycle_ = 0;
    size_t nextEvent_ = 0;
    bool started_ = false;
    bool completed_ = false;
};

inline double TrackEntry::getAnimationTime() const {
    double d = animation_->duration;
    if (d <= 0) return 0;
    if (!loop_) return trackTime_ < d ? trackTime_ : d;
    return trackTime_ - static_cast<double>(cycle_) * d;
}

}  // namespace eng
