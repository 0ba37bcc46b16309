/*
 * The canvas work too long for the header: signed distance to a polygon, stamping a ready-made
 * image, and exporting the result. Images arrive and leave as straight-alpha bytes, while px_
 * holds premultiplied floats; drawPixels crosses over through blend, and toPixels divides the
 * alpha back out.
 */
#include "eng/render/canvas.h"

#include <cstring>

namespace eng {

float sdf::polygon(float x, float y, const std::vector<float>& pts) {
    const size_t n = pts.size() / 2;
    if (n < 3) return 1e9f;
    float best = 1e18f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
        const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
        const float len2 = ex * ex + ey * ey;
        // A repeated point makes an edge of zero length; t then stays 0 and the distance is taken
        // to that point, avoiding a division by zero.
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * t, dy = wy - ey * t;
        best = std::min(best, dx * dx + dy * dy);
        // Even-odd crossing test for the sign.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

void Canvas::drawPixels(const uint32_t* pixels, int pw, int ph, int dx, int dy, const Rgba& tint) {
    for (int y = 0; y < ph; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < pw; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= w_) continue;
            uint8_t b[4];
            std::memcpy(b, &pixels[static_cast<size_t>(y) * pw + x], 4);
            if (b[3] == 0) continue;
            // The tint's alpha goes in as colour alpha and the pixel's own as coverage; blend
            // multiplies them, so 0.5 and 128/255 paint at about 0.25.
            Rgba c(b[0] / 255.0f * tint.r, b[1] / 255.0f * tint.g, b[2] / 255.0f * tint.b, tint.a);
            blend(tx, ty, c, b[3] / 255.0f);
        }
    }
}

std::vector<uint32_t> Canvas::toPixels() const {
    std::vector<uint32_t> out(static_cast<size_t>(w_) * h_);
    for (size_t i = 0; i < out.size(); ++i) {
        const float* p = &px_[i * 4];
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        uint8_t b[4] = {0, 0, 0, 0};
        // Zero alpha has no colour to recover and stays all zero. Otherwise a stored red of 0.25
        // at alpha 0.5 becomes 0.5, written as byte 128.
        if (a > 0) {
            for (int k = 0; k < 3; ++k)
                b[k] = static_cast<uint8_t>(std::lround(std::clamp(p[k] / a, 0.0f, 1.0f) * 255));
            b[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
        std::memcpy(&out[i], b, 4);
    }
    return out;
}

}  // namespace eng
