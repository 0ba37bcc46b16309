#pragma once

#include <functional>

namespace qb {

// The rules of an eight-segment prize wheel under a fixed pointer at its top. Segment i of a wheel
// is drawn centred at 45 x i degrees from the top, turning clockwise on a clockwise wheel and
// anticlockwise on the other; a wheel turned by 45 x i degrees the other way shows segment i under
// the pointer.
namespace wheel_spin {

inline constexpr int kSegments = 8;
inline constexpr float kSegmentDegrees = 45;
// Twelve full turns before the wheel stops.
inline constexpr float kFullTurns = 4320;

// Where segment i's centre stands on the unturned wheel, in degrees clockwise from the top.
float segmentAngle(int segment, bool clockwise);
// The rotation a spin from 0 runs to stop with `segment` under the pointer.
float landingRotation(int segment, bool clockwise);
// The segment under the pointer of a wheel turned to `rotation` (any number of turns, either sign).
int segmentAtPointer(float rotation, bool clockwise);
// draw() mod 8 until `allowed` takes it. When no segment is allowed the first draw stands, so a
// damaged store can never hold the wheel in an endless draw.
int drawSegment(const std::function<bool(int)>& allowed, const std::function<long()>& draw);

}  // namespace wheel_spin

}  // namespace qb
