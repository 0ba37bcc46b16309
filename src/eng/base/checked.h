#pragma once

#include <climits>

namespace eng {

// The one way a number read from a file becomes an int: a plain cast of NaN, an infinity or a
// value out of range is undefined behaviour, so values are clamped to [lo, hi] and NaN reads as
// `fallback`. Fractions truncate toward zero, as a cast would.
constexpr int checkedInt(double v, int lo = INT_MIN, int hi = INT_MAX, int fallback = 0) {
    if (lo > hi) return fallback;
    if (v != v) return fallback;  // NaN
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<int>(v);
}

// The largest width or height, in design points, that a file may give a node or a drawing: far
// above any screen, small enough that drawing it stays cheap.
constexpr float kMaxReadSize = 8192.0f;

// The same for a float value: clamped to [lo, hi], NaN reads as `fallback`.
constexpr float checkedFloat(double v, float lo, float hi, float fallback) {
    if (lo > hi) return fallback;
    if (v != v) return fallback;
    if (v <= lo) return lo;
    if (v >= hi) return hi;
    return static_cast<float>(v);
}

}  // namespace eng
