/*
 * Finds or adds tracks by path and, once they are filled, puts each key list in frame order. Until
 * finish runs, keys stand in the order they were added, so it belongs after the last one.
 */
#include "eng/layout/timeline_data.h"

#include <algorithm>

namespace eng {

// Empty segments are dropped: "3//4/" gives "3" and "4", and "" gives no parts.
void TimelineTrack::setPath(const std::string& p) {
    path = p;
    pathParts.clear();
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        if (slash > start) pathParts.push_back(p.substr(start, slash - start));
        start = slash + 1;
    }
}

// The reference holds until another track is added, which may move the vector's elements.
TimelineTrack& TimelineData::track(const std::string& path) {
    for (auto& t : tracks) {
        if (t.path == path) return t;
    }
    tracks.emplace_back();
    tracks.back().setPath(path);
    return tracks.back();
}

namespace {

// Sorted by frame; of two keys on one frame the first given wins.
template <typename T>
int sortKeys(KeyFrames<T>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keys at 10, 0, 10 become 0 and the earlier 10.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               keys.end());
    return keys.empty() ? 0 : keys.back().first;
}

}  // namespace

void TimelineData::finish() {
    for (auto& t : tracks) {
        int last = 0;
        last = std::max(last, sortKeys(t.position));
        last = std::max(last, sortKeys(t.scale));
        last = std::max(last, sortKeys(t.rotation));
        last = std::max(last, sortKeys(t.opacity));
        last = std::max(last, sortKeys(t.color));
        last = std::max(last, sortKeys(t.visible));
        last = std::max(last, sortKeys(t.frame));
        // Only ever grows: 60 stays 60 when the last key is at 40.
        duration = std::max(duration, last);
    }
}

}  // namespace eng
