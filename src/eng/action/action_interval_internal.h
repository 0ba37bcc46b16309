// Helpers the interval action files share: building an action in place and exact interpolation.
#pragma once

#include "eng/base/ref.h"

namespace eng::interval_internal {

// createWith() with the object as a pointer, which reads better in the many one-liners.
template <typename T, typename Init>
T* build(Init&& init) {
    return createWith<T>([&](T& action) { return init(&action); });
}

// Exact at t = 1, so "To" actions end on their value rather than a rounding away from it.
inline float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

}  // namespace eng::interval_internal
