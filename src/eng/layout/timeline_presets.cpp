#include "eng/layout/timeline_presets.h"

#include <algorithm>

namespace eng {

namespace {

// Adds a key unless the layout already keys that frame (its own keys come first and win).
template <typename T>
void addKey(KeyFrames<T>& keys, int frame, T value) {
    bool taken = std::any_of(keys.begin(), keys.end(), [frame](const auto& k) { return k.first == frame; });
    if (!taken) keys.emplace_back(frame, value);
}

Vec2 uniform(float s) { return {s, s}; }

// One half of the popup preset: the panel's scale at three frames, its fade between two, and the
// backdrop's fade between two.
struct PopupHalf {
    int scaleAt[3];
    float scale[3];
    int panelFade[2];
    int backdropFade[2];
    float from, to;  // opacity at the first and second frame of each fade
    int last;
};

constexpr PopupHalf kOpen{{0, 12, 20}, {0.6f, 1.06f, 1.0f}, {0, 8}, {0, 10}, 0.0f, 255.0f, 20};
constexpr PopupHalf kClose{{80, 86, 100}, {1.0f, 1.06f, 0.6f}, {92, 100}, {90, 100}, 255.0f, 0.0f, 100};

void addPopupHalf(const TimelinePreset& p, const PopupHalf& h, TimelineData& data) {
    TimelineTrack& panel = data.track(p.node);
    for (int i = 0; i < 3; ++i) addKey(panel.scale, h.scaleAt[i], uniform(h.scale[i]));
    addKey(panel.opacity, h.panelFade[0], h.from);
    addKey(panel.opacity, h.panelFade[1], h.to);
    if (!p.backdrop.empty()) {
        TimelineTrack& backdrop = data.track(p.backdrop);
        addKey(backdrop.opacity, h.backdropFade[0], h.from);
        addKey(backdrop.opacity, h.backdropFade[1], h.to);
    }
    data.duration = std::max(data.duration, h.last);
}

}  // namespace

bool applyTimelinePreset(const TimelinePreset& preset, TimelineData& data, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (preset.name == "popup" || preset.name == "popup_open" || preset.name == "popup_close") {
        if (preset.name != "popup_close") addPopupHalf(preset, kOpen, data);
        if (preset.name != "popup_open") addPopupHalf(preset, kClose, data);
        return true;
    }
    if (preset.name == "pulse") {
        int start = preset.start < 0 ? 0 : preset.start;
        int end = preset.end < 0 ? start + 60 : preset.end;
        if (end < start + 2) return fail("pulse: the range needs at least 2 frames");
        TimelineTrack& icon = data.track(preset.node);
        addKey(icon.scale, start, uniform(preset.base));
        addKey(icon.scale, (start + end) / 2, uniform(preset.peak));
        addKey(icon.scale, end, uniform(preset.base));
        data.duration = std::max(data.duration, end);
        return true;
    }
    return fail("unknown preset \"" + preset.name + "\"");
}

}  // namespace eng
