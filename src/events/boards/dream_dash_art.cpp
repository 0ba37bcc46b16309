/*
 * Paints the board, the sea map and the pieces of the dash and piggy screens in code, and builds
 * their popups, buttons and labels. The painting functions share one path: look the name up with
 * cached, draw on a Canvas from back to front, then let keep turn the pixels into a frame stored
 * in the sprite frame cache. dashStyledFrame caches a frame described by a style and parameters
 * instead of pixels, and the popup and button builders use it. Since a cached name wins over new
 * arguments, a variant needs a name of its own. Pictures count rows downwards, while node
 * positions count upwards.
 */
#include "events/boards/dream_dash_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/render/texture.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "events/boards/layer_dream_dash.h"

namespace qb {

namespace {

using eng::Rgba;
namespace sdf = eng::sdf;

// Both full-height backgrounds use this height, 160 rows beyond the 1280 of the board art at
// either end.
constexpr int kArtHeight = 1600;
constexpr float kArtBottom = 160;  // the 1280 rows of the board art start this far above the picture's foot

Rgba hex(unsigned v, float a = 1) {
    return Rgba(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a);
}

// Null means the picture has not been made yet; callers ask here first, so the costly drawing
// happens once for each name.
eng::SpriteFrame* cached(const std::string& name) {
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// w and h must be the canvas's own size, because the texture made with them receives the canvas's
// pixels as they are. From here on cached finds the frame under name.
eng::SpriteFrame* keep(const std::string& name, const eng::Canvas& canvas, int w, int h) {
    eng::Texture* texture = eng::Texture::create(w, h);
    texture->pixels() = canvas.toPixels();
    texture->markDirty();
    eng::SpriteFrame* frame = eng::SpriteFrame::create(name, eng::Size(w, h), "");
    frame->setTexture(texture);
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

// Pixel row of a board-art y (y up) on the 1600-row picture.
float rowOf(float artY) { return kArtHeight - kArtBottom - artY; }

// A shape with a dark rim and a top-lit body, the look of the game's other pictures.
template <typename Dist>
void shaded(eng::Canvas& cv, Dist d, const Rgba& c, float top, float bottom, float rim = 2.5f,
            float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f, float y1 = 1e9f) {
    // The rim is the same shape grown by rim pixels and painted first, so the body leaves a border
    // of it visible. The enclosing box grows by rim too, since this shape is that much larger; the
    // default box covers any canvas.
    cv.fill([&](float x, float y) { return d(x, y) - rim; }, [&](float, float) { return c.shade(-0.55f); },
            1.2f, x0 - rim, y0 - rim, x1 + rim, y1 + rim);
    cv.fill(
        d,
        [&](float, float y) {
            // The shade falls from 0.3 at the top row to -0.2 at the bottom one, and the rows
            // beyond keep the end values. The floor of 1 avoids dividing by zero for a flat shape.
            const float t = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
            return c.shade(0.3f - 0.5f * t);
        },
        1.2f, x0, y0, x1, y1);
}

void shine(eng::Canvas& cv, float x, float y, float rx, float ry) {
    cv.fill([&](float a, float b) { return sdf::ellipse(a, b, x, y, rx, ry); },
            [&](float a, float b) {
                // t is 0 in the centre and 1 on the ellipse, so the white fades from 0.55 opacity
                // to nothing, with 0.275 halfway. Capping t keeps the opacity from going negative
                // just outside the edge.
                const float t = std::hypot((a - x) / rx, (b - y) / ry);
                return Rgba(1, 1, 1, 0.55f * (1 - std::min(1.0f, t)));
            },
            2.0f, x - rx - 2, y - ry - 2, x + rx + 2, y + ry + 2);
}

// x, y is the middle of the crown, not the foot: the crown reaches about 1.07 r above it and the
// trunk ends 1.4 r below. A tree with r = 40 thus takes rows y - 43 to y + 56, plus the rim.
void tree(eng::Canvas& cv, float x, float y, float r, unsigned leaf) {
    shaded(
        cv, [&](float a, float b) { return sdf::roundedBox(a, b, x, y + r * 0.9f, r * 0.18f, r * 0.5f, 3); },
        hex(0x8d6e63), y + r * 0.4f, y + r * 1.4f, 2, x - r, y, x + r, y + r * 1.5f);
    // Painted after the trunk, so the shadow also darkens its foot.
    cv.fillSolid(
        [&](float a, float b) { return sdf::ellipse(a, b, x + 4, y + r * 1.35f, r * 0.8f, r * 0.22f); },
        Rgba(0, 0, 0, 0.18f), 3);
    for (const auto& [dx, dy, k] :
         {std::tuple{-0.45f, 0.1f, 0.62f}, {0.45f, 0.1f, 0.62f}, {0.0f, -0.35f, 0.72f}}) {
        // Offsets and radii are fractions of r. For r = 40 the two side balls have radius 24.8 and
        // sit 18 to each side, and the larger top ball of 28.8 is painted last, in front of them.
        const float cx = x + dx * r, cy = y + dy * r, rr = k * r;
        shaded(
            cv, [&](float a, float b) { return sdf::circle(a, b, cx, cy, rr); }, hex(leaf), cy - rr, cy + rr,
            2.5f, cx - rr, cy - rr, cx + rr, cy + rr);
    }
    shine(cv, x - r * 0.25f, y - r * 0.55f, r * 0.28f, r * 0.16f);
}

void flower(eng::Canvas& cv, float x, float y, unsigned petal) {
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn, so the five petals are evenly spread; the yellow
        // middle comes last and covers where they meet.
        const float a = i * 1.2566f;
        const float px = x + std::cos(a) * 5, py = y + std::sin(a) * 5;
        cv.fillSolid([&](float u, float v) { return sdf::circle(u, v, px, py, 4); }, hex(petal), 1.2f);
    }
    cv.fillSolid([&](float u, float v) { return sdf::circle(u, v, x, y, 3); }, hex(0xfff176), 1.2f);
}

}  // namespace

// On a hit the cached frame comes back unchanged and size, style and colours are ignored, so
// callers must choose a new name for a new look.
eng::SpriteFrame* dashStyledFrame(const std::string& name, eng::Size size, const std::string& style,
                                  const std::string& color, const std::string& border,
                                  const std::string& glyph) {
    if (eng::SpriteFrame* f = cached(name)) return f;
    eng::SpriteFrame* f = eng::SpriteFrame::create(name, size, style);
    eng::ValueMap params;
    // An empty argument leaves its key out of the parameters. The glyph's colour is set together
    // with the glyph, as it has no use alone.
    if (!color.empty()) params["color"] = eng::Value(color);
    if (!border.empty()) params["border"] = eng::Value(border);
    if (!glyph.empty()) {
        params["glyph"] = eng::Value(glyph);
        params["glyphColor"] = eng::Value(std::string("white"));
    }
    f->setParams(std::move(params));
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
    return f;
}

// Painted from back to front: sky and meadow, hills, light spots, road, trees and flowers. Moving
// a step changes what hides what.
eng::SpriteFrame* dashBoardFrame() {
    const std::string name = "dream_dash/board_meadow.png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int w = 720, h = kArtHeight;
    eng::Canvas cv(w, h);
    // Evening sky above a green meadow.
    cv.fill([](float, float) { return -1.0f; },
            [](float, float y) {
                // The constant distance of -1 counts every pixel as inside, so this fills the
                // whole canvas. Row 330 is the horizon: above it the sky blends over 330 rows,
                // below it the meadow darkens down to the last row.
                if (y < 330) return Rgba::mix(hex(0x7e57c2), hex(0xf8bbd0), y / 330);
                return Rgba::mix(hex(0xa5d66f), hex(0x4f8a2b), (y - 330) / (h - 330));
            });
    // Rolling hills on the horizon.
    for (const auto& hill : {std::tuple{120.0f, 260.0f, 0x8bc34au}, {560.0f, 300.0f, 0x7cb342u}}) {
        // The circle's centre lies 0.78 r below the horizon, so 0.22 r rises above it: about 57
        // pixels for the radius of 260 and 66 for 300.
        const float cx = std::get<0>(hill), r = std::get<1>(hill);
        const unsigned c = std::get<2>(hill);
        cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, 330 + r * 0.78f, r); },
                [&](float, float y) { return Rgba::mix(hex(c), hex(0x558b2f), (y - 300) / 600); }, 2.0f, 0,
                250, w, 700);
    }
    // Soft light spots of grass.
    for (int i = 0; i < 26; ++i) {
        // Products with a remainder scatter the spots without random numbers, so the picture comes
        // out the same on each run. Spot 3 lands at x = 789 % 720 = 69 and y = 420 + 1191 % 1100 =
        // 511, with r = 30 + 51 % 40 = 41.
        const float x = static_cast<float>((i * 263) % w), y = 420 + static_cast<float>((i * 397) % 1100);
        const float r = 30 + (i * 17) % 40;
        cv.fill([&](float a, float b) { return sdf::ellipse(a, b, x, y, r * 1.6f, r * 0.7f); },
                [&](float a, float b) {
                    // Distance scaled to the ellipse, as in shine: the pale yellow fades out
                    // towards the edge, so a spot shows no border.
                    const float t = std::hypot((a - x) / (r * 1.6f), (b - y) / (r * 0.7f));
                    return Rgba(1, 1, 0.8f, 0.10f * (1 - std::min(1.0f, t)));
                },
                3.0f, x - r * 2, y - r, x + r * 2, y + r);
    }
    // The road: a sandy band through the squares, closed from the last square back to the start.
    std::vector<eng::Vec2> pts;
    // Squares are numbered from 1. Their positions come from LayerDreamDash::itemPoint with y up,
    // so rowOf has to turn them into rows before the road is drawn.
    for (int s = 1; s <= LayerDreamDash::kSquares; ++s) {
        const eng::Vec2 p = LayerDreamDash::itemPoint(s);
        pts.emplace_back(p.x, rowOf(p.y));
    }
    // The wide brown road is finished all the way round before the narrower sand goes on top.
    // Doing both for each stretch in turn would lay brown edges across the sand at the joints.
    for (float width : {30.0f, 24.0f}) {
        const Rgba c = width > 25 ? hex(0x8d6e63) : hex(0xf3dca2);
        for (size_t i = 0; i < pts.size(); ++i) {
            // The remainder joins the last point to the first, which closes the loop.
            const eng::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            cv.fillSolid([&](float x, float y) { return sdf::segment(x, y, a.x, a.y, b.x, b.y, width); }, c,
                         1.5f);
            (void)0;
        }
    }
    // Trees, bushes and flowers in the free meadow.
    for (const auto& [x, y, r, c] : {std::tuple{330.0f, 900.0f, 42.0f, 0x43a047u},
                                     {470.0f, 1010.0f, 36.0f, 0x2e7d32u},
                                     {250.0f, 1060.0f, 34.0f, 0x66bb6a},
                                     {620.0f, 420.0f, 30.0f, 0x388e3c},
                                     {70.0f, 440.0f, 32.0f, 0x43a047},
                                     {660.0f, 1200.0f, 44.0f, 0x2e7d32},
                                     {60.0f, 1250.0f, 40.0f, 0x388e3c},
                                     {380.0f, 1330.0f, 46.0f, 0x43a047},
                                     {600.0f, 1380.0f, 38.0f, 0x66bb6a},
                                     {150.0f, 1400.0f, 36.0f, 0x2e7d32}}) {
        // Trees are painted after the road and not checked against it, so the positions listed
        // above must be kept clear of the squares by hand.
        tree(cv, x, y, r, c);
    }
    for (int i = 0; i < 40; ++i) {
        const float x = 20 + static_cast<float>((i * 181) % 680),
                    y = 700 + static_cast<float>((i * 239) % 820);
        bool onRoad = false;
        // A flower is dropped when it would stand within 60 pixels of the centre of a square. The
        // points are already in rows, so both sides of the comparison use the same space.
        for (const eng::Vec2& p : pts) onRoad = onRoad || std::hypot(p.x - x, p.y - y) < 60;
        if (!onRoad) flower(cv, x, y, i % 3 == 0 ? 0xffffff : (i % 3 == 1 ? 0xf48fb1 : 0xffcc80));
    }
    return keep(name, cv, w, h);
}

eng::SpriteFrame* dashSquareFrame(bool start) {
    const std::string name = start ? "dream_dash/square_start.png" : "dream_dash/square.png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int n = 72;
    eng::Canvas cv(n, n);
    const Rgba c = start ? hex(0xffca28) : hex(0xfff8e1);
    // The shadow is the body's shape moved 1 pixel right and 5 down, and it is painted first so
    // that a strip of it shows below the square.
    cv.fillSolid([&](float x, float y) { return sdf::roundedBox(x, y, 37, 40, 29, 27, 12); },
                 Rgba(0, 0, 0, 0.25f), 3);
    shaded(
        cv, [&](float x, float y) { return sdf::roundedBox(x, y, 36, 35, 29, 27, 12); }, c, 8, 62, 2.5f);
    // The absolute distance minus 1.2 keeps a band 2.4 pixels wide along the smaller box: an inset
    // line instead of a filled shape.
    cv.fillSolid([&](float x, float y) { return std::fabs(sdf::roundedBox(x, y, 36, 35, 23, 21, 9)) - 1.2f; },
                 c.shade(-0.18f), 1.2f);
    shine(cv, 24, 17, 14, 6);
    return keep(name, cv, n, n);
}

// Built upwards from shadow and base to body, collar and head. Each part covers the seam of the
// one before: the body ends at row 88 inside the base, and the head reaches down to the collar at
// 42.
eng::SpriteFrame* dashPawnFrame() {
    const std::string name = "dream_dash/pawn.png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int w = 80, h = 110;
    eng::Canvas cv(w, h);
    const Rgba red = hex(0xe53935);
    cv.fillSolid([&](float x, float y) { return sdf::ellipse(x, y, 40, 100, 30, 8); }, Rgba(0, 0, 0, 0.3f),
                 3);
    shaded(
        cv, [&](float x, float y) { return sdf::ellipse(x, y, 40, 90, 28, 11); }, red, 79, 101);
    shaded(
        cv,
        [&](float x, float y) {
            return sdf::polygon(x, y, {22, 88, 58, 88, 47, 40, 33, 40});
        },
        red, 40, 90);
    shaded(
        cv, [&](float x, float y) { return sdf::ellipse(x, y, 40, 42, 16, 6); }, red, 36, 48);
    shaded(
        cv, [&](float x, float y) { return sdf::circle(x, y, 40, 25, 17); }, red, 8, 42);
    shine(cv, 33, 17, 7, 5);
    shine(cv, 31, 62, 4, 14);
    return keep(name, cv, w, h);
}

eng::SpriteFrame* dashMapFrame() {
    const std::string name = "dream_dash/map_sea.png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int w = 720, h = kArtHeight;
    eng::Canvas cv(w, h);
    cv.fill([](float, float) { return -1.0f; },
            [](float, float y) { return Rgba::mix(hex(0x4fc3f7), hex(0x0277bd), y / h); });
    // Waves.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>((i * 149) % w), y = static_cast<float>((i * 311) % h);
        cv.fillSolid(
            [&](float a, float b) {
                // The segment's height depends on the column being tested, so a straight line of
                // 28 pixels bends into a ripple of 2 pixels up and down.
                return sdf::segment(a, b, x - 14, y + std::sin(a * 0.3f) * 2, x + 14,
                                    y + std::sin(a * 0.3f) * 2, 2);
            },
            Rgba(1, 1, 1, 0.35f), 1.5f);
    }
    // Listed from the bottom of the picture to the top, since rows grow downwards; the dotted
    // trail follows this order.
    const std::vector<eng::Vec2> isles = {{200, 1330}, {520, 1110}, {210, 880}, {510, 650}, {230, 420}};
    for (size_t i = 0; i + 1 < isles.size(); ++i) {
        const eng::Vec2 a = isles[i], b = isles[i + 1];
        for (int k = 1; k < 9; ++k) {
            // Eight dots at ninths of the way, without the end points, which lie under the
            // islands. Between the first two islands k = 3 gives about (307, 1257).
            const float t = k / 9.0f;
            const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            cv.fillSolid([&](float u, float v) { return sdf::circle(u, v, x, y, 6); }, Rgba(1, 1, 1, 0.85f),
                         1.2f);
        }
    }
    // Islands come after the trail, so they hide the dots nearest to their centres. Foam, sand and
    // grass are stacked in shrinking ellipses, and the sand's centre lies 10 rows lower than the
    // grass, which makes the beach wider at the front.
    for (const eng::Vec2& p : isles) {
        cv.fillSolid([&](float x, float y) { return sdf::ellipse(x, y, p.x, p.y + 20, 150, 78); },
                     Rgba(1, 1, 1, 0.3f), 6);
        shaded(
            cv, [&](float x, float y) { return sdf::ellipse(x, y, p.x, p.y + 10, 138, 68); }, hex(0xffe082),
            p.y - 58, p.y + 78, 2.5f, p.x - 140, p.y - 60, p.x + 140, p.y + 80);
        shaded(
            cv, [&](float x, float y) { return sdf::ellipse(x, y, p.x, p.y, 116, 52); }, hex(0x7cb342),
            p.y - 52, p.y + 52, 2, p.x - 118, p.y - 54, p.x + 118, p.y + 54);
        tree(cv, p.x - 80, p.y - 40, 22, 0x2e7d32);
        tree(cv, p.x + 86, p.y - 30, 18, 0x388e3c);
    }
    return keep(name, cv, w, h);
}

eng::SpriteFrame* dashTreeFrame(int stage) {
    // Clamped before the name is built, so 0 shares the frame of stage 1, anything above 4 shares
    // that of stage 4, and the tree table is not overrun.
    stage = std::clamp(stage, 1, 4);
    const std::string name = "dream_dash/tree_" + std::to_string(stage) + ".png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int w = 220, h = 200;
    eng::Canvas cv(w, h);
    // Every stage the grove grows: more trees, taller, and blossoms from the third on.
    const std::tuple<float, float, float, unsigned> trees[] = {
        {110, 118, 34, 0x2e7d32}, {52, 140, 24, 0x388e3c}, {168, 140, 26, 0x43a047}, {80, 78, 22, 0x1b5e20}};
    for (int i = 0; i < stage; ++i) {
        const auto& [x, y, r, c] = trees[i];
        // A later stage adds a tree and also enlarges and lifts the earlier ones. The first tree
        // has r = 37 at row 114 in stage 1, and r = 46 at row 102 in stage 4.
        tree(cv, x, y - stage * 4, r + stage * 3, c);
    }
    if (stage >= 3) {
        const unsigned petals[] = {0xf48fb1, 0xfff59d, 0xce93d8, 0xffab91};
        // Stage 3 gets four flowers and stage 4 eight. They are painted after the trees, in three
        // rows at 170, 179 and 188; flower 4 lands at (48, 179).
        for (int i = 0; i < 4 * (stage - 2); ++i) {
            flower(cv, 30 + (i * 47) % 170, 170 + (i % 3) * 9, petals[i % 4]);
        }
    }
    return keep(name, cv, w, h);
}

eng::SpriteFrame* dashGlowFrame() {
    const std::string name = "dream_dash/meter_glow.png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int w = 640, h = 120;
    eng::Canvas cv(w, h);
    cv.fill([](float x, float y) { return sdf::ellipse(x, y, 320, 60, 316, 56); },
            [](float x, float y) {
                // Scaled distance from the centre: the warm light has opacity 0.8 in the middle
                // and reaches zero at the ellipse's edge.
                const float t = std::hypot((x - 320) / 316, (y - 60) / 56);
                return Rgba(1, 0.93f, 0.55f, 0.8f * (1 - std::min(1.0f, t)));
            },
            2.0f, 0, 0, w, h);
    return keep(name, cv, w, h);
}

// Both variants share all the drawing down to the last shine; the broken one adds a crack and
// coins on top, so the two pictures line up when one replaces the other.
eng::SpriteFrame* piggyFrame(bool broken) {
    const std::string name = broken ? "piggy/piggy_broken.png" : "piggy/piggy.png";
    if (eng::SpriteFrame* f = cached(name)) return f;
    constexpr int w = 240, h = 200;
    eng::Canvas cv(w, h);
    const Rgba pink = hex(0xf48fb1), dark = hex(0xd81b60);
    cv.fillSolid([&](float x, float y) { return sdf::ellipse(x, y, 120, 186, 86, 10); }, Rgba(0, 0, 0, 0.25f),
                 4);
    // Legs, the far ones darker.
    for (const auto& leg : {std::pair{78.0f, -0.15f}, {168.0f, -0.15f}, {96.0f, 0.0f}, {150.0f, 0.0f}}) {
        // The far pair is listed first with a shade of -0.15, so the near legs are painted after
        // them. The body comes later and covers the tops of all four.
        const float x = leg.first, k = leg.second;
        shaded(
            cv, [&](float a, float b) { return sdf::roundedBox(a, b, x, 164, 14, 20, 7); }, pink.shade(k),
            146, 184);
    }
    // Ears.
    shaded(
        cv,
        [&](float x, float y) {
            return sdf::polygon(x, y, {92, 58, 104, 18, 128, 48});
        },
        pink, 18, 58);
    shaded(
        cv,
        [&](float x, float y) {
            return sdf::polygon(x, y, {132, 50, 156, 16, 166, 58});
        },
        pink, 16, 58);
    // Body and tail.
    cv.fillSolid(
        [&](float x, float y) {
            // The tail is a ring of radius 12 and thickness 6 around (28, 100). Angles above 1.5
            // radians, the lower left quarter with y down, get 20 added to the distance and drop
            // out, which opens the ring into a curl. The body painted next hides its right side.
            const float a = std::atan2(y - 100, x - 28);
            return std::fabs(std::hypot(x - 28, y - 100) - 12) - 3 + (a > 1.5f ? 20 : 0);
        },
        dark, 1.2f);
    shaded(
        cv, [&](float x, float y) { return sdf::ellipse(x, y, 118, 108, 88, 64); }, pink, 44, 172);
    // Snout with nostrils, the eye and the coin slot.
    shaded(
        cv, [&](float x, float y) { return sdf::ellipse(x, y, 202, 112, 22, 26); }, pink.shade(0.1f), 86,
        138);
    for (float y : {102.0f, 122.0f}) {
        cv.fillSolid([&](float a, float b) { return sdf::ellipse(a, b, 204, y, 4, 6); }, dark, 1.2f);
    }
    cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, 168, 86, 7); }, hex(0x3e2723), 1.2f);
    shine(cv, 166, 83, 3, 2);
    cv.fillSolid([&](float x, float y) { return sdf::roundedBox(x, y, 112, 50, 24, 4, 4); },
                 dark.shade(-0.3f), 1.2f);
    shine(cv, 88, 76, 32, 16);
    if (broken) {
        // A jagged crack across the body, and the coins that spill out of it.
        const std::vector<float> crack = {40, 100, 70, 118, 92, 96, 118, 124, 142, 98, 166, 126, 196, 104};
        // The list holds x, y pairs, and a step of 2 makes each segment start where the last one
        // ended. Stopping at i + 3 leaves a full second point for the last one: seven points make
        // six segments.
        for (size_t i = 0; i + 3 < crack.size(); i += 2) {
            const float ax = crack[i], ay = crack[i + 1], bx = crack[i + 2], by = crack[i + 3];
            cv.fillSolid([&](float x, float y) { return sdf::segment(x, y, ax, ay, bx, by, 3.5f); },
                         hex(0x4e342e), 1.2f);
        }
        for (const auto& coin : {std::pair{70.0f, 176.0f},
                                 {104.0f, 182.0f},
                                 {140.0f, 178.0f},
                                 {88.0f, 160.0f},
                                 {124.0f, 162.0f},
                                 {174.0f, 184.0f}}) {
            // Coins go last, in front of the legs and the lower belly, and a later entry overlaps
            // an earlier one.
            const float x = coin.first, y = coin.second;
            shaded(
                cv, [&](float a, float b) { return sdf::ellipse(a, b, x, y, 15, 10); }, hex(0xffc107), y - 10,
                y + 10, 2);
            shine(cv, x - 4, y - 4, 5, 2);
        }
    }
    return keep(name, cv, w, h);
}

// Adds two things to layer: a touch-enabled backdrop at depth -1 and the panel at depth 1, between
// which the caller can place its own nodes. The returned panel is the parent for content, and
// positions in it count from its lower left corner.
eng::Node* addDashPopupPanel(eng::Node* layer, eng::Size size, const std::string& title, int dimOpacity) {
    auto* backdrop = eng::ui::Layout::create();
    // 1600 high and starting at -160, so the backdrop covers the extra 160 rows above and below a
    // 1280 high layer. The dimming is its child and goes away with it.
    backdrop->setContentSize(eng::Size(720, 1600));
    backdrop->setPosition(eng::Vec2(0, -160));
    backdrop->setTouchEnabled(true);
    layer->addChild(backdrop, -1);
    addDimLayer(backdrop, dimOpacity);
    // The size alone makes the name, which is enough because the style and colours are fixed here.
    // Popups of equal size share one frame.
    const std::string frame = "dream_dash/popup_" + std::to_string(static_cast<int>(size.width)) + "x" +
                              std::to_string(static_cast<int>(size.height)) + ".png";
    auto* panel =
        eng::Sprite::createWithSpriteFrame(dashStyledFrame(frame, size, "panel", "#7e57c2", "#ffd54f"));
    panel->setPosition(eng::Vec2(360, 640 + (isTallScreen() ? kTallScreenPopupShift : 0)));
    layer->addChild(panel, 1, "panel");
    eng::Label* label = addDashLabel(panel, title, 40, eng::Vec2(size.width / 2, size.height - 50),
                                     eng::Size(size.width - 160, 60));
    label->setTextColor(eng::Color4B(255, 236, 140, 255));
    // The panel opens with a bounce: from 0.6 up to 1.06 in 0.15 seconds, then back to 1 in
    // another 0.1.
    panel->setScale(0.6f);
    panel->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.15, 1.06f), eng::ScaleTo::create(0.1, 1.0f)));
    return panel;
}

eng::Node* addDashButton(eng::Node* parent, const std::string& frameName, eng::Size size,
                         const std::string& color, const std::string& text, int tag, eng::Vec2 at,
                         std::function<void(int)> onRelease, std::function<bool()> isActive) {
    // These two words are drawn as a symbol inside the frame; any other text becomes a label on
    // top. A button that should read one of them literally cannot be made here.
    const bool glyph = text == "cross" || text == "question";
    // Called to put the frame into the cache, because Button::create below looks it up by name. A
    // name used before keeps its first size, colour and glyph.
    dashStyledFrame(frameName, size, "button", color, "#ffffff", glyph ? text : "");
    auto* button = eng::ui::Button::create(frameName);
    button->setTag(tag);
    button->setPosition(at);
    addButtonTouchConvention(button, std::move(onRelease), std::move(isActive));
    parent->addChild(button, 4);
    if (!glyph && !text.empty()) {
        // Sized to the button's height; the box fit measures the drawn text and shrinks a long one to
        // the width (a guess from the length in bytes would shrink a script of multi-byte letters twice).
        addDashLabel(button, text, std::min(34.0f, size.height * 0.42f),
                     eng::Vec2(size.width / 2, size.height / 2),
                     eng::Size(size.width * 0.84f, size.height * 0.7f));
    }
    return button;
}

void showPiggyPicture(eng::Node* panel, bool broken) {
    // Without a panel or without its coin image nothing happens. The coin is hidden rather than
    // removed; it supplies the position and depth, so the piggy stands exactly in its place.
    eng::Node* coin = panel ? panel->getChildByName("Image_PiggyCoin") : nullptr;
    if (!coin) return;
    coin->setVisible(false);
    auto* piggy = eng::Sprite::createWithSpriteFrame(piggyFrame(broken));
    piggy->setPosition(coin->getPosition());
    piggy->setScale(0.9f);
    panel->addChild(piggy, coin->getLocalZOrder(), "piggy");
}

// A null parent is allowed: the label comes back styled but unattached, and the caller has to add
// it.
eng::Label* addDashLabel(eng::Node* parent, const std::string& text, float size, eng::Vec2 at,
                         eng::Size box) {
    eng::Label* label = eng::Label::createWithTTF(text, kWestFont, size);
    setLocalizedText(label, text);  // the language's face
    // Fitting has to follow the choice of the language's face, since another face changes the
    // measured width. A box with a zero side leaves the size alone.
    if (box.width > 0 && box.height > 0) fitTextToBox(label, box);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    label->enableOutline(eng::Color4B(60, 30, 10, 255), 2);
    if (parent) parent->addChild(label, 5);
    return label;
}

// Stacks one text for each id downwards from topY and adds the closing cross. closing is kept by
// reference in the button's callbacks, so it must live at least as long as the button, for
// instance as a member of layer.
void addDashHelpBody(eng::Node* layer, eng::Node* panel, std::initializer_list<int> rules, float fontSize,
                     float topY, float step, int closeTag, eng::Vec2 closeAt, bool& closing) {
    float y = topY;
    for (const int rule : rules) {
        // Each rule gets a box 8 shorter than step, which keeps neighbours apart: topY 700 and
        // step 100 give rows at 700, 600 and 500, each 92 high. The centre at 310 and the width of
        // 560 suit a panel 620 wide.
        eng::Label* label =
            addDashLabel(panel, getStringById(rule), fontSize, eng::Vec2(310, y), eng::Size(560, step - 8));
        label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        y -= step;
    }
    addDashButton(
        panel, "dream_dash/btn_popup_close.png", eng::Size(70, 70), "#e53935", "cross", closeTag, closeAt,
        [layer, &closing](int) {
            // Set before the delay starts, so the button counts as inactive during the third of a
            // second until the layer removes itself, and a second tap cannot start another
            // removal.
            closing = true;
            playSoundEffect("yk_for_short");
            layer->runAction(
                eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
        },
        [&closing] { return !closing; });
}

}  // namespace qb
