// The glyphs of icons and bubble marks: their unit-space shapes, text, and drawing them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/render/font_cache.h"
#include "eng/render/procedural_art_internal.h"

namespace eng::art_internal {

// Builds glyphs by name as distance functions in a unit space centred on 0, with y growing
// downwards, and paints them on a canvas. glyphShape assembles the outlines from polygons and
// simple solids: the minimum of two distances joins shapes, the maximum keeps their overlap, and a
// negated distance cuts a hole. drawGlyph scales such a shape to pixels, lays a dark edge under it
// and then colours it, with separate painting for a few names. Glyphs that are really text go to
// drawText instead, which renders them through SDL_ttf.
std::vector<float> starPoints(int points, float outer, float inner, float rotation) {
    std::vector<float> p;
    // Tips and notches alternate, so a 5-pointed star has 10 corners set 36 degrees apart, stored
    // as 20 floats in x, y order.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = rotation + static_cast<float>(i) * kPi / static_cast<float>(points);
        p.push_back(std::cos(a) * r);
        p.push_back(std::sin(a) * r);
    }
    return p;
}

Shape polygonShape(std::vector<float> pts) {
    // The points move into the returned function, which owns them and can outlive the caller's
    // vector.
    return [pts = std::move(pts)](float x, float y) { return sdf::polygon(x, y, pts); };
}

namespace {

std::vector<float> heartPoints() {
    std::vector<float> p;
    for (int i = 0; i < 48; ++i) {
        const float t = static_cast<float>(i) / 48.0f * 2 * kPi;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        // The curve spans -16 to 16 across and reaches -17 at its lowest, hence the division by 17
        // below. At t = 0, y is 13 - 5 - 2 - 1 = 5, the notch; with the sign flipped for a
        // downward y it lands near -0.24, and the tip at 1.05.
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back(x / 17.0f);
        p.push_back(-y / 17.0f + 0.05f);
    }
    return p;
}

Shape unite(Shape a, Shape b) {
    // A point is inside the union if either distance is negative, which the smaller one shows.
    // Both shapes are owned by the result, so temporaries may be passed in.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so the result is negative only inside a and outside
    // b.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape ringShape(float r, float halfWidth) {
    // ringShape(0.75, 0.15) covers the radii from 0.6 to 0.9.
    return [r, halfWidth](float x, float y) { return std::fabs(std::hypot(x, y) - r) - halfWidth; };
}

Shape gearShape(int teeth) {
    return [teeth](float x, float y) {
        const float r = std::hypot(x, y);
        const float a = std::atan2(y, x);
        // Teeth as a square wave on the radius, with a hole in the middle.
        const float phase = std::fmod(std::fabs(a) * static_cast<float>(teeth) / (2 * kPi), 1.0f);
        // With 8 teeth the phase repeats every 45 degrees: an angle of 10 degrees gives 0.22 and
        // the tooth radius 0.95, while 30 degrees gives 0.67 and the gap radius 0.74.
        const float outer = phase < 0.5f ? 0.95f : 0.74f;
        const float body = r - outer;
        // The second term is negative only beyond radius 0.3, which leaves the hole open.
        return std::max(body, -(r - 0.3f));
    };
}

}  // namespace

// The glyphs of icons and bubble marks, in unit space.
Shape glyphShape(const std::string& g) {
    // Each call builds a new shape, so a caller should fetch it once and reuse it for all pixels,
    // as drawGlyph does. In the star family the inner radius sets the look: 0.28 gives thin rays,
    // 0.7 short stubs.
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
            // Both strokes share the point (-0.2, 0.6), the lowest of the tick, so the corner
            // closes without a gap.
            return std::min(sdf::segment(x, y, -0.75f, 0.05f, -0.2f, 0.6f, 0.2f),
                            sdf::segment(x, y, -0.2f, 0.6f, 0.8f, -0.55f, 0.2f));
        };
    }
    // Points are x, y pairs; as y grows downwards, the tip at (0, -1) is the top.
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
        // The door is cut from the walls before the roof is joined on. It reaches down to y =
        // 0.92, just past the wall's bottom at 0.9, so it is open at the floor instead of leaving
        // a sill.
        return unite(
            polygonShape({0, -0.95f, 0.95f, -0.05f, -0.95f, -0.05f}),
            subtract([](float x, float y) { return sdf::roundedBox(x, y, 0, 0.4f, 0.65f, 0.5f, 0.05f); },
                     [](float x, float y) { return sdf::roundedBox(x, y, 0, 0.6f, 0.18f, 0.32f, 0.05f); }));
    }
    if (g == "lock") {
        return unite([](float x, float y) { return sdf::roundedBox(x, y, 0, 0.35f, 0.75f, 0.55f, 0.15f); },
                     [](float x, float y) {
                         const float ring = std::fabs(std::hypot(x, y + 0.2f) - 0.45f) - 0.14f;
                         // Only the half of the ring above y = -0.2 survives as the shackle. Below
                         // that the value is never negative: up to y = 0 the term -y is at least
                         // 0, and beyond it the added 1 outweighs the ring's lowest value of
                         // -0.14. The body covers that area anyway, as its top is at -0.2.
                         return y > -0.2f ? std::max(ring, -(y - 0.0f) - 0.0f) + (y > 0 ? 1.0f : 0.0f) : ring;
                     });
    }
    if (g == "chain") {
        return [](float x, float y) {
            const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
            const float rx = x * c - y * s, ry = x * s + y * c;
            // A corner radius equal to the half height of 0.3 makes the link's ends round, and the
            // absolute value hollows it out. The two links, centred at -0.38 and 0.38, overlap in
            // the middle.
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
            // Cuts the vein out of the lens. The lens reaches about 0.97 from the centre along its
            // length, so the vein, ending around 0.8, leaves both tips whole.
            return std::max(lens, -sdf::segment(rx, ry, -0.8f, 0, 0.8f, 0, 0.05f));
        };
    }
    if (g == "cloud") {
        return [](float x, float y) {
            float d = sdf::circle(x, y, -0.45f, 0.2f, 0.42f);
            d = std::min(d, sdf::circle(x, y, 0.05f, -0.15f, 0.55f));
            d = std::min(d, sdf::circle(x, y, 0.5f, 0.18f, 0.42f));
            // The box fills the gaps under the three circles and gives the cloud its flat base
            // near y = 0.6.
            d = std::min(d, sdf::roundedBox(x, y, 0.02f, 0.35f, 0.85f, 0.25f, 0.25f));
            return d;
        };
    }
    if (g == "drop") {
        // At y = 0 the circle is sqrt(0.36 - 0.09), about 0.52, wide on each side, the same as the
        // triangle's base. Changing one without the other would leave a step in the outline.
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
            // The two sound waves are arcs around (0.1, 0); the limit on x keeps them to the right
            // of the speaker instead of circling it.
            if (x > 0.3f) {
                d = std::min(d, std::fabs(r - 0.5f) - 0.08f);
                d = std::min(d, std::fabs(r - 0.8f) - 0.08f);
            }
            return d;
        };
    }
    if (g == "gift") {
        return [](float x, float y) {
            // Only the box and the bow's loops are shaped here; drawGlyph paints the ribbon and
            // repeats the centre and half sizes of this box, so the two must change together.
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
            // The fuse ends at (0.65, -0.85), and drawGlyph sets its spark beside that end, at
            // (0.7, -0.9).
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
        // The arrow's tip stops at 0.55, short of the ring's inner radius of 0.68, so the two stay
        // separate.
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
    // Reached for unknown names and also for the text glyphs, which have no shape; callers must
    // test for those first or see them as unknown.
    return nullptr;
}

const std::set<std::string>& textGlyphs() {
    static const std::set<std::string> g = {"question", "text"};
    return g;
}

// Renders text into the canvas, centred on (cx, cy), with an outline for contrast.
void drawText(Canvas& cv, const std::string& text, float cx, float cy, float pixelSize, const Rgba& colour,
              const Rgba& outline) {
    // Text under 4 pixels is left out altogether.
    if (text.empty() || pixelSize < 4) return;
    FontCache* fonts = FontCache::getInstance();
    FontFace face = fonts->resolve("since/DEFAULTall_west.ttf");
    TTF_Font* font = fonts->getFont(face, static_cast<int>(pixelSize));
    if (!font) return;
    // The text is rendered once in white, and the outline and the text itself get their colours
    // when the same pixels are drawn.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    // The conversion fixes the layout at four bytes per pixel in R, G, B, A order, which the copy
    // below relies on. The first surface is freed before the check, so a failed conversion does
    // not leak it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return;
    std::vector<uint32_t> px(static_cast<size_t>(rgba->w) * rgba->h);
    // Rows are copied one at a time because a surface's pitch may be larger than its width times
    // 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&px[static_cast<size_t>(y) * rgba->w],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    }
    const int dx = static_cast<int>(std::lround(cx - rgba->w / 2.0f));
    const int dy = static_cast<int>(std::lround(cy - rgba->h / 2.0f));
    // The offset must be at least 1, since it is also the step of both loops and a step of 0 would
    // never end. A size of 42 gives 3 pixels, and sizes below 28 give 1.
    const int o = std::max(1, static_cast<int>(pixelSize / 14));
    for (int oy = -o; oy <= o; oy += o) {
        for (int ox = -o; ox <= o; ox += o) {
            // Eight shifted copies around the centre make the outline; the centre is left for the
            // text in its own colour, drawn last.
            if (ox || oy) cv.drawPixels(px.data(), rgba->w, rgba->h, dx + ox, dy + oy, outline);
        }
    }
    cv.drawPixels(px.data(), rgba->w, rgba->h, dx, dy, colour);
    SDL_FreeSurface(rgba);
}

// Draws a glyph of half-size `s` at (cx, cy) in `colour`, with a thin dark edge for contrast.
void drawGlyph(Canvas& cv, const ArtRecipe& r, const std::string& glyph, float cx, float cy, float s,
               const Rgba& colour, float edge) {
    if (glyph.empty() || glyph == "none") return;
    if (textGlyphs().count(glyph)) {
        const std::string text = glyph == "question" ? "?" : r.param("text");
        // The length is counted in bytes, not characters. For s = 20, "12" is drawn at size 34 and
        // "100" at 20, so that longer text takes less room.
        const float size = s * (text.size() > 2 ? 1.0f : 1.7f);
        drawText(cv, text, cx, cy, size, colour, Rgba(0, 0, 0, edge));
        return;
    }
    Shape shape = glyphShape(glyph);
    if (!shape) return;
    // The shape answers in unit space, so its result is scaled back: for s = 20, a distance of 0.1
    // means 2 pixels. Without that, feathers and the edge width would change with the glyph size.
    auto dist = [&](float x, float y) { return shape((x - cx) / s, (y - cy) / s) * s; };
    const float x0 = cx - s * 1.2f, y0 = cy - s * 1.2f, x1 = cx + s * 1.2f, y1 = cy + s * 1.2f;
    if (edge > 0) {
        // Subtracting from a distance swells the shape, here by a tenth of s but at least 1 pixel.
        // Drawn before the body, the dark copy shows only as a rim.
        const float grow = std::max(1.0f, s * 0.1f);
        cv.fill([&](float x, float y) { return dist(x, y) - grow; },
                [&](float, float) { return Rgba(0, 0, 0, edge); }, 1.5f, x0, y0, x1, y1);
    }
    // The bomb keeps its own colours and ignores the one passed in.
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
        // The sign is darker than the coin, and its outline has zero opacity.
        drawText(cv, "$", cx, cy, s * 1.1f, gold.shade(-0.45f), Rgba(1, 1, 1, 0.0f));
        return;
    }
    if (glyph == "gift") {
        cv.fill(
            dist, [&](float, float) { return colour; }, 1.0f, x0, y0, x1, y1);
        cv.fillSolid(
            [&](float x, float y) {
                // The inner minimum joins an upright and a level band into a cross, and the
                // maximum with the box trims it, leaving the bow's loops in the glyph's colour.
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
            // The mix runs from 0 at the top, cy - s, to 1 at the bottom, cy + s, going from a
            // lighter to a darker shade of the colour.
            return Rgba::mix(colour.shade(0.15f), colour.shade(-0.12f), (y - cy + s) / (2 * s));
        },
        1.0f, x0, y0, x1, y1);
    if (glyph == "diamond" || glyph == "jewel") {
        // Facets: a lighter crown and a centre line.
        cv.fill([&](float x, float y) { return std::max(dist(x, y), (y - cy) + s * 0.2f); },
                [&](float, float) { return Rgba(1, 1, 1, 0.45f); }, 1.0f, x0, y0, x1, y1);
        cv.fillSolid(
            [&](float x, float y) {
                // The centre line is at least 2 pixels wide, so it survives at small sizes, and
                // ends 1 pixel inside the outline.
                return std::max(dist(x, y) + 1, std::fabs(x - cx) - std::max(1.0f, s * 0.04f));
            },
            Rgba(1, 1, 1, 0.35f));
    }
}

}  // namespace eng::art_internal
