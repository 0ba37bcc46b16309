/*
 * Paints merge item pictures in code and keeps an item's light and tick decorations in step with
 * its type and level. A picture request first looks in the sprite frame cache. On a miss it picks
 * a drawer by type, which paints through Painter in units measured from the picture's centre, and
 * the pixels become a texture cached under the item's frame name. Shapes cover what was painted
 * before them, so the order of calls inside a drawer decides what lies in front.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/render/texture.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "merge/layer_merge_build.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

using eng::Rgba;
namespace sdf = eng::sdf;

// Side of the square canvas, texture and frame. At the full scale of 1.2 a drawer coordinate of 58
// lands 69.6 pixels from the centre, just inside the 70 available, so larger coordinates run off
// the picture.
constexpr int kPixels = 140;
constexpr float kPi = 3.14159265f;

// Splits 0xRRGGBB into channels from 0 to 1: 0xff5a5f gives red 1.0, green 90/255 = 0.353 and blue
// 95/255 = 0.373.
Rgba hex(unsigned v) {
    return Rgba(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
}

// A small painter over the canvas: every shape gets a dark rim and a soft top-lit gradient, the look
// of the game's other pictures.
struct Painter {
    // Borrowed, not owned: the canvas must outlive the painter.
    eng::Canvas& cv;
    float scale;  // 1 at the top level, smaller for the first objects of a line
    float cx = kPixels / 2.0f, cy = kPixels / 2.0f;

    // Drawers use units with the origin at the centre and y growing downwards, so negative y is
    // up. X and Y turn a position into pixels, R a length without the offset: at scale 1.2, X(10)
    // is 82 and R(10) is 12.
    float X(float x) const { return cx + x * scale; }
    float Y(float y) const { return cy + y * scale; }
    float R(float r) const { return r * scale; }

    // Takes a signed distance in canvas pixels, negative inside the shape. Subtracting 2.5 grows
    // the outline by that many pixels at any scale; this dark copy goes first so that the body
    // leaves just its edge showing.
    template <typename Dist>
    void shape(Dist d, const Rgba& c, float top, float bottom) {
        cv.fill([&](float x, float y) { return d(x, y) - 2.5f; },
                [&](float, float) { return c.shade(-0.6f); }, 1.2f);
        cv.fill(
            d,
            [&](float, float y) {
                // The shade runs from +0.28 at the top to -0.17 at the bottom. The clamp holds the
                // end shades beyond the two bounds, and the minimum height of 1 avoids dividing by
                // zero for a flat shape.
                return c.shade(0.28f -
                               0.45f * std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f));
            },
            1.2f);
    }
    void circle(float x, float y, float r, const Rgba& c) {
        const float px = X(x), py = Y(y), pr = R(r);
        shape([=](float a, float b) { return sdf::circle(a, b, px, py, pr); }, c, py - pr, py + pr);
        // Passes the unscaled values because shine() converts them itself; handing over px and pr
        // would scale them twice.
        shine(x - r * 0.35f, y - r * 0.4f, r * 0.35f, r * 0.22f);
    }
    // hw and hh are half sizes: a box with hw 44 is 88 units wide.
    void box(float x, float y, float hw, float hh, float round, const Rgba& c) {
        const float px = X(x), py = Y(y), w = R(hw), h = R(hh), rr = R(round);
        shape([=](float a, float b) { return sdf::roundedBox(a, b, px, py, w, h, rr); }, c, py - h, py + h);
    }
    // Takes a flat list of x, y pairs, by value because the loop converts the points to pixels in
    // place while it finds the vertical bounds for the gradient.
    void poly(std::vector<float> pts, const Rgba& c) {
        float top = 1e9f, bottom = -1e9f;
        for (size_t i = 0; i + 1 < pts.size(); i += 2) {
            pts[i] = X(pts[i]);
            pts[i + 1] = Y(pts[i + 1]);
            top = std::min(top, pts[i + 1]);
            bottom = std::max(bottom, pts[i + 1]);
        }
        // The points are captured by reference, which relies on the fill finishing before poly()
        // returns.
        shape([&](float a, float b) { return sdf::polygon(a, b, pts); }, c, top, bottom);
    }
    // w reaches out to both sides of the axis, so a line with w 4 is 8 units thick.
    void line(float ax, float ay, float bx, float by, float w, const Rgba& c) {
        const float pax = X(ax), pay = Y(ay), pbx = X(bx), pby = Y(by), pw = R(w);
        shape([=](float a, float b) { return sdf::segment(a, b, pax, pay, pbx, pby, pw); }, c,
              std::min(pay, pby) - pw, std::max(pay, pby) + pw);
    }
    // A translucent white highlight without rim or gradient; it has to follow the shape it lies
    // on.
    void shine(float x, float y, float rx, float ry) {
        const float px = X(x), py = Y(y), qx = R(rx), qy = R(ry);
        cv.fillSolid([=](float a, float b) { return sdf::ellipse(a, b, px, py, qx, qy); },
                     Rgba(1, 1, 1, 0.45f), 2.0f);
    }
    // A flat disc for small details, without the rim, gradient and highlight that circle() adds.
    void dot(float x, float y, float r, const Rgba& c) {
        const float px = X(x), py = Y(y), pr = R(r);
        cv.fillSolid([=](float a, float b) { return sdf::circle(a, b, px, py, pr); }, c, 1.2f);
    }
};

// The mark on an item the build stage wants: a white tick on a green badge.
eng::SpriteFrame* buildCheckFrame() {
    return mergeDrawnFrame("stored/slider/taxi_loop.png", 34, 34, [](eng::Canvas& canvas) {
        canvas.fillSolid([](float x, float y) { return sdf::circle(x, y, 17, 17, 16); }, Rgba(1, 1, 1), 1.2f);
        // Radius 13.5 over the white 16 leaves a white ring 2.5 pixels wide.
        canvas.fillSolid([](float x, float y) { return sdf::circle(x, y, 17, 17, 13.5f); }, hex(0x34b24a),
                         1.2f);
        // The two strokes share the point (15, 23), which makes the corner of the tick.
        canvas.fillSolid([](float x, float y) { return sdf::segment(x, y, 10, 17, 15, 23, 2.4f); },
                         Rgba(1, 1, 1), 1.2f);
        canvas.fillSolid([](float x, float y) { return sdf::segment(x, y, 15, 23, 25, 11, 2.4f); },
                         Rgba(1, 1, 1), 1.2f);
    });
}

// Drawers index this with a constant below 6 or with a remainder by 6, so a change in its length
// means changing those remainders too.
const Rgba kPalette[] = {hex(0xff5a5f), hex(0xffb830), hex(0x3cc7f4),
                         hex(0x7bd44a), hex(0xb57cff), hex(0xff7ac8)};

// A mound with one tower per level, up to seven, standing 16 units apart.
void drawSand(Painter& p, int level) {
    p.poly({-58, 50, -40, 22, 0, 12, 40, 22, 58, 50}, hex(0xe9c97f));
    const int towers = std::min(level, 7);
    for (int i = 0; i < towers; ++i) {
        // Centres the row: three towers stand at -16, 0 and 16.
        const float x = (i - (towers - 1) / 2.0f) * 16;
        // The middle tower is the tallest: with three towers the heights are 19, 29 and 19.
        const float h = 14 + 5 * (towers - std::abs(i - (towers - 1) / 2.0f) * 2);
        p.box(x, 22 - h / 2, 7, h / 2, 2, hex(0xe2b866));
        p.box(x, 22 - h - 2, 8, 3, 1, hex(0xd6a955));
        // The flag stands on one tower from level 5 on. With an even count the integer division
        // picks the one right of the centre, such as index 3 of 6.
        if (level >= 5 && i == towers / 2)
            p.poly({x, -h - 6 + 22 - 18, x + 14, -h + 22 - 20, x, -h + 22 - 14}, kPalette[0]);
    }
}

void drawChair(Painter& p, int level) {
    const Rgba wood = level >= 6 ? hex(0xd9a441) : hex(0xb9763f);
    // The back grows upwards only: its centre is placed so that its lower edge stays at y 6 while
    // the height goes from 23 at level 1 to 50 at level 10.
    const float back = 20 + level * 3;
    p.line(-30, 12, -34, 50, 4, wood.shade(-0.2f));
    p.line(30, 12, 34, 50, 4, wood.shade(-0.2f));
    p.box(0, 14 - back / 2 - 8, 30, back / 2, 8, wood);
    p.box(0, 14, 36, 8, 4, wood);
    // The cushion is cream at levels 3 and 4; from level 5 its colour changes with the level.
    if (level >= 3) p.box(0, 6, 30, 5, 4, level >= 5 ? kPalette[(level - 3) % 6] : hex(0xf2e3c6));
    if (level >= 4) {
        p.line(-38, -4, -38, 14, 4, wood);
        p.line(38, -4, 38, 14, 4, wood);
    }
    // Draws level - 1 studs across 48 units: level 4 puts them at -24, 0 and 24. The max keeps the
    // divisor at 1 for level 2, which has one stud.
    for (int i = 0; i < level - 1; ++i)
        p.dot(-24 + i * 48.0f / std::max(1, level - 2), 14 - back / 2 - 8, 2.5f, hex(0xfff3c4));
}

void drawCoconut(Painter& p, int level) {
    // Leaves start at level 3; below that the max gives zero and the loop is skipped.
    const int leaves = std::max(0, level - 2);
    for (int i = 0; i < leaves; ++i) {
        // -kPi / 2 points straight up, and the leaves fan out evenly around it, 0.45 radians
        // apart.
        const float a = -kPi / 2 + (i - (leaves - 1) / 2.0f) * 0.45f;
        p.line(0, -10, std::cos(a) * 56, -10 + std::sin(a) * 40 + 14, 7, hex(0x3f9d3a));
    }
    // One more nut every two levels: one at levels 1 and 2, two at 3 and 4, five from level 9. The
    // cap must not exceed the length of the position arrays below.
    const int nuts = std::min(5, 1 + (level - 1) / 2);
    const float xs[] = {0, -22, 22, -11, 11}, ys[] = {18, 24, 24, 2, 2};
    // Counts down so that nut 0, the middle one in front, is painted last.
    for (int i = nuts - 1; i >= 0; --i) p.circle(xs[i], ys[i], 22, hex(0x7a4a25));
    if (level >= 8) p.circle(0, 14, 12, hex(0xf6f0dc));
}

void drawFlower(Painter& p, int level) {
    const int petals = std::min(14, 4 + level);
    // One ring of petals up to level 4, two from level 5 and three from level 9. The outer ring is
    // painted first so that the inner ones overlap it.
    const int rings = 1 + (level - 1) / 4;
    for (int ring = rings - 1; ring >= 0; --ring) {
        const float r = 24 + ring * 8;
        const Rgba c = kPalette[(5 + ring * 2) % 6];
        for (int i = 0; i < petals; ++i) {
            // The extra 0.3 radians per ring keeps the petals of neighbouring rings from lining
            // up.
            const float a = 2 * kPi * i / petals + ring * 0.3f;
            p.circle(std::cos(a) * r, std::sin(a) * r, 11 + ring, c);
        }
    }
    p.circle(0, 0, 16, hex(0xffd23f));
}

void drawFood(Painter& p, int level) {
    p.circle(0, 18, 44, hex(0xf4f4f4));
    p.circle(0, 18, 32, hex(0xe8e2d6));
    // Up to eleven morsels lie in a flattened ring on the plate, taking palette colours 0, 1 and 3
    // in turn. A single one gets radius 0 and so sits in the middle.
    const int bits = std::min(level, 11);
    for (int i = 0; i < bits; ++i) {
        const float a = 2 * kPi * i / bits;
        const float r = bits == 1 ? 0 : 18;
        p.circle(std::cos(a) * r, 14 + std::sin(a) * r * 0.6f, 11,
                 kPalette[i % 3 == 0   ? 0
                          : i % 3 == 1 ? 1
                                       : 3]);
    }
}

void drawBuilding(Painter& p, int level) {
    const int floors = std::min(6, 1 + (level - 1) / 2);
    // Floors shrink as their number grows, so the house keeps within 88 units: one floor is 35.2
    // high, six are 11.7 each. The 1.5 leaves room for the roof, which takes 1.3 floor heights.
    const float fh = 88.0f / (floors + 1.5f);
    const float base = 52;
    for (int f = 0; f < floors; ++f) {
        const float y = base - fh * (f + 0.5f);
        p.box(0, y, 36, fh / 2, 2, hex(0xf3e2c0));
        // Two windows at even levels and three at odd ones; the spacing divides by windows - 1, so
        // there must be at least two.
        const int windows = 2 + (level % 2);
        for (int w = 0; w < windows; ++w)
            p.box(-24 + w * 48.0f / (windows - 1), y, 5, fh / 4, 1, hex(0x4aa3df));
    }
    const float top = base - fh * floors;
    p.poly({-44, top, 0, top - fh * 1.3f, 44, top}, hex(0xd9483b));
    if (level >= 9) p.line(0, top - fh * 1.3f, 0, top - fh * 1.3f - 14, 2, hex(0xffd23f));
}

void drawVacation(Painter& p, int level) {
    const int cases = std::min(3, 1 + (level - 1) / 5);
    for (int c = 0; c < cases; ++c) {
        // Each case up the stack sits 30 units higher and is 12 narrower, as w is a half width.
        const float y = 34 - c * 30, w = 30 + std::min(level, 5) * 2 - c * 6;
        p.box(0, y, w, 16, 6, c % 2 ? hex(0xff8a3d) : hex(0x2bb3a3));
        // Stickers use six fixed places: with w 40 they go from -30 to 30 in steps of 12, filling
        // from the left as the level rises.
        for (int s = 0; s < std::min(level, 6); ++s)
            p.dot(-w + 10 + s * (2 * w - 20) / 5.0f, y, 4, kPalette[(s + c) % 6]);
    }
    // The handle lies 4 units above the top edge of the uppermost case: y 14 for one case, whose
    // top is at 18.
    p.line(-12, 14 - (cases - 1) * 30, 12, 14 - (cases - 1) * 30, 4, hex(0x5b3b1f));
}

void drawTasty(Painter& p, int level) {
    p.poly({-22, 12, 22, 12, 0, 56}, hex(0xe0a45a));
    const int scoops = std::min(5, 1 + (level - 1) / 3);
    // Scoops rise by 12 and lose 2 in radius, the upper ones painted over the lower.
    for (int s = 0; s < scoops; ++s) p.circle(0, 6 - s * 12, 20 - s * 2, kPalette[(s * 2 + 5) % 6]);
    if (level >= 8) p.circle(0, 6 - scoops * 12 + 2, 7, hex(0xe11d2a));
}

void drawShell(Painter& p, int level) {
    const int ribs = std::min(12, level + 3);
    // The outline starts at the hinge, then follows 17 points of a half ellipse from the left edge
    // over the top to the right edge.
    std::vector<float> fan = {0, 46};
    for (int i = 0; i <= 16; ++i) {
        const float a = kPi + kPi * i / 16;
        fan.push_back(std::cos(a) * 48);
        fan.push_back(20 + std::sin(a) * 52);
    }
    p.poly(fan, hex(0xffa98a));
    // Starts at 1 so that no rib falls on the outer edges: level 1 has ribs 4 and draws three
    // lines.
    for (int i = 1; i < ribs; ++i) {
        const float a = kPi + kPi * i / ribs;
        p.line(0, 44, std::cos(a) * 42, 20 + std::sin(a) * 46, 1.5f, hex(0xe0705a));
    }
    if (level >= 6) p.circle(0, 40, 9, hex(0xf5f1ff));
}

void drawApparel(Painter& p, int level) {
    const Rgba c = level >= 7 ? hex(0x8a4bd6) : hex(0x2f7ae5);
    p.poly({-20, -38, -50, -20, -38, 0, -28, -8, -28, 48, 28, 48, 28, -8, 38, 0, 50, -20, 20, -38, 0, -28},
           c);
    const int stripes = std::min(level, 8);
    // Stripes fill the shirt from the hem upwards; the eighth lies at y -21.
    for (int s = 0; s < stripes; ++s) p.line(-24, 42 - s * 9.0f, 24, 42 - s * 9.0f, 2, hex(0xf6f6f6));
}

void drawSwimring(Painter& p, int level) {
    // An even number, so that red and white still alternate where the last segment meets the
    // first.
    const int segments = 2 * (level + 1);
    const float px = p.X(0), py = p.Y(6), ro = p.R(46), ri = p.R(22);
    p.cv.fillSolid(
        [=](float x, float y) {
            // The ring is the distance from its middle radius less half its thickness. At scale
            // 1.2 the radii are 55.2 and 26.4, so the middle is 40.8 and the half thickness 14.4.
            return std::abs(std::hypot(x - px, y - py) - (ro + ri) / 2) - (ro - ri) / 2 - 2.5f;
        },
        hex(0x9c1c1c), 1.2f);
    p.cv.fill([=](float x,
                  float y) { return std::abs(std::hypot(x - px, y - py) - (ro + ri) / 2) - (ro - ri) / 2; },
              [=](float x, float y) {
                  // Shifts the angle to 0 up to a full turn. At exactly a full turn seg equals
                  // segments, which is even and so red like segment 0.
                  const float a = std::atan2(y - py, x - px) + kPi;
                  const int seg = static_cast<int>(a / (2 * kPi) * segments);
                  return seg % 2 ? hex(0xf7f7f7) : hex(0xff4d4d);
              },
              1.2f);
    p.shine(-18, -16, 12, 6);
}

void drawSeaside(Painter& p, int level) {
    p.line(0, -20, 0, 54, 3, hex(0x8a5a2b));
    const int panels = std::min(10, level + 2);
    for (int i = 0; i < panels; ++i) {
        // Neighbouring panels share an edge angle, so no gap opens between them; level 1 has three
        // panels of 60 degrees.
        const float a0 = kPi + kPi * i / panels, a1 = kPi + kPi * (i + 1) / panels;
        p.poly({0, -20, std::cos(a0) * 56, -20 + 30 + std::sin(a0) * 30, std::cos(a1) * 56,
                -20 + 30 + std::sin(a1) * 30},
               i % 2 ? hex(0xf7f7f7) : kPalette[level % 6]);
    }
    if (level >= 8) p.circle(40, 44, 10, hex(0xffd23f));
}

void drawTreasure(Painter& p, int level) {
    p.box(0, 28, 44, 22, 5, hex(0x8b5a2b));
    p.box(0, 0, 44, 12, 10, hex(0xa86a33));
    p.box(0, 14, 8, 10, 2, hex(0xf2c230));
    // Gems spread over 72 units, nine of them 9 apart, with odd ones raised by 8. The max avoids
    // dividing by zero for one gem.
    const int gems = std::min(level, 9);
    for (int g = 0; g < gems; ++g)
        p.circle(-36 + g * 72.0f / std::max(1, gems - 1) * (gems > 1), -14 - (g % 2) * 8, 7, kPalette[g % 6]);
}

void drawAdventure(Painter& p, int level) {
    p.poly({-52, 26, 52, 26, 38, 48, -38, 48}, hex(0x9a5b2e));
    const int masts = std::min(3, 1 + (level - 1) / 6);
    // Sails go 1, 1, 2, 2, 3, 3 over six levels, then start again at 1 when level 7 adds the
    // second mast.
    const int sails = std::min(3, 1 + (level - 1) % 6 / 2);
    for (int m = 0; m < masts; ++m) {
        const float x = (m - (masts - 1) / 2.0f) * 30;
        p.line(x, 26, x, -46, 2.5f, hex(0x5b3b1f));
        for (int s = 0; s < sails; ++s) p.box(x, -30 + s * 18, 13 - s, 7, 3, hex(0xf6f1e2));
        p.poly({x, -46, x + 14, -42, x, -38}, kPalette[0]);
    }
}

void drawMagicStone(Painter& p, int level) {
    const Rgba c = level == 1 ? hex(0x9b5cf6) : level == 2 ? hex(0x3d8bfd) : hex(0xf0477d);
    p.poly({0, -48, 36, -16, 24, 40, -24, 40, -36, -16}, c);
    p.poly({0, -48, 14, -16, 0, 40, -14, -16}, c.shade(0.25f));
    for (int i = 0; i < level; ++i) p.dot(-30 + i * 30, -44, 4, hex(0xfff5b5));
}

// Indexed by item type, so the order must match the type numbers. Slot 0 is null and is kept out
// by the range check in pictureFrame(); a new type needs an entry here, a larger array and a wider
// check.
void (*const kDrawers[16])(Painter&, int) = {nullptr,     drawSand,     drawChair,     drawCoconut,
                                             drawFlower,  drawFood,     drawBuilding,  drawVacation,
                                             drawTasty,   drawShell,    drawApparel,   drawSwimring,
                                             drawSeaside, drawTreasure, drawAdventure, drawMagicStone};

// Twelve rays, 30 degrees apart, in raw canvas pixels, so they keep their size whatever the item's
// scale.
void drawTopGlow(eng::Canvas& cv) {
    const float c = kPixels / 2.0f;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * i / 12;
        cv.fillSolid(
            [=](float x, float y) {
                return sdf::segment(x, y, c, c, c + std::cos(a) * 68, c + std::sin(a) * 68, 5);
            },
            Rgba(1.0f, 0.86f, 0.35f, 0.55f), 3.0f);
    }
}

}  // namespace

// Draws a picture once per name. A type or level outside the range gives a blank picture, cached
// like the others, instead of null.
eng::SpriteFrame* NodeMergeItem::pictureFrame(int type, int level) {
    const std::string name = getFrameName(type, level);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* frame = cache->getSpriteFrameByName(name)) return frame;
    eng::Canvas canvas(kPixels, kPixels);
    const int top = MergeItemTables::maxLevel(type);
    if (type > 0 && type < 16 && level >= 1) {
        // A level past the end of the line is drawn as the last one. In a line of 11 the scale
        // below is 0.96 at level 1, 1.08 at level 6 and 1.2 at level 11.
        const int l = std::min(level, top);
        // Has to come before the item so that the rays stay behind it; lines of three levels or
        // fewer get none.
        if (l == top && top > 3) drawTopGlow(canvas);
        // The first object of a line is drawn at 80 % of the size of its last one; the parts it gains
        // level by level do the rest.
        Painter painter{canvas, 1.2f * (top > 1 ? 0.8f + 0.2f * (l - 1) / (top - 1) : 1.0f)};
        kDrawers[type](painter, l);
    }
    eng::Texture* texture = eng::Texture::create(kPixels, kPixels);
    texture->pixels() = canvas.toPixels();
    texture->markDirty();
    eng::SpriteFrame* frame = eng::SpriteFrame::create(name, eng::Size(kPixels, kPixels), "");
    frame->setTexture(texture);
    cache->addSpriteFrame(frame, name);
    return frame;
}

// Finds the decorations by child name and changes just what differs, so repeated calls add no
// second light or tick. It is to be called again when the type or level changes.
void NodeMergeItem::updateDecorations() {
    // Vacation and tasty items turn a soft light behind them.
    const bool light = type_ == 7 || type_ == 8;
    eng::Node* rotating = getChildByName("nodeRotateLight");
    if (light && !rotating) {
        eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
        const std::string name = "merge/rotate_light.png";
        eng::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame) {
            eng::Canvas canvas(kPixels, kPixels);
            const float c = kPixels / 2.0f;
            for (int i = 0; i < 8; ++i) {
                const float a = 2 * kPi * i / 8;
                canvas.fillSolid(
                    [=](float x, float y) {
                        // A wedge 0.16 radians to either side of its angle, about 18 degrees wide.
                        return sdf::polygon(x, y,
                                            {c, c, c + std::cos(a - 0.16f) * 66, c + std::sin(a - 0.16f) * 66,
                                             c + std::cos(a + 0.16f) * 66, c + std::sin(a + 0.16f) * 66});
                    },
                    Rgba(1, 0.95f, 0.6f, 0.22f), 2.0f);
            }
            eng::Texture* texture = eng::Texture::create(kPixels, kPixels);
            texture->pixels() = canvas.toPixels();
            texture->markDirty();
            frame = eng::SpriteFrame::create(name, eng::Size(kPixels, kPixels), "");
            frame->setTexture(texture);
            cache->addSpriteFrame(frame, name);
        }
        auto* sprite = eng::Sprite::createWithSpriteFrame(frame);
        sprite->setScale(kPictureScale);
        // A quarter turn in 1.33 s, so a full turn takes about 5.3 s.
        sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(80 / 60.0, 90)));
        addChild(sprite, -2, "nodeRotateLight");
    } else if (!light && rotating) {
        rotating->removeFromParent();
    }
    // Type 0 is ruled out first, so canBuild() is not asked about it.
    const bool check = type_ != 0 && LayerMergeBuild::canBuild(type_, level_);
    eng::Node* mark = getChildByName("buildCheck");
    if (check && !mark) {
        auto* sprite = eng::Sprite::createWithSpriteFrame(buildCheckFrame());
        sprite->setPosition(26, -26);
        // Z 4 puts the tick over the bubble, which setBubble() adds at 3.
        addChild(sprite, 4, "buildCheck");
    } else if (!check && mark) {
        mark->removeFromParent();
    }
}

}  // namespace qb
