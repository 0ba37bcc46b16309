#pragma once

#include <string>

#include "eng/layout/timeline_data.h"

namespace eng {

// A named set of key frames that layouts share instead of repeating them:
//   "popup"        popup_open and popup_close together
//   "popup_open"   frames 0..20: the panel grows from 0.6 past 1.06 to 1 and fades in over 8 frames;
//                  the backdrop (if named) fades in over 10 frames
//   "popup_close"  frames 80..100: the reverse, the panel shrinking back to 0.6 and fading out
//   "pulse"        frames start..end (default 0..60): scale base -> peak (half-way) -> base
// Key frames that the layout itself gives on the same frame of the same property win.
struct TimelinePreset {
    std::string name;
    std::string node;          // path of the animated node (the popup's panel, the pulsing icon)
    std::string backdrop;      // popups: path of the backdrop that fades with the panel ("" = none)
    int start = -1, end = -1;  // pulse: the range (-1 = default)
    float peak = 1.1f;         // pulse: the scale half-way
    float base = 1.0f;         // pulse: the scale at both ends
};

// Adds the preset's key frames to `data`; false (with a message in `error`) for an unknown name or
// a bad range.
bool applyTimelinePreset(const TimelinePreset& preset, TimelineData& data, std::string* error);

}  // namespace eng
