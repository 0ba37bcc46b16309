/*
 * Turns segment numbers into angles and back, and draws the winning segment.
 */
#include "events/wheels/wheel_spin.h"

#include <cmath>

namespace qb::wheel_spin {

float segmentAngle(int segment, bool clockwise) {
    return (clockwise ? 1.0f : -1.0f) * kSegmentDegrees * static_cast<float>(segment);
}

// Segment 3 clockwise gives 4320 - 135 = 4185; segmentAtPointer turns that into -93 steps and back
// into 3.
float landingRotation(int segment, bool clockwise) { return kFullTurns - segmentAngle(segment, clockwise); }

int segmentAtPointer(float rotation, bool clockwise) {
    // The segment whose centre the rotation carried to the top: angle + rotation = 0 (mod 360).
    const float steps = -rotation / kSegmentDegrees * (clockwise ? 1.0f : -1.0f);
    const long nearest = std::lround(steps);
    // The remainder of a negative number can be negative, so a turn of eight is added: -93 leaves
    // -5, then 3.
    return static_cast<int>(((nearest % kSegments) + kSegments) % kSegments);
}

int drawSegment(const std::function<bool(int)>& allowed, const std::function<long()>& draw) {
    bool any = false;
    for (int s = 0; s < kSegments && !any; ++s) any = allowed(s);
    int segment = static_cast<int>(draw() % kSegments);
    // Without this exit the loop below would never end.
    if (!any) return segment;
    while (!allowed(segment)) segment = static_cast<int>(draw() % kSegments);
    return segment;
}

}  // namespace qb::wheel_spin
