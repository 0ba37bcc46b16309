#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/base/geometry.h"

namespace eng {

struct SkeletonEvent {
    std::string name;
    float time = 0;  // seconds from the animation's start
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events;  // sorted by time, all within [0, duration]
};

// What a ".skel" file holds: the figure's size and its animations. Shared by every skeleton made
// from the same file.
class SkeletonData {
  public:
    // Reads a ".skel" file through the search paths; parsed files are cached by full path.
    // A missing or malformed file gives nullptr and a message on stderr (once per file).
    static std::shared_ptr<const SkeletonData> load(const std::string& skelFile);
    // Parses the JSON text itself; `error` receives a readable reason on failure.
    static std::shared_ptr<const SkeletonData> parse(const std::string& json, std::string* error = nullptr);

    const Size& getSize() const { return size_; }
    const std::vector<SkeletonAnimationData>& getAnimations() const { return animations_; }
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

  private:
    Size size_{100, 100};
    std::vector<SkeletonAnimationData> animations_;
};

}  // namespace eng
