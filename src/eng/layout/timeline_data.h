#pragma once

#include <string>
#include <utility>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/geometry.h"

namespace eng {

// Key frames of one property: (frame, value) pairs sorted by frame.
template <typename T>
using KeyFrames = std::vector<std::pair<int, T>>;

// Every animated property of one node, which is found from the timeline's target by a path of
// child names ("" is the target itself, "3/4/11" a grandchild of a grandchild).
struct TimelineTrack {
    std::string path;
    std::vector<std::string> pathParts;  // path split at "/", filled by setPath

    // Tweened linearly between key frames.
    KeyFrames<Vec2> position;
    KeyFrames<Vec2> scale;  // x and y
    KeyFrames<float> rotation;
    KeyFrames<float> opacity;
    KeyFrames<Color3B> color;
    // Held from one key frame to the next.
    KeyFrames<bool> visible;
    KeyFrames<std::string> frame;  // sprite-frame name

    void setPath(const std::string& p);
};

// What a layout file's timeline holds; shared, read-only, by every ActionTimeline made from it.
struct TimelineData {
    int duration = 0;  // the last frame
    float speed = 1.0f;
    std::vector<TimelineTrack> tracks;

    // The track for a path, added when missing.
    TimelineTrack& track(const std::string& path);
    // Sorts every key list and makes duration cover the last key frame.
    void finish();
};

}  // namespace eng
