#include "eng/render/procedural_art.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "eng/base/geometry.h"
#include "eng/render/font_cache.h"

namespace eng {
namespace {

// Unit-space shape: glyph coordinates run -1..1 (y down); the result is a distance in those units.
using Shape = std::function<float(float, float)>;

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

uint32_t hashName(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A small deterministic generator so a drawing never depends on the game's random state.
struct Lcg {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

std::vector<float> starPoints(int points, float outer, float inner, float rotation = -kPi / 2) {
    std::vector<float> p;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = rotation + static_cast<float>(i) * kPi / static_cast<float>(points);
        p.push_back(std::cos(a) * r);
        p.push_back(std::sin(a) * r);
    }
    return p;
}

std::vector<float> heartPoints() {
    std::vector<float> p;
    for (int i = 0; i < 48; ++i) {
        const float t = static_cast<float>(i) / 48.0f * 2 * kPi;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back(x / 17.0f);
        p.push_back(-y / 17.0f + 0.05f);
    }
    return p;
}

Shape polygonShape(std::vector<float> pts) {
    return [pts = std::move(pts)](float x, float y) { return sdf::polygon(x, y, pts); };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape ringShape(float r, float halfWidth) {
    return [r, halfWidth](float x, float y) { return std::fabs(std::hypot(x, y) - r) - halfWidth; };
}

Shape gearShape(int teeth) {
    return [teeth](float x, float y) {
        const float r = std::hypot(x, y);
        const float a = std::atan2(y, x);
        // Teeth as a square wave on the radius, with a hole in the middle.
        const float phase = std::fmod(std::fabs(a) * static_cast<float>(teeth) / (2 * kPi), 1.0f);
        const float outer = phase < 0.5f ? 0.95f : 0.74f;
        const float body = r - outer;
        return std::max(body, -(r - 0.3f));
    };
}

// The glyphs of icons and bubble marks, in unit space.
Shape glyphShape(const std::string& g) {
    if (g == "star") return polygonShape(starPoints(5, 1.0f, 0.45f));
    if (g == "blast") return polygonShape(starPoints(9, 1.0f, 0.55f));
    if (g == "thorns") return polygonShape(starPoints(12, 1.0f, 0.7f));
    if (g == "sparkle") return polygonShape(starPoints(4, 1.0f, 0.28f));
    if (g == "heart") return polygonShape(heartPoints());
    if (g == "plus") {
        return [](float x, float y) {
            return std::min(sdf::roundedBox(x, y, 0, 0, 0.85f, 0.26f, 0.1f),
                            sdf::roundedBox(x, y, 0, 0, 0.26f, 0.85f, 0.1f));
        };
    }
    if (g == "minus") return [](float x, float y) { return sdf::roundedBox(x, y, 0, 0, 0.85f, 0.26f, 0.1f); };
    if (g == "cross") {
        return [](float x, float y) {
            return std::min(sdf::segment(x, y, -0.7f, -0.7f, 0.7f, 0.7f, 0.22f),
                            sdf::segment(x, y, -0.7f, 0.7f, 0.7f, -0.7f, 0.22f));
        };
    }
    if (g == "check") {
        return [](float x, float y) {
            return std::min(sdf::segment(x, y, -0.75f, 0.05f, -0.2f, 0.6f, 0.2f),
                            sdf::segment(x, y, -0.2f, 0.6f, 0.8f, -0.55f, 0.2f));
        };
    }
    if (g == "arrow_up" || g == "column") {
        return polygonShape(
            {0, -1, 0.8f, -0.15f, 0.3f, -0.15f, 0.3f, 0.95f, -0.3f, 0.95f, -0.3f, -0.15f, -0.8f, -0.15f});
    }
    if (g == "arrow_down") {
        return polygonShape(
            {0, 1, 0.8f, 0.15f, 0.3f, 0.15f, 0.3f, -0.95f, -0.3f, -0.95f, -0.3f, 0.15f, -0.8f, 0.15f});
    }
    if (g == "arrow_left" || g == "back") {
        return polygonShape(
            {-1, 0, -0.15f, -0.8f, -0.15f, -0.3f, 0.95f, -0.3f, 0.95f, 0.3f, -0.15f, 0.3f, -0.15f, 0.8f});
    }
    if (g == "arrow_right") {
        return polygonShape(
            {1, 0, 0.15f, -0.8f, 0.15f, -0.3f, -0.95f, -0.3f, -0.95f, 0.3f, 0.15f, 0.3f, 0.15f, 0.8f});
    }
    if (g == "row") {
        return polygonShape({-1, 0, -0.5f, -0.6f, -0.5f, -0.22f, 0.5f,  -0.22f, 0.5f,  -0.6f,
                             1,  0, 0.5f,  0.6f,  0.5f,  0.22f,  -0.5f, 0.22f,  -0.5f, 0.6f});
    }
    if (g == "bolt") {
        return polygonShape({0.25f, -1, -0.6f, 0.15f, -0.05f, 0.15f, -0.3f, 1, 0.6f, -0.2f, 0.05f, -0.2f});
    }
    if (g == "diamond" || g == "jewel") {
        return polygonShape({-0.55f, -0.7f, 0.55f, -0.7f, 0.95f, -0.2f, 0, 0.95f, -0.95f, -0.2f});
    }
    if (g == "play") return polygonShape({-0.55f, -0.85f, 0.85f, 0, -0.55f, 0.85f});
    if (g == "pause") {
        return [](float x, float y) {
            return std::min(sdf::roundedBox(x, y, -0.38f, 0, 0.2f, 0.8f, 0.08f),
                            sdf::roundedBox(x, y, 0.38f, 0, 0.2f, 0.8f, 0.08f));
        };
    }
    if (g == "home") {
        return unite(
            polygonShape({0, -0.95f, 0.95f, -0.05f, -0.95f, -0.05f}),
            subtract([](float x, float y) { return sdf::roundedBox(x, y, 0, 0.4f, 0.65f, 0.5f, 0.05f); },
                     [](float x, float y) { return sdf::roundedBox(x, y, 0, 0.6f, 0.18f, 0.32f, 0.05f); }));
    }
    if (g == "lock") {
        return unite([](float x, float y) { return sdf::roundedBox(x, y, 0, 0.35f, 0.75f, 0.55f, 0.15f); },
                     [](float x, float y) {
                         const float ring = std::fabs(std::hypot(x, y + 0.2f) - 0.45f) - 0.14f;
                         return y > -0.2f ? std::max(ring, -(y - 0.0f) - 0.0f) + (y > 0 ? 1.0f : 0.0f) : ring;
                     });
    }
    if (g == "chain") {
        return [](float x, float y) {
            const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
            const float rx = x * c - y * s, ry = x * s + y * c;
            const float a = std::fabs(sdf::roundedBox(rx, ry, -0.38f, 0, 0.5f, 0.3f, 0.3f)) - 0.1f;
            const float b = std::fabs(sdf::roundedBox(rx, ry, 0.38f, 0, 0.5f, 0.3f, 0.3f)) - 0.1f;
            return std::min(a, b);
        };
    }
    if (g == "gear") return gearShape(8);
    if (g == "leaf") {
        return [](float x, float y) {
            const float c = std::cos(-kPi / 4), s = std::sin(-kPi / 4);
            const float rx = x * c - y * s, ry = x * s + y * c;
            // A lens: where two offset circles overlap.
            const float lens =
                std::max(sdf::circle(rx, ry, 0, 0.62f, 1.15f), sdf::circle(rx, ry, 0, -0.62f, 1.15f));
            return std::max(lens, -sdf::segment(rx, ry, -0.8f, 0, 0.8f, 0, 0.05f));
        };
    }
    if (g == "cloud") {
        return [](float x, float y) {
            float d = sdf::circle(x, y, -0.45f, 0.2f, 0.42f);
            d = std::min(d, sdf::circle(x, y, 0.05f, -0.15f, 0.55f));
            d = std::min(d, sdf::circle(x, y, 0.5f, 0.18f, 0.42f));
            d = std::min(d, sdf::roundedBox(x, y, 0.02f, 0.35f, 0.85f, 0.25f, 0.25f));
            return d;
        };
    }
    if (g == "drop") {
        return unite([](float x, float y) { return sdf::circle(x, y, 0, 0.3f, 0.6f); },
                     polygonShape({0, -1, 0.52f, 0.0f, -0.52f, 0.0f}));
    }
    if (g == "clock") {
        return unite(ringShape(0.8f, 0.13f), [](float x, float y) {
            return std::min(sdf::segment(x, y, 0, 0, 0, -0.5f, 0.1f),
                            sdf::segment(x, y, 0, 0, 0.38f, 0.1f, 0.1f));
        });
    }
    if (g == "ring") return ringShape(0.75f, 0.15f);
    if (g == "dot") return [](float x, float y) { return sdf::circle(x, y, 0, 0, 0.45f); };
    if (g == "disc") return [](float x, float y) { return sdf::circle(x, y, 0, 0, 0.95f); };
    if (g == "music") {
        return [](float x, float y) {
            float d = sdf::ellipse(x, y, -0.35f, 0.6f, 0.35f, 0.27f);
            d = std::min(d, sdf::segment(x, y, -0.05f, 0.6f, -0.05f, -0.85f, 0.08f));
            d = std::min(d, sdf::segment(x, y, -0.05f, -0.85f, 0.55f, -0.45f, 0.1f));
            return d;
        };
    }
    if (g == "sound") {
        return [](float x, float y) {
            float d = sdf::polygon(
                x, y, {-0.9f, -0.3f, -0.45f, -0.3f, 0.1f, -0.8f, 0.1f, 0.8f, -0.45f, 0.3f, -0.9f, 0.3f});
            const float r = std::hypot(x - 0.1f, y);
            if (x > 0.3f) {
                d = std::min(d, std::fabs(r - 0.5f) - 0.08f);
                d = std::min(d, std::fabs(r - 0.8f) - 0.08f);
            }
            return d;
        };
    }
    if (g == "gift") {
        return [](float x, float y) {
            float d = sdf::roundedBox(x, y, 0, 0.3f, 0.8f, 0.6f, 0.08f);
            d = std::min(d, sdf::circle(x, y, -0.3f, -0.5f, 0.25f));
            d = std::min(d, sdf::circle(x, y, 0.3f, -0.5f, 0.25f));
            return d;
        };
    }
    if (g == "bomb") {
        return [](float x, float y) {
            float d = sdf::circle(x, y, -0.08f, 0.15f, 0.72f);
            d = std::min(d, sdf::roundedBox(x, y, 0.35f, -0.5f, 0.16f, 0.14f, 0.04f));
            d = std::min(d, sdf::segment(x, y, 0.4f, -0.6f, 0.65f, -0.85f, 0.06f));
            return d;
        };
    }
    if (g == "coin") return [](float x, float y) { return sdf::circle(x, y, 0, 0, 0.95f); };
    if (g == "hammer") {
        return [](float x, float y) {
            const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
            const float rx = x * c - y * s, ry = x * s + y * c;
            return std::min(sdf::roundedBox(rx, ry, 0, -0.55f, 0.6f, 0.25f, 0.06f),
                            sdf::roundedBox(rx, ry, 0, 0.25f, 0.12f, 0.7f, 0.06f));
        };
    }
    if (g == "crown") {
        return polygonShape(
            {-0.9f, 0.6f, -0.9f, -0.55f, -0.45f, -0.05f, 0, -0.75f, 0.45f, -0.05f, 0.9f, -0.55f, 0.9f, 0.6f});
    }
    if (g == "drain") {
        return unite(ringShape(0.8f, 0.12f), polygonShape({0, 0.55f, 0.45f, 0.0f, 0.15f, 0.0f, 0.15f, -0.5f,
                                                           -0.15f, -0.5f, -0.15f, 0.0f, -0.45f, 0.0f}));
    }
    if (g == "cannon") {
        return [](float x, float y) {
            return std::min(sdf::circle(x, y, 0, 0.25f, 0.6f),
                            sdf::roundedBox(x, y, 0, -0.45f, 0.28f, 0.5f, 0.1f));
        };
    }
    if (g == "settings") return gearShape(8);
    return nullptr;
}

const std::set<std::string>& textGlyphs() {
    static const std::set<std::string> g = {"question", "text"};
    return g;
}

// Renders text into the canvas, centred on (cx, cy), with an outline for contrast.
void drawText(Canvas& cv, const std::string& text, float cx, float cy, float pixelSize, const Rgba& colour,
              const Rgba& outline) {
    if (text.empty() || pixelSize < 4) return;
    FontCache* fonts = FontCache::getInstance();
    FontFace face = fonts->resolve("since/DEFAULTall_west.ttf");
    TTF_Font* font = fonts->getFont(face, static_cast<int>(pixelSize));
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return;
    std::vector<uint32_t> px(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&px[static_cast<size_t>(y) * rgba->w],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    }
    const int dx = static_cast<int>(std::lround(cx - rgba->w / 2.0f));
    const int dy = static_cast<int>(std::lround(cy - rgba->h / 2.0f));
    const int o = std::max(1, static_cast<int>(pixelSize / 14));
    for (int oy = -o; oy <= o; oy += o) {
        for (int ox = -o; ox <= o; ox += o) {
            if (ox || oy) cv.drawPixels(px.data(), rgba->w, rgba->h, dx + ox, dy + oy, outline);
        }
    }
    cv.drawPixels(px.data(), rgba->w, rgba->h, dx, dy, colour);
    SDL_FreeSurface(rgba);
}

// Draws a glyph of half-size `s` at (cx, cy) in `colour`, with a thin dark edge for contrast.
void drawGlyph(Canvas& cv, const ArtRecipe& r, const std::string& glyph, float cx, float cy, float s,
               const Rgba& colour, float edge = 0.35f) {
    if (glyph.empty() || glyph == "none") return;
    if (textGlyphs().count(glyph)) {
        const std::string text = glyph == "question" ? "?" : r.param("text");
        const float size = s * (text.size() > 2 ? 1.0f : 1.7f);
        drawText(cv, text, cx, cy, size, colour, Rgba(0, 0, 0, edge));
        return;
    }
    Shape shape = glyphShape(glyph);
    if (!shape) return;
    auto dist = [&](float x, float y) { return shape((x - cx) / s, (y - cy) / s) * s; };
    const float x0 = cx - s * 1.2f, y0 = cy - s * 1.2f, x1 = cx + s * 1.2f, y1 = cy + s * 1.2f;
    if (edge > 0) {
        const float grow = std::max(1.0f, s * 0.1f);
        cv.fill([&](float x, float y) { return dist(x, y) - grow; },
                [&](float, float) { return Rgba(0, 0, 0, edge); }, 1.5f, x0, y0, x1, y1);
    }
    if (glyph == "bomb") {
        // Dark body with a bright spark at the fuse.
        cv.fill(
            dist, [&](float, float) { return Rgba(0.13f, 0.13f, 0.16f); }, 1.0f, x0, y0, x1, y1);
        cv.fill([&](float x, float y) { return sdf::circle(x, y, cx - s * 0.32f, cy - s * 0.1f, s * 0.18f); },
                [&](float, float) { return Rgba(1, 1, 1, 0.55f); }, s * 0.15f, x0, y0, x1, y1);
        Shape spark = polygonShape(starPoints(6, 0.32f, 0.13f));
        cv.fillSolid([&](float x, float y) { return spark((x - cx) / s - 0.7f, (y - cy) / s + 0.9f) * s; },
                     Rgba(1.0f, 0.85f, 0.25f));
        return;
    }
    if (glyph == "coin") {
        const Rgba gold = colour;
        cv.fill(
            dist,
            [&](float, float y) {
                return Rgba::mix(gold.shade(0.35f), gold.shade(-0.25f), (y - cy + s) / (2 * s));
            },
            1.0f, x0, y0, x1, y1);
        cv.fillSolid(
            [&](float x, float y) { return std::fabs(sdf::circle(x, y, cx, cy, s * 0.72f)) - s * 0.05f; },
            gold.shade(-0.35f));
        drawText(cv, "$", cx, cy, s * 1.1f, gold.shade(-0.45f), Rgba(1, 1, 1, 0.0f));
        return;
    }
    if (glyph == "gift") {
        cv.fill(
            dist, [&](float, float) { return colour; }, 1.0f, x0, y0, x1, y1);
        cv.fillSolid(
            [&](float x, float y) {
                return std::max(
                    std::min(std::fabs(x - cx) - s * 0.14f, std::fabs(y - cy - s * 0.2f) - s * 0.12f),
                    sdf::roundedBox(x, y, cx, cy + s * 0.3f, s * 0.8f, s * 0.6f, 0));
            },
            Rgba(1.0f, 0.86f, 0.3f));
        return;
    }
    // Body with a soft top-down sheen.
    cv.fill(
        dist,
        [&](float, float y) {
            return Rgba::mix(colour.shade(0.15f), colour.shade(-0.12f), (y - cy + s) / (2 * s));
        },
        1.0f, x0, y0, x1, y1);
    if (glyph == "diamond" || glyph == "jewel") {
        // Facets: a lighter crown and a centre line.
        cv.fill([&](float x, float y) { return std::max(dist(x, y), (y - cy) + s * 0.2f); },
                [&](float, float) { return Rgba(1, 1, 1, 0.45f); }, 1.0f, x0, y0, x1, y1);
        cv.fillSolid(
            [&](float x, float y) {
                return std::max(dist(x, y) + 1, std::fabs(x - cx) - std::max(1.0f, s * 0.04f));
            },
            Rgba(1, 1, 1, 0.35f));
    }
}

// --- bubbles ------------------------------------------------------------------------------

struct BubbleLook {
    Rgba base;
    int suit = -1;
    float alpha = 1;
    bool rainbow = false;
};

Rgba hue(float turns) {
    const float h = (turns - std::floor(turns)) * 6;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    if (h < 1) return {1, x, 0};
    if (h < 2) return {x, 1, 0};
    if (h < 3) return {0, 1, x};
    if (h < 4) return {0, x, 1};
    if (h < 5) return {x, 0, 1};
    return {1, 0, x};
}

void drawBubbleBody(Canvas& cv, const BubbleLook& look, float cx, float cy, float R) {
    const Rgba base = look.base;
    const float lx = cx - 0.35f * R, ly = cy - 0.42f * R;
    auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
    const float x0 = cx - R - 2, y0 = cy - R - 2, x1 = cx + R + 2, y1 = cy + R + 2;
    // Body: lit from the top left, darker towards the far edge.
    cv.fill(
        disc,
        [&](float x, float y) {
            const float t = std::hypot(x - lx, y - ly) / (1.75f * R);
            const Rgba base =
                look.rainbow ? Rgba::mix(hue(std::atan2(y - cy, x - cx) / (2 * kPi)), Rgba(1, 1, 1), 0.15f)
                             : look.base;
            Rgba c = t < 0.45f ? Rgba::mix(base.shade(0.5f), base, t / 0.45f)
                               : Rgba::mix(base, base.shade(-0.5f), (t - 0.45f) / 0.55f);
            c.a = look.alpha;
            return c;
        },
        1.0f, x0, y0, x1, y1);
    // Darker rim so neighbouring bubbles stay apart.
    cv.fill(
        disc,
        [&](float x, float y) {
            const float d = std::hypot(x - cx, y - cy) / R;
            return Rgba(0, 0, 0, 0.38f * smoothstep(0.78f, 1.0f, d) * look.alpha);
        },
        1.0f, x0, y0, x1, y1);
    // Skin pattern of the level's bubble set: faint, so the colour stays the message.
    if (look.suit >= 0) {
        const Rgba faint(1, 1, 1, 0.2f * look.alpha);
        switch (look.suit % 5) {
            case 1:
                cv.fillSolid(
                    [&](float x, float y) {
                        return std::fabs(sdf::circle(x, y, cx, cy, R * 0.6f)) - R * 0.05f;
                    },
                    faint);
                break;
            case 2: {
                Shape star = polygonShape(starPoints(5, 1.0f, 0.45f));
                cv.fillSolid(
                    [&](float x, float y) {
                        return star((x - cx) / (R * 0.38f), (y - cy - R * 0.08f) / (R * 0.38f)) * R * 0.38f;
                    },
                    faint);
                break;
            }
            case 3:
                for (int k = 0; k < 3; ++k) {
                    const float a = -kPi / 2 + static_cast<float>(k) * 2 * kPi / 3;
                    const float px = cx + std::cos(a) * R * 0.38f,
                                py = cy + R * 0.1f + std::sin(a) * R * 0.38f;
                    cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, px, py, R * 0.12f); },
                                 faint);
                }
                break;
            case 4:
                cv.fill(
                    [&](float x, float y) {
                        const float stripe =
                            std::fabs(std::fmod(std::fabs(x + y - cx - cy), R * 0.5f) - R * 0.25f) -
                            R * 0.07f;
                        return std::max(stripe, disc(x, y) + R * 0.15f);
                    },
                    [&](float, float) { return Rgba(1, 1, 1, 0.12f * look.alpha); });
                break;
            default:
                break;
        }
    }
    // Reflected light along the bottom edge.
    // Soft patches stay inside the disc: their feather must end at its edge.
    const float soft = 0.35f * R;
    cv.fill(
        [&](float x, float y) {
            return std::max(sdf::ellipse(x, y, cx + 0.1f * R, cy + 0.6f * R, 0.55f * R, 0.22f * R),
                            disc(x, y) + soft * 0.5f);
        },
        [&](float, float) { return base.shade(0.45f).withAlpha(0.45f * look.alpha); }, soft, x0, y0, x1, y1);
    // The gloss: a tilted white ellipse, strongest at its top.
    const float c = std::cos(degToRad(-32)), s = std::sin(degToRad(-32));
    const float hx = cx - 0.3f * R, hy = cy - 0.46f * R;
    cv.fill(
        [&](float x, float y) {
            const float dx = x - hx, dy = y - hy;
            return std::max(sdf::ellipse(dx * c - dy * s, dx * s + dy * c, 0, 0, 0.42f * R, 0.24f * R),
                            disc(x, y) + 1);
        },
        [&](float, float y) {
            return Rgba(1, 1, 1,
                        (0.9f - 0.5f * std::clamp((y - hy) / (0.3f * R) + 0.5f, 0.0f, 1.0f)) * look.alpha);
        },
        std::max(1.0f, 0.08f * R), x0, y0, x1, y1);
    cv.fillSolid(
        [&](float x, float y) { return sdf::circle(x, y, cx + 0.42f * R, cy + 0.28f * R, 0.07f * R); },
        Rgba(1, 1, 1, 0.55f * look.alpha), std::max(1.0f, 0.05f * R));
}

float frameWave(const ArtRecipe& r) {
    const float frame = r.number("frame", 0), frames = std::max(1.0f, r.number("frames", 6));
    return frame > 0 ? std::sin(2 * kPi * (frame - 1) / frames) : 0.0f;
}

void drawBubble(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f;
    const float R = std::min(w, h) / 2.0f - 1.0f;
    if (R <= 1) return;
    BubbleLook look;
    look.base = ProceduralArt::parseColor(r.param("color"), Rgba(0.6f, 0.62f, 0.66f));
    look.suit = r.param("suit").empty() ? -1 : static_cast<int>(r.number("suit", 0));
    look.alpha = std::clamp(r.number("alpha", 1), 0.05f, 1.0f);
    look.rainbow = r.param("rainbow") == "1";
    const float wave = frameWave(r);
    const std::string mark = r.param("mark");
    if (!mark.empty() && wave != 0) {
        // Animated frames breathe with a glow behind the body.
        cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R * 0.98f); },
                [&](float x, float y) {
                    const float d = std::hypot(x - cx, y - cy) / R;
                    return Rgba(1, 1, 0.85f, (0.25f + 0.2f * wave) * (1 - d));
                });
    }
    drawBubbleBody(cv, look, cx, cy, R * (1 + 0.015f * wave));
    if (!mark.empty()) {
        const Rgba markColour = ProceduralArt::parseColor(r.param("markColor"), Rgba(1, 1, 1));
        const float size = R * r.number("markSize", 0.5f) * (1 + 0.06f * wave);
        drawGlyph(cv, r, mark, cx, cy + R * 0.04f, size, markColour);
    }
}

void drawGlassBubble(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1.0f;
    const Rgba tint = ProceduralArt::parseColor(r.param("color"), Rgba(0.75f, 0.9f, 1.0f));
    cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R); },
            [&](float x, float y) {
                const float d = std::hypot(x - cx, y - cy) / R;
                return tint.withAlpha(0.25f + 0.5f * smoothstep(0.55f, 1.0f, d));
            });
    cv.fillSolid([&](float x, float y) { return std::fabs(sdf::circle(x, y, cx, cy, R - 1)) - 1.2f; },
                 tint.shade(0.5f));
    // Two bright streaks read as glass.
    cv.fillSolid(
        [&](float x, float y) {
            return sdf::segment(x, y, cx - 0.55f * R, cy - 0.05f * R, cx - 0.1f * R, cy - 0.6f * R,
                                0.08f * R);
        },
        Rgba(1, 1, 1, 0.8f));
    cv.fillSolid(
        [&](float x, float y) {
            return sdf::segment(x, y, cx - 0.4f * R, cy + 0.2f * R, cx + 0.15f * R, cy - 0.35f * R,
                                0.045f * R);
        },
        Rgba(1, 1, 1, 0.6f));
}

void drawHalf(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // The upper half of a bubble whose flat side is the frame's bottom edge.
    const float cx = w / 2.0f, R = std::min(w / 2.0f, static_cast<float>(h)) - 1.0f;
    Canvas full(w, h * 2);
    BubbleLook look;
    look.base = ProceduralArt::parseColor(r.param("color"), Rgba(0.55f, 0.35f, 0.7f));
    drawBubbleBody(full, look, cx, static_cast<float>(h), R);
    std::vector<uint32_t> px = full.toPixels();
    const bool lower = r.param("side") == "bottom";
    cv.drawPixels(px.data() + (lower ? static_cast<size_t>(h) * w : 0), w, h, 0, 0, Rgba(1, 1, 1, 1));
}

void drawCover(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // A wooden crate over the bubble.
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1.0f;
    const Rgba wood = ProceduralArt::parseColor(r.param("color"), Rgba(0.66f, 0.45f, 0.25f));
    auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
    cv.fill(disc, [&](float, float y) {
        const float plank = std::fmod(y - cy + R, R * 0.5f) / (R * 0.5f);
        return Rgba::mix(wood.shade(0.15f), wood.shade(-0.1f), plank).shade(-0.25f * (y - cy + R) / (2 * R));
    });
    for (int k = 1; k < 4; ++k) {
        const float yy = cy - R + static_cast<float>(k) * R * 0.5f;
        cv.fillSolid([&](float x, float y) { return std::max(disc(x, y), std::fabs(y - yy) - 0.8f); },
                     wood.shade(-0.5f).withAlpha(0.8f));
    }
    cv.fillSolid(
        [&](float x, float y) {
            return std::max(disc(x, y) + 2, sdf::segment(x, y, cx - R, cy - R, cx + R, cy + R, R * 0.1f));
        },
        wood.shade(-0.3f));
    cv.fillSolid([&](float x, float y) { return std::fabs(disc(x, y) + R * 0.06f) - R * 0.06f; },
                 wood.shade(-0.45f));
}

void drawCannon(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1.0f;
    BubbleLook look;
    look.base = ProceduralArt::parseColor(r.param("color"), Rgba(0.22f, 0.28f, 0.34f));
    drawBubbleBody(cv, look, cx, cy, R);
    // A light barrel on the dark body, so a cannon never reads as a bomb.
    drawGlyph(cv, r, "cannon", cx, cy, R * 0.6f, Rgba(0.85f, 0.88f, 0.9f), 0.5f);
    cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, cx, cy + R * 0.15f, R * 0.16f); },
                 Rgba(0.2f, 0.22f, 0.25f));
    for (int k = 0; k < 4; ++k) {
        const float a = kPi / 4 + static_cast<float>(k) * kPi / 2;
        const float px = cx + std::cos(a) * R * 0.72f, py = cy + std::sin(a) * R * 0.72f;
        cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, px, py, R * 0.07f); },
                     Rgba(0.85f, 0.85f, 0.9f));
    }
}

// --- panels, buttons, bars ------------------------------------------------------------------

void drawPanel(Canvas& cv, const ArtRecipe& r, int w, int h, bool button) {
    const Rgba fill = ProceduralArt::parseColor(r.param("color"),
                                                button ? Rgba(0.3f, 0.75f, 0.3f) : Rgba(0.98f, 0.93f, 0.82f));
    const Rgba border = ProceduralArt::parseColor(r.param("border"), fill.shade(-0.45f));
    const float m = static_cast<float>(std::min(w, h));
    const float radius = r.number("radius", std::clamp(m * (button ? 0.3f : 0.12f), 4.0f, 48.0f));
    const float bw = r.number("borderWidth", std::clamp(m * 0.035f, 1.5f, 6.0f));
    const float cx = w / 2.0f, cy = h / 2.0f;
    const float lip = button ? std::clamp(h * 0.08f, 2.0f, 8.0f) : 0.0f;
    const float shadow = button ? 0.0f : std::clamp(m * 0.02f, 1.5f, 5.0f);
    const float hw = w / 2.0f - 1 - shadow * 0.5f, hh = h / 2.0f - 1 - shadow * 0.5f;
    if (shadow > 0) {
        cv.fillSolid(
            [&](float x, float y) { return sdf::roundedBox(x, y, cx, cy + shadow * 0.5f, hw, hh, radius); },
            Rgba(0, 0, 0, 0.3f), shadow);
    }
    // Outer edge (and the button's darker lip below its face).
    cv.fillSolid(
        [&](float x, float y) { return sdf::roundedBox(x, y, cx, cy - shadow * 0.5f, hw, hh, radius); },
        border);
    const float faceH = hh - bw - lip / 2, faceY = cy - shadow * 0.5f - lip / 2;
    if (lip > 0) {
        cv.fillSolid(
            [&](float x, float y) {
                return sdf::roundedBox(x, y, cx, cy + lip / 2 - bw / 2, hw - bw, faceH, radius - bw);
            },
            fill.shade(-0.3f));
    }
    cv.fill([&](float x, float y) { return sdf::roundedBox(x, y, cx, faceY, hw - bw, faceH, radius - bw); },
            [&](float, float y) {
                const float t = (y - (faceY - faceH)) / (2 * faceH);
                return Rgba::mix(fill.shade(button ? 0.25f : 0.1f), fill.shade(button ? -0.12f : -0.08f), t);
            });
    // Gloss on the upper part.
    const float glossH = faceH * (button ? 0.45f : 0.2f);
    cv.fill(
        [&](float x, float y) {
            return std::max(sdf::roundedBox(x, y, cx, faceY - faceH + glossH + bw * 0.5f, hw - bw * 2, glossH,
                                            radius - bw * 2),
                            0.0f * y);
        },
        [&](float, float) { return Rgba(1, 1, 1, button ? 0.28f : 0.18f); }, 1.5f);
    const std::string glyph = r.param("glyph");
    if (!glyph.empty()) {
        const float s = std::min(hw, faceH) * 0.55f;
        drawGlyph(cv, r, glyph, cx, faceY, s,
                  ProceduralArt::parseColor(r.param("glyphColor"), Rgba(1, 1, 1)));
    }
}

void drawBar(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const Rgba fill = ProceduralArt::parseColor(r.param("color"), Rgba(0.98f, 0.75f, 0.2f));
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - 1, hh = h / 2.0f - 1;
    const float radius = std::min(hw, hh);
    cv.fillSolid([&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, radius); },
                 fill.shade(-0.45f));
    const float in = std::clamp(std::min(w, h) * 0.12f, 1.0f, 4.0f);
    cv.fill([&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw - in, hh - in, radius - in); },
            [&](float, float y) {
                return Rgba::mix(fill.shade(0.3f), fill.shade(-0.15f), (y - cy + hh) / (2 * hh));
            });
    cv.fillSolid(
        [&](float x, float y) {
            return sdf::roundedBox(x, y, cx, cy - hh * 0.35f, hw - in * 2.5f, hh * 0.22f, hh * 0.22f);
        },
        Rgba(1, 1, 1, 0.3f));
}

// --- backgrounds ------------------------------------------------------------------------------

void drawBackground(Canvas& cv, const ArtRecipe& r, int w, int h, const std::string& seedText) {
    const Rgba top = ProceduralArt::parseColor(r.param("top"), Rgba(0.2f, 0.35f, 0.6f));
    const Rgba bottom = ProceduralArt::parseColor(r.param("bottom"), top.shade(-0.45f));
    const float fh = static_cast<float>(h), fw = static_cast<float>(w);
    cv.fill([](float, float) { return -1.0f; },
            [&](float, float y) { return Rgba::mix(top, bottom, y / fh); });
    // Soft light circles, placed from the frame's name so a background always looks the same.
    Lcg rng{hashName(seedText) | 1u};
    const int count = static_cast<int>(r.number("bokeh", 14));
    const float m = std::min(fw, fh);
    for (int i = 0; i < count; ++i) {
        const float x = rng.next() * fw, y = rng.next() * fh;
        const float radius = m * (0.04f + 0.14f * rng.next());
        const float alpha = 0.05f + 0.08f * rng.next();
        cv.fill([&](float px, float py) { return sdf::circle(px, py, x, y, radius); },
                [&](float, float) { return Rgba(1, 1, 1, alpha); }, radius * 0.5f, x - radius * 1.5f,
                y - radius * 1.5f, x + radius * 1.5f, y + radius * 1.5f);
    }
    // Gentle waves near the bottom give the scene some depth.
    const std::string ground = r.param("ground");
    if (!ground.empty()) {
        const Rgba g = ProceduralArt::parseColor(ground, bottom.shade(-0.2f));
        for (int layer = 0; layer < 2; ++layer) {
            const float base = fh * (0.8f + 0.08f * static_cast<float>(layer));
            const float amp = fh * 0.025f, freq = (2.0f + static_cast<float>(layer)) * 2 * kPi / fw;
            const float phase = rng.next() * 6.28f;
            cv.fill([&](float x, float y) { return (base + amp * std::sin(x * freq + phase)) - y; },
                    [&](float, float) { return layer == 0 ? g.shade(0.12f).withAlpha(0.7f) : g; }, 1.5f, 0,
                    base - amp * 2, fw, fh);
        }
    }
    // Vignette keeps the middle, where the bubbles are, the brightest.
    cv.fill([](float, float) { return -1.0f; },
            [&](float x, float y) {
                const float dx = (x / fw - 0.5f) * 2, dy = (y / fh - 0.5f) * 2;
                return Rgba(0, 0, 0, 0.28f * smoothstep(0.5f, 1.45f, std::sqrt(dx * dx + dy * dy)));
            });
}

void drawFlag(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // "h:#c1,#c2,#c3" horizontal bands from the top, "v:..." vertical from the left.
    const std::string stripes = r.param("stripes", "h:#cccccc");
    const bool vertical = stripes.rfind("v:", 0) == 0;
    std::vector<Rgba> colours;
    size_t pos = stripes.find(':') == std::string::npos ? 0 : stripes.find(':') + 1;
    while (pos <= stripes.size()) {
        size_t comma = stripes.find(',', pos);
        colours.push_back(ProceduralArt::parseColor(stripes.substr(pos, comma - pos), Rgba(0.8f, 0.8f, 0.8f)));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - 1, hh = h / 2.0f - 1;
    const float radius = std::min(w, h) * 0.12f;
    const float n = static_cast<float>(colours.size());
    cv.fill([&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, radius); },
            [&](float x, float y) {
                const float t = vertical ? (x - 1) / (2 * hw) : (y - 1) / (2 * hh);
                const size_t i = std::min(colours.size() - 1, static_cast<size_t>(std::max(0.0f, t * n)));
                return colours[i];
            });
    const std::string disc = r.param("disc");
    if (!disc.empty()) {
        const Rgba c = ProceduralArt::parseColor(disc, Rgba(1, 1, 1));
        cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, cx, cy, std::min(hw, hh) * 0.45f); },
                     c);
    }
    const std::string cross = r.param("cross");
    if (!cross.empty()) {
        const Rgba c = ProceduralArt::parseColor(cross, Rgba(1, 1, 1));
        const float t = std::min(hw, hh) * 0.2f;
        cv.fillSolid(
            [&](float x, float y) {
                return std::max(std::min(std::fabs(x - (cx - hw * 0.3f)) - t, std::fabs(y - cy) - t),
                                sdf::roundedBox(x, y, cx, cy, hw, hh, radius));
            },
            c);
    }
    const std::string glyph = r.param("glyph");
    if (!glyph.empty()) {
        drawGlyph(cv, r, glyph, cx, cy, std::min(hw, hh) * 0.45f,
                  ProceduralArt::parseColor(r.param("glyphColor"), Rgba(1, 1, 1)), 0.0f);
    }
    const std::string text = r.param("text");
    if (!text.empty())
        drawText(cv, text, cx, cy, std::min(hw, hh) * 0.9f, Rgba(1, 1, 1), Rgba(0, 0, 0, 0.6f));
    cv.fillSolid(
        [&](float x, float y) { return std::fabs(sdf::roundedBox(x, y, cx, cy, hw, hh, radius)) - 0.8f; },
        Rgba(0, 0, 0, 0.35f));
}

// --- small pieces -------------------------------------------------------------------------

void drawDiscStyle(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(1, 1, 1));
    const float soft = std::clamp(r.number("soft", 0), 0.0f, 1.0f);
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 0.5f;
    cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R); },
            [&](float x, float y) {
                const float d = std::hypot(x - cx, y - cy) / R;
                return c.withAlpha(
                    c.a * (soft > 0 ? std::pow(std::clamp(1 - d, 0.0f, 1.0f), 0.5f + soft * 1.5f) : 1.0f));
            });
}

void drawRing(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(1, 1, 1));
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f;
    const float width = r.number("width", std::max(2.0f, R * 0.12f));
    const float glow = r.number("glow", 0);
    if (glow > 0) {
        cv.fill(
            [&](float x, float y) {
                return std::max(std::fabs(sdf::circle(x, y, cx, cy, R - width - 1)) - width,
                                sdf::circle(x, y, cx, cy, R - 1));
            },
            [&](float, float) { return c.withAlpha(0.3f); }, width * 2);
    }
    cv.fillSolid(
        [&](float x, float y) { return std::fabs(sdf::circle(x, y, cx, cy, R - width / 2 - 1)) - width / 2; },
        c);
}

void drawAimArrow(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // Tail at the top, tip at the bottom: the shooter hangs it from its top edge and turns it half round.
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(1, 1, 1));
    const float cx = w / 2.0f, fh = static_cast<float>(h), hw = w / 2.0f - 1;
    const float head = fh - std::min(fh * 0.3f, hw * 1.6f);
    std::vector<float> pts = {cx,
                              fh - 1,
                              cx + hw,
                              head,
                              cx + hw * 0.35f,
                              head,
                              cx + hw * 0.25f,
                              1,
                              cx - hw * 0.25f,
                              1,
                              cx - hw * 0.35f,
                              head,
                              cx - hw,
                              head};
    auto fade = [&](float y) { return 0.25f + 0.75f * y / fh; };
    cv.fill([&](float x, float y) { return sdf::polygon(x, y, pts); },
            [&](float, float y) { return Rgba::mix(c.shade(0.5f), c, y / fh).withAlpha(fade(y)); });
    cv.fill([&](float x, float y) { return std::fabs(sdf::polygon(x, y, pts)) - 0.9f; },
            [&](float, float y) { return Rgba(0, 0, 0, 0.5f * fade(y)); });
}

void drawBurst(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // One frame of a pop or blast: a ring that widens and fades, with sparks around it.
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(1.0f, 0.9f, 0.5f));
    const float frames = std::max(1.0f, r.number("frames", 8));
    const float t = std::clamp((r.number("frame", 1) - 1) / std::max(1.0f, frames - 1), 0.0f, 1.0f);
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1;
    const float radius = R * (0.25f + 0.7f * t), width = R * (0.18f * (1 - t) + 0.03f);
    const float alpha = 1.0f - 0.8f * t;
    cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, radius); },
            [&](float x, float y) {
                const float d = std::hypot(x - cx, y - cy) / std::max(1.0f, radius);
                return c.shade(0.5f).withAlpha(alpha * 0.5f * (1 - d));
            },
            2.0f);
    cv.fillSolid([&](float x, float y) { return std::fabs(sdf::circle(x, y, cx, cy, radius)) - width; },
                 c.withAlpha(alpha), 1.5f);
    Shape spark = polygonShape(starPoints(4, 1.0f, 0.3f));
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * kPi / 3 + t * 0.6f;
        const float px = cx + std::cos(a) * (radius + width * 2),
                    py = cy + std::sin(a) * (radius + width * 2);
        const float s = R * 0.14f * (1 - 0.5f * t);
        cv.fillSolid([&](float x, float y) { return spark((x - px) / s, (y - py) / s) * s; },
                     Rgba(1, 1, 1, alpha));
    }
}

void drawShard(Canvas& cv, const ArtRecipe& r, int w, int h, const std::string& seedText) {
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(0.8f, 0.8f, 0.85f));
    Lcg rng{hashName(seedText) | 1u};
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1;
    std::vector<float> pts;
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / n + rng.next() * 0.6f;
        const float rr = R * (0.55f + 0.45f * rng.next());
        pts.push_back(cx + std::cos(a) * rr);
        pts.push_back(cy + std::sin(a) * rr);
    }
    cv.fill([&](float x, float y) { return sdf::polygon(x, y, pts); },
            [&](float x, float y) {
                return Rgba::mix(c.shade(0.35f), c.shade(-0.3f), (x + y - cx - cy + 2 * R) / (4 * R));
            });
}

void drawTile(Canvas& cv, int w, int h) {
    // Neutral and plainly unfinished, so a missing picture is noticed but never mistaken for art.
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - 1, hh = h / 2.0f - 1;
    const float radius = std::min(w, h) * 0.12f;
    auto box = [&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, radius); };
    cv.fillSolid(box, Rgba(0.62f, 0.64f, 0.67f, 0.85f));
    cv.fillSolid(
        [&](float x, float y) {
            const float l =
                std::min(std::fabs((x - cx) * hh - (y - cy) * hw), std::fabs((x - cx) * hh + (y - cy) * hw)) /
                std::hypot(hw, hh);
            return std::max(l - 1.0f, box(x, y) + 2);
        },
        Rgba(0.35f, 0.37f, 0.4f, 0.6f));
    cv.fillSolid([&](float x, float y) { return std::fabs(box(x, y) + 1) - 1; },
                 Rgba(0.35f, 0.37f, 0.4f, 0.9f));
}

void drawIcon(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f, half = std::min(w, h) / 2.0f - 1;
    const std::string bg = r.param("bg");
    float s = half * 0.85f;
    if (!bg.empty()) {
        ArtRecipe b;
        b.params["color"] = bg;
        BubbleLook look;
        look.base = ProceduralArt::parseColor(bg, Rgba(0.3f, 0.5f, 0.9f));
        drawBubbleBody(cv, look, cx, cy, half);
        s = half * 0.55f;
    }
    if (!r.param("frame").empty()) {
        // Frames of a growing icon: from small to full size over the animation.
        const float frames = std::max(2.0f, r.number("frames", 8));
        s *= 0.35f + 0.65f * std::clamp((r.number("frame", 1) - 1) / (frames - 1), 0.0f, 1.0f);
    }
    const Rgba colour = ProceduralArt::parseColor(r.param("color"), Rgba(1.0f, 0.8f, 0.2f));
    const std::string glyph = r.param("glyph", "star");
    if (glyph == "sparkle") {
        cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, s * 0.7f); },
                [&](float x, float y) {
                    return colour.withAlpha(
                        0.45f * std::clamp(1 - std::hypot(x - cx, y - cy) / (s * 0.7f), 0.0f, 1.0f));
                },
                s * 0.3f);
        drawGlyph(cv, r, glyph, cx, cy, s, colour, 0.0f);
        return;
    }
    drawGlyph(cv, r, glyph, cx, cy, s, colour, r.number("edge", 0.35f));
}

void drawToken(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1;
    BubbleLook look;
    look.base = ProceduralArt::parseColor(r.param("color"), Rgba(0.2f, 0.7f, 0.3f));
    drawBubbleBody(cv, look, cx, cy, R);
    cv.fillSolid([&](float x, float y) { return std::fabs(sdf::circle(x, y, cx, cy, R * 0.8f)) - R * 0.05f; },
                 Rgba(1, 1, 1, 0.7f));
    drawText(cv, r.param("text", "?"), cx, cy, R * 0.85f, Rgba(1, 1, 1), Rgba(0, 0, 0, 0.45f));
}

struct NamedColour {
    const char* name;
    Rgba colour;
};

constexpr NamedColour kPalette[] = {
    {"blue", {0.16f, 0.45f, 0.95f}},   {"red", {0.92f, 0.2f, 0.22f}},    {"yellow", {0.98f, 0.8f, 0.1f}},
    {"green", {0.22f, 0.76f, 0.22f}},  {"purple", {0.6f, 0.3f, 0.9f}},   {"cyan", {0.1f, 0.82f, 0.9f}},
    {"orange", {0.98f, 0.55f, 0.12f}}, {"pink", {0.96f, 0.45f, 0.7f}},   {"white", {1, 1, 1}},
    {"grey", {0.6f, 0.62f, 0.66f}},    {"black", {0.12f, 0.12f, 0.15f}}, {"brown", {0.55f, 0.36f, 0.2f}},
    {"gold", {1.0f, 0.78f, 0.2f}},     {"cream", {0.99f, 0.95f, 0.85f}}, {"navy", {0.12f, 0.2f, 0.45f}},
    {"teal", {0.1f, 0.55f, 0.55f}},    {"silver", {0.78f, 0.8f, 0.85f}}, {"transparent", {0, 0, 0, 0}},
};

// The bubble colour kinds by their number.
constexpr struct {
    const char* kind;
    const char* name;
} kKindColours[] = {{"1", "blue"},  {"2", "red"},     {"3", "yellow"},
                    {"4", "green"}, {"70", "purple"}, {"71", "cyan"}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const std::string& ArtRecipe::empty() {
    static const std::string e;
    return e;
}

const std::string& ArtRecipe::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() || it->second.empty() ? fallback : it->second;
}

float ArtRecipe::number(const std::string& key, float fallback) const {
    auto it = params.find(key);
    if (it == params.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const float v = std::strtof(it->second.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v) ? v : fallback;
}

Rgba ProceduralArt::parseColor(const std::string& text, const Rgba& fallback) {
    if (text.empty()) return fallback;
    if (text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        int v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            const int hi = hexDigit(text[i + 1]), lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) return fallback;
            v[i / 2] = hi * 16 + lo;
        }
        return Rgba(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
    }
    for (const auto& k : kKindColours) {
        if (text == k.kind) return parseColor(k.name, fallback);
    }
    for (const auto& p : kPalette) {
        if (text == p.name) return p.colour;
    }
    return fallback;
}

bool ProceduralArt::hasGlyph(const std::string& glyph) {
    return textGlyphs().count(glyph) || glyphShape(glyph) != nullptr;
}

namespace {

using Drawing = void (*)(Canvas&, const ArtRecipe&, int, int);

const std::map<std::string, Drawing>& drawings() {
    static const std::map<std::string, Drawing> table = {
        {"bubble", drawBubble},
        {"glass", drawGlassBubble},
        {"half", drawHalf},
        {"cover", drawCover},
        {"cannon", drawCannon},
        {"panel", [](Canvas& cv, const ArtRecipe& r, int w, int h) { drawPanel(cv, r, w, h, false); }},
        {"button", [](Canvas& cv, const ArtRecipe& r, int w, int h) { drawPanel(cv, r, w, h, true); }},
        {"bar", drawBar},
        {"background", [](Canvas& cv, const ArtRecipe& r, int w,
                          int h) { drawBackground(cv, r, w, h, r.param("seed", r.param("name"))); }},
        {"flag", drawFlag},
        {"disc", drawDiscStyle},
        {"ring", drawRing},
        {"arrow", drawAimArrow},
        {"shard", [](Canvas& cv, const ArtRecipe& r, int w,
                     int h) { drawShard(cv, r, w, h, r.param("seed", r.param("name"))); }},
        {"icon", drawIcon},
        {"token", drawToken},
        {"burst", drawBurst},
        {"tile", [](Canvas& cv, const ArtRecipe&, int w, int h) { drawTile(cv, w, h); }},
        {"empty", [](Canvas&, const ArtRecipe&, int, int) {}},
    };
    return table;
}

}  // namespace

bool ProceduralArt::hasStyle(const std::string& style) { return drawings().count(style) > 0; }

ArtImage ProceduralArt::draw(const ArtRecipe& recipe, int width, int height) {
    ArtImage img;
    img.width = std::max(1, width);
    img.height = std::max(1, height);
    Canvas cv(img.width, img.height);
    auto it = drawings().find(recipe.style);
    if (it != drawings().end()) {
        it->second(cv, recipe, img.width, img.height);
    } else {
        drawTile(cv, img.width, img.height);
    }
    img.pixels = cv.toPixels();
    return img;
}

}  // namespace eng
