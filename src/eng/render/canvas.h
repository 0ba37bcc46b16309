#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

// A colour with straight alpha, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    Rgba shade(float amount) const {
        if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
        const float k = 1 + amount;
        return {r * k, g * k, b * k, a};
    }
    static Rgba mix(const Rgba& x, const Rgba& y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Signed-distance shapes in pixel coordinates (x right, y down); negative inside.
namespace sdf {
inline float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    radius = std::min({radius, hw, hh});
    const float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
// A capsule around the segment (ax, ay)-(bx, by).
inline float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}
inline float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation: good enough for soft highlights.
    const float k = std::min(rx, ry);
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * k;
}
// Any simple polygon; points as x0, y0, x1, y1, ...
float polygon(float x, float y, const std::vector<float>& pts);
}  // namespace sdf

// A small software canvas for drawing procedural frames, premultiplied internally.
class Canvas {
  public:
    Canvas(int width, int height)
        : w_(width), h_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

    // Paints `paint(x, y)` where the shape `dist(x, y)` (signed distance, pixels) is inside, with an
    // anti-aliased edge `feather` pixels wide, over the box (x0, y0)-(x1, y1).
    template <typename Dist, typename Paint>
    void fill(Dist dist, Paint paint, float feather = 1.0f, float x0 = -1e9f, float y0 = -1e9f,
              float x1 = 1e9f, float y1 = 1e9f) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
                  iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1))),
                  iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                const float d = dist(fx, fy);
                const float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
                if (cover <= 0) continue;
                blend(x, y, paint(fx, fy), cover);
            }
        }
    }
    template <typename Dist>
    void fillSolid(Dist dist, const Rgba& c, float feather = 1.0f) {
        fill(
            dist, [&](float, float) { return c; }, feather);
    }

    // Composites `c` over the pixel with extra coverage.
    void blend(int x, int y, const Rgba& c, float cover) {
        float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
    // Composites straight-alpha RGBA32 pixels (bytes R, G, B, A) at (dx, dy), tinted.
    void drawPixels(const uint32_t* pixels, int pw, int ph, int dx, int dy, const Rgba& tint);

    // Straight-alpha RGBA32 pixels (bytes R, G, B, A in memory), rows from the top.
    std::vector<uint32_t> toPixels() const;

  private:
    int w_, h_;
    std::vector<float> px_;
};

}  // namespace eng
