// Untextured triangles drawn straight into a software surface. SDL's software renderer blends each
// triangle through a temporary surface of its own, which for the many small triangles of skeletons
// and particles costs far more than the pixels themselves.
#include <algorithm>
#include <cmath>

#include "eng/render/sdl_renderer.h"

namespace eng {

namespace {

// floor() without a library call, for the coordinates of one surface.
inline int floorOf(float v) {
    v = std::clamp(v, -1e6f, 1e6f);
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}

// The first pixel whose centre lies at or after v: pixels cover [i - 0.5, i + 0.5) around their
// centres i + 0.5, so shared edges between triangles give each pixel to exactly one of them.
inline int firstCentreFrom(float v) { return floorOf(v - 0.5f) + 1; }

inline uint32_t blend(uint32_t dst, int r, int g, int b, int a, bool keepAlpha) {
    const int inv = 255 - a;
    const int dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
    const int outR = (r * a + dr * inv + 127) / 255, outG = (g * a + dg * inv + 127) / 255,
              outB = (b * a + db * inv + 127) / 255;
    const int outA = keepAlpha ? 255 : a + (da * inv + 127) / 255;
    return (static_cast<uint32_t>(outA) << 24) | (static_cast<uint32_t>(outR) << 16) |
           (static_cast<uint32_t>(outG) << 8) | static_cast<uint32_t>(outB);
}

inline uint32_t opaque(int r, int g, int b) {
    return 0xff000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Scanlines from the top vertex down: the long edge on one side, the two short ones on the other;
// colours follow the triangle's plane in 16.16 fixed point.
void fillTriangle(SDL_Surface* s, const SDL_Rect& clip, const SDL_Vertex& v0, const SDL_Vertex& v1,
                  const SDL_Vertex& v2, bool keepAlpha) {
    const SDL_Vertex* v[3] = {&v0, &v1, &v2};
    std::sort(v, v + 3,
              [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.y < b->position.y; });
    const SDL_FPoint p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position;
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (!(std::fabs(area) > 1e-6f) || !(p2.y - p0.y > 0)) return;
    const int yTop = std::max(clip.y, firstCentreFrom(p0.y));
    const int yEnd = std::min(clip.y + clip.h, firstCentreFrom(p2.y));  // exclusive
    if (yTop >= yEnd) return;

    const SDL_Color& c0 = v[0]->color;
    const SDL_Color& c1 = v[1]->color;
    const SDL_Color& c2 = v[2]->color;
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                         c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    if (uniform && c0.a == 0) return;
    const bool solidAlpha = c0.a == 255 && c1.a == 255 && c2.a == 255;
    // The colour plane: value at p0 plus its change per pixel in x and in y.
    const float k0[4] = {float(c0.r), float(c0.g), float(c0.b), float(c0.a)};
    const float k1[4] = {float(c1.r), float(c1.g), float(c1.b), float(c1.a)};
    const float k2[4] = {float(c2.r), float(c2.g), float(c2.b), float(c2.a)};
    float ddx[4], ddy[4];
    for (int k = 0; k < 4; ++k) {
        const float d1 = k1[k] - k0[k], d2 = k2[k] - k0[k];
        ddx[k] = (d1 * (p2.y - p0.y) - d2 * (p1.y - p0.y)) / area;
        ddy[k] = (d2 * (p1.x - p0.x) - d1 * (p2.x - p0.x)) / area;
    }
    const uint32_t solid = opaque(c0.r, c0.g, c0.b);

    // x along the long edge p0-p2 and along the short edges, per unit of y.
    const float longStep = (p2.x - p0.x) / (p2.y - p0.y);
    const bool longOnLeft = area > 0;  // y grows downwards: a positive area puts p1 to the right
    auto* rowBase = static_cast<uint8_t*>(s->pixels);
    const int clipRight = clip.x + clip.w;  // exclusive
    for (int y = yTop; y < yEnd; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float xLong = p0.x + (py - p0.y) * longStep;
        float xShort;
        if (py < p1.y) {
            xShort = p0.x + (py - p0.y) * (p1.x - p0.x) / (p1.y - p0.y);
        } else {
            const float h = p2.y - p1.y;
            xShort = h > 0 ? p1.x + (py - p1.y) * (p2.x - p1.x) / h : p1.x;
        }
        const float left = longOnLeft ? xLong : xShort, right = longOnLeft ? xShort : xLong;
        const int first = std::max(clip.x, firstCentreFrom(left));
        const int end = std::min(clipRight, firstCentreFrom(right));
        if (first >= end) continue;
        auto* row = reinterpret_cast<uint32_t*>(rowBase + static_cast<ptrdiff_t>(y) * s->pitch);
        if (uniform) {
            if (c0.a == 255) {
                std::fill(row + first, row + end, solid);
            } else {
                for (int x = first; x < end; ++x) row[x] = blend(row[x], c0.r, c0.g, c0.b, c0.a, keepAlpha);
            }
            continue;
        }
        const float fx = static_cast<float>(first) + 0.5f - p0.x, fy = py - p0.y;
        int32_t ch[4], step[4];
        for (int k = 0; k < 4; ++k) {
            const float start = std::clamp(k0[k] + ddx[k] * fx + ddy[k] * fy, 0.0f, 255.0f);
            ch[k] = static_cast<int32_t>(start * 65536.0f + 32768.0f);
            step[k] = static_cast<int32_t>(ddx[k] * 65536.0f);
        }
        for (int x = first; x < end; ++x) {
            // Within the triangle every channel stays between its corners' values.
            const int r = std::clamp(ch[0] >> 16, 0, 255), g = std::clamp(ch[1] >> 16, 0, 255),
                      b = std::clamp(ch[2] >> 16, 0, 255), al = std::clamp(ch[3] >> 16, 0, 255);
            if (solidAlpha) {
                row[x] = opaque(r, g, b);
            } else if (al) {
                row[x] = blend(row[x], r, g, b, al, keepAlpha);
            }
            for (int k = 0; k < 4; ++k) ch[k] += step[k];
        }
    }
}

}  // namespace

SDL_Surface* SdlRenderer::directSurface() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* s = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!s || !s->pixels || SDL_MUSTLOCK(s)) return nullptr;
    const Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

void SdlRenderer::fillTriangles(SDL_Surface* s, const SDL_Vertex* v, int count, const SDL_Rect* clip) {
    SDL_Rect bounds{0, 0, s->w, s->h};
    SDL_Rect area = bounds;
    if (clip && !SDL_IntersectRect(clip, &bounds, &area)) return;
    // An opaque window surface keeps its alpha; the offscreen picture keeps coverage as SDL would.
    const bool keepAlpha = s->format->format == SDL_PIXELFORMAT_RGB888;
    for (int i = 0; i + 2 < count; i += 3) fillTriangle(s, area, v[i], v[i + 1], v[i + 2], keepAlpha);
}

}  // namespace eng
