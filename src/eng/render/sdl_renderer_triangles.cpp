// Untextured triangles drawn straight into a software surface. SDL's software renderer blends each
// triangle through a temporary surface of its own, which for the many small triangles of skeletons
// and particles costs far more than the pixels themselves.
#include <algorithm>
#include <cmath>

#include "eng/render/sdl_renderer.h"

namespace eng {

namespace {

struct Edge {
    float a, b, c;   // a * x + b * y + c: positive inside
    float invA;      // 1 / a, or 0 for a horizontal edge
    bool inclusive;  // a pixel centre exactly on the edge belongs to this triangle
};

Edge makeEdge(const SDL_FPoint& p, const SDL_FPoint& q) {
    Edge e{p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x, 0, false};
    if (e.a != 0) e.invA = 1.0f / e.a;
    // A shared edge is walked both ways by its two triangles: exactly one of them takes it.
    const float dy = q.y - p.y, dx = q.x - p.x;
    e.inclusive = dy > 0 || (dy == 0 && dx < 0);
    return e;
}

inline bool inside(const Edge& e, float v) { return v > 0 || (v == 0 && e.inclusive); }

inline uint32_t blend(uint32_t dst, int r, int g, int b, int a, bool keepAlpha) {
    if (a >= 255) return 0xff000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
    const int inv = 255 - a;
    const int dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
    const int outR = (r * a + dr * inv + 127) / 255, outG = (g * a + dg * inv + 127) / 255,
              outB = (b * a + db * inv + 127) / 255;
    const int outA = keepAlpha ? 255 : a + (da * inv + 127) / 255;
    return (static_cast<uint32_t>(outA) << 24) | (static_cast<uint32_t>(outR) << 16) |
           (static_cast<uint32_t>(outG) << 8) | static_cast<uint32_t>(outB);
}

void fillTriangle(SDL_Surface* s, const SDL_Rect& clip, const SDL_Vertex& v0, const SDL_Vertex& v1,
                  const SDL_Vertex& v2, bool keepAlpha) {
    const SDL_Vertex* v[3] = {&v0, &v1, &v2};
    float area = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
                 (v1.position.y - v0.position.y) * (v2.position.x - v0.position.x);
    if (!(std::fabs(area) > 1e-6f)) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    // Edge k lies opposite vertex k, so its value over the area is that vertex's weight.
    const Edge e[3] = {makeEdge(v[1]->position, v[2]->position), makeEdge(v[2]->position, v[0]->position),
                       makeEdge(v[0]->position, v[1]->position)};
    const float lo[2] = {std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x}),
                         std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y})};
    const float hi[2] = {std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x}),
                         std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y})};
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(lo[0]))),
              x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(hi[0])));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(lo[1]))),
              y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(hi[1])));
    if (x0 > x1 || y0 > y1) return;

    const SDL_Color& c0 = v[0]->color;
    const SDL_Color& c1 = v[1]->color;
    const SDL_Color& c2 = v[2]->color;
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                         c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    if (uniform && c0.a == 0) return;
    const float inv = 1.0f / area;
    // Per channel: the corner values and the change per pixel to the right.
    const float cv[4][3] = {{float(c0.r), float(c1.r), float(c2.r)},
                            {float(c0.g), float(c1.g), float(c2.g)},
                            {float(c0.b), float(c1.b), float(c2.b)},
                            {float(c0.a), float(c1.a), float(c2.a)}};
    float dx[4];
    for (int k = 0; k < 4; ++k) dx[k] = (e[0].a * cv[k][0] + e[1].a * cv[k][1] + e[2].a * cv[k][2]) * inv;
    auto* rowBase = static_cast<uint8_t*>(s->pixels);
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The span of pixel centres inside all three edges, widened by one to leave the exact
        // decision to the edge test.
        float from = static_cast<float>(x0), to = static_cast<float>(x1);
        for (const Edge& k : e) {
            const float rest = k.b * py + k.c;
            if (k.a > 0) {
                from = std::max(from, std::floor(-rest * k.invA - 0.5f) - 1);
            } else if (k.a < 0) {
                to = std::min(to, std::ceil(-rest * k.invA - 0.5f) + 1);
            } else if (!inside(k, rest)) {
                from = to + 1;
            }
        }
        if (from > to) continue;
        int xs = static_cast<int>(from), xe = static_cast<int>(to);
        const float px0 = static_cast<float>(xs) + 0.5f;
        float w[3];
        for (int k = 0; k < 3; ++k) w[k] = e[k].a * px0 + e[k].b * py + e[k].c;
        auto in = [&](float d) {
            return inside(e[0], w[0] + e[0].a * d) && inside(e[1], w[1] + e[1].a * d) &&
                   inside(e[2], w[2] + e[2].a * d);
        };
        // Trim the widened span to the pixels really inside; between them all are.
        int first = xs;
        while (first <= xe && !in(static_cast<float>(first - xs))) ++first;
        int last = xe;
        while (last >= first && !in(static_cast<float>(last - xs))) --last;
        if (first > last) continue;
        auto* row = reinterpret_cast<uint32_t*>(rowBase + static_cast<ptrdiff_t>(y) * s->pitch);
        if (uniform) {
            for (int x = first; x <= last; ++x) row[x] = blend(row[x], c0.r, c0.g, c0.b, c0.a, keepAlpha);
            continue;
        }
        // Colours step across the row in 16.16 fixed point.
        const float d = static_cast<float>(first - xs);
        const float l0 = (w[0] + e[0].a * d) * inv, l1 = (w[1] + e[1].a * d) * inv, l2 = 1.0f - l0 - l1;
        int32_t ch[4], step[4];
        for (int k = 0; k < 4; ++k) {
            ch[k] = static_cast<int32_t>((cv[k][0] * l0 + cv[k][1] * l1 + cv[k][2] * l2) * 65536.0f + 32768.0f);
            step[k] = static_cast<int32_t>(dx[k] * 65536.0f);
        }
        for (int x = first; x <= last; ++x) {
            const int r = std::clamp(ch[0] >> 16, 0, 255), g = std::clamp(ch[1] >> 16, 0, 255),
                      b = std::clamp(ch[2] >> 16, 0, 255), al = std::clamp(ch[3] >> 16, 0, 255);
            if (al) row[x] = blend(row[x], r, g, b, al, keepAlpha);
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
