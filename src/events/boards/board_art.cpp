/*
 * Draws small pictures in code and hands them out as sprites. A picture function builds a frame
 * name from its parameters and passes it to painted with a paint callback; on a cache miss the
 * callback draws through a Brush onto a fresh Canvas, whose pixels become a Texture and then a
 * SpriteFrame stored under that name. Later calls with the same name skip the drawing and only
 * wrap the cached frame in a new sprite. The sprite frame cache is the one piece of shared state,
 * so a name must carry every parameter that changes the picture. Coordinates are pixels with y
 * growing downwards, and later shapes cover earlier ones.
 */
#include "events/boards/board_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "eng/render/canvas.h"
#include "eng/render/texture.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace qb::board_art {

namespace {

using eng::Rgba;
namespace sdf = eng::sdf;
constexpr float kPi = 3.14159265f;

// Splits a 0xRRGGBB value into channels from 0 to 1: 0xf4d58d gives 244/255, 213/255 and 141/255,
// about 0.96, 0.84 and 0.55.
Rgba rgb(unsigned v) {
    return Rgba(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
}

// Shapes in pixel space with the look of the other pictures: a dark rim, a top-lit fill.
struct Brush {
    // Borrowed, not owned: the brush is good only while the canvas in painted lives.
    eng::Canvas& cv;

    // Takes a signed distance function, negative inside the shape. The rows top and bottom span
    // the light gradient and normally match the shape's own extent.
    template <typename Dist>
    void lit(Dist d, const Rgba& c, float top, float bottom, float rim = 2.5f) {
        // Subtracting rim from the distance grows the shape outwards by that many pixels. This
        // dark, larger copy goes down first, so the fill painted over it leaves just the border
        // showing. A shape therefore needs rim pixels of free room around it on the canvas.
        cv.fill([&](float x, float y) { return d(x, y) - rim; },
                [&](float, float) { return c.shade(-0.55f); }, 1.2f);
        cv.fill(
            d,
            [&](float, float y) {
                // t runs from 0 at the top row to 1 at the bottom one, so the shade goes from 0.25
                // down to -0.15. The floor of 1 on the height keeps a flat shape from dividing by
                // zero.
                const float t = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
                return c.shade(0.25f - 0.4f * t);
            },
            1.2f);
    }
    void box(float cx, float cy, float hw, float hh, float round, const Rgba& c, float rim = 2.5f) {
        lit([=](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, round); }, c, cy - hh,
            cy + hh, rim);
    }
    void disc(float cx, float cy, float r, const Rgba& c) {
        lit([=](float x, float y) { return sdf::circle(x, y, cx, cy, r); }, c, cy - r, cy + r);
    }
    // Points come as a flat x, y, x, y list, so the y values sit at the odd indices. Their
    // smallest and largest become the gradient's rows: the roof {10, 56, 55, 18, 100, 56} is lit
    // from 18 to 56.
    void poly(const std::vector<float>& pts, const Rgba& c) {
        float top = 1e9f, bottom = -1e9f;
        for (size_t i = 1; i < pts.size(); i += 2) {
            top = std::min(top, pts[i]);
            bottom = std::max(bottom, pts[i]);
        }
        lit([&](float x, float y) { return sdf::polygon(x, y, pts); }, c, top, bottom);
    }
    // One colour without rim or gradient, for details that lie on top of a lit shape, such as
    // eyes, pips and highlights.
    void flat(float cx, float cy, float r, const Rgba& c) {
        cv.fillSolid([=](float x, float y) { return sdf::circle(x, y, cx, cy, r); }, c, 1.2f);
    }
    void stroke(float ax, float ay, float bx, float by, float w, const Rgba& c) {
        cv.fillSolid([=](float x, float y) { return sdf::segment(x, y, ax, ay, bx, by, w); }, c, 1.2f);
    }
};

// The callback runs before this returns, or not at all when the name is cached. On a hit w, h and
// paint are ignored, so two different pictures must not share a name.
eng::Sprite* painted(const std::string& name, int w, int h, const std::function<void(Brush&)>& paint) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    eng::SpriteFrame* frame = cache->getSpriteFrameByName(name);
    if (!frame) {
        eng::Canvas canvas(w, h);
        Brush brush{canvas};
        paint(brush);
        eng::Texture* texture = eng::Texture::create(w, h);
        // The canvas is copied into the texture's pixels before the frame is cached, so the canvas
        // can end with this block.
        texture->pixels() = canvas.toPixels();
        texture->markDirty();
        frame = eng::SpriteFrame::create(name, eng::Size(static_cast<float>(w), static_cast<float>(h)), "");
        frame->setTexture(texture);
        cache->addSpriteFrame(frame, name);
    }
    return eng::Sprite::createWithSpriteFrame(frame);
}

const unsigned kWallColours[] = {0xf4d58d, 0xf7a072, 0x9ad1d4, 0xc3e88d, 0xf28482, 0xb8b8ff,
                                 0xffd6a5, 0x84dcc6, 0xffadad, 0xa0c4ff, 0xfdffb6, 0xe0aaff};
const unsigned kRoofColours[] = {0xc44536, 0x3d5a80, 0x7b2cbf, 0x2a9d8f};

}  // namespace

eng::Sprite* tile(unsigned colour) {
    return painted("board_art/tile_" + std::to_string(colour) + ".png", 92, 92, [colour](Brush& b) {
        // Centre 46 and half size 42 cover 4 to 88; the 2.5 rim reaches 1.5 and 90.5, still inside
        // the 92 pixels.
        b.box(46, 46, 42, 42, 10, rgb(colour));
        b.cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 46, 46, 34, 34, 7); },
                       Rgba(1, 1, 1, 0.18f), 1.5f);
    });
}

eng::Sprite* building(int index) {
    return painted("board_art/building_" + std::to_string(index) + ".png", 110, 120, [index](Brush& b) {
        // The remainders keep larger indices inside the tables. Houses 0 to 3 each get their own
        // roof colour, and walls repeat after twelve buildings.
        const Rgba wall = rgb(kWallColours[index % 12]);
        const Rgba roof = rgb(kRoofColours[index % 4]);
        const Rgba glass = rgb(0x6ec6ff);
        // Painted first, so the walls, which end at row 104 or 108, stand in front of the lawn
        // that starts at 106 or just above it.
        b.box(55, 112, 50, 6, 3, rgb(0x6a994e));  // the lawn
        if (index < 4) {
            // A house: walls, a pitched roof, a door and two windows.
            b.box(55, 80, 36, 28, 3, wall);
            // The eaves at row 56 lie below the wall's top at 52, so the roof hides the upper edge
            // of the wall.
            b.poly({10, 56, 55, 18, 100, 56}, roof);
            b.box(55, 92, 8, 14, 2, rgb(0x8d5524));
            b.box(33, 74, 8, 8, 2, glass);
            b.box(77, 74, 8, 8, 2, glass);
        } else {
            // A block that grows a storey every few buildings.
            const int storeys = 3 + (index - 4) / 2;
            // Storeys are 17 pixels high and stack upwards from row 104. Index 7 gives 3 + 3 / 2 =
            // 4 storeys and a top at 104 - 68 = 36, so the wall is centred on 70 with a half
            // height of 34.
            const float top = 104 - storeys * 17.0f;
            b.box(55, (top + 104) / 2, 34, (104 - top) / 2, 3, wall);
            b.box(55, top - 4, 38, 5, 2, roof);
            for (int s = 0; s < storeys; ++s) {
                // Three windows a storey, at x 37, 55 and 73. With four storeys from row 36 the
                // lowest row is centred on 36 + 10 + 51 = 97 and ends at 102, just above the
                // wall's foot.
                for (int c = 0; c < 3; ++c) b.box(37 + c * 18, top + 10 + s * 17, 5, 5, 1.5f, glass, 1.5f);
            }
        }
    });
}

eng::Sprite* site() {
    return painted("board_art/site.png", 110, 120, [](Brush& b) {
        b.box(55, 90, 46, 22, 8, rgb(0xc9a66b));
        for (int i = 0; i < 4; ++i)
            b.stroke(20 + i * 22, 78, 30 + i * 22, 102, 2.5f, Rgba(0.55f, 0.4f, 0.2f, 0.6f));
        // The post comes after the plot, with its foot at row 76 inside the ground that starts at
        // 68; the board painted next hides the post's upper end.
        b.box(55, 50, 3, 26, 1, rgb(0x8d5524), 1.5f);  // a sign post
        b.box(55, 34, 20, 12, 3, rgb(0xfff3b0), 2);
    });
}

eng::Sprite* pawn() {
    return painted("board_art/pawn.png", 64, 84, [](Brush& b) {
        const Rgba red = rgb(0xe63946);
        // Base, body and head overlap on purpose: the body ends at row 72 inside the base that
        // starts at 70, and the head reaches down to 42, over the body's top at 34.
        b.box(32, 76, 26, 6, 4, red);
        b.poly({14, 72, 26, 34, 38, 34, 50, 72}, red);
        b.disc(32, 26, 16, red);
        b.flat(26, 20, 5, Rgba(1, 1, 1, 0.55f));
    });
}

eng::Sprite* die(int value) {
    return painted("board_art/die_" + std::to_string(value) + ".png", 72, 72, [value](Brush& b) {
        b.box(36, 36, 31, 31, 9, rgb(0xfafafa));
        // Row n holds the pips of face n in steps of -1, 0 and 1 from the centre; the empty row 0
        // lets value index the table directly, so value must stay within 0 to 6. A step is 16
        // pixels: face 2 puts its pips at (20, 20) and (52, 52).
        static const float kPips[7][6][2] = {
            {},
            {{0, 0}},
            {{-1, -1}, {1, 1}},
            {{-1, -1}, {0, 0}, {1, 1}},
            {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
            {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
            {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        };
        for (int i = 0; i < value; ++i)
            b.flat(36 + kPips[value][i][0] * 16, 36 + kPips[value][i][1] * 16, 6, rgb(0x222222));
    });
}

eng::Sprite* plane() {
    return painted("board_art/plane.png", 140, 90, [](Brush& b) {
        const Rgba body = rgb(0xf1faee), wing = rgb(0x457b9d);
        // The far wing and the tail go down before the body, which covers their roots. The near
        // wing follows the body, and the windows come last so that the wing cannot hide them.
        b.poly({40, 40, 100, 40, 70, 84}, wing);
        b.poly({14, 22, 28, 22, 34, 40, 16, 40}, wing);
        b.box(70, 44, 58, 12, 12, body);
        b.poly({40, 48, 100, 48, 62, 10}, wing);
        for (int i = 0; i < 4; ++i) b.flat(60 + i * 14, 42, 4, rgb(0x6ec6ff));
    });
}

eng::Sprite* gift() {
    return painted("board_art/gift.png", 84, 84, [](Brush& b) {
        const Rgba box = rgb(0xe63946), ribbon = rgb(0xffd166);
        b.box(42, 56, 32, 24, 4, box);
        // The lid is wider than the box and painted over its upper edge; the ribbon then runs
        // across both, from row 16 to 80, and the bow's two loops cover its top end.
        b.box(42, 30, 36, 8, 3, box);
        b.box(42, 48, 7, 32, 1, ribbon, 1.5f);
        b.disc(32, 16, 9, ribbon);
        b.disc(52, 16, 9, ribbon);
    });
}

eng::Sprite* shell(bool open) {
    return painted(open ? "board_art/shell_open.png" : "board_art/shell.png", 140, 120, [open](Brush& b) {
        const Rgba pink = rgb(0xffb4a2), rib = Rgba(0.75f, 0.42f, 0.38f, 0.8f);
        // The open shell's fan sits 24 pixels higher, which leaves room for the lower half drawn
        // at row 100.
        const float cy = open ? 58.0f : 82.0f;
        // A fan of the shell's ribs above its hinge.
        std::vector<float> fan;
        for (int i = 0; i <= 16; ++i) {
            // Angles from pi to two pi have a negative sine, which points up in pixel space, so
            // the fan's 17 points run from left to right over the top.
            const float a = kPi * (1.0f + i / 16.0f);
            // The cosine flips between 1 and -1, so the radius alternates between 64 and 56 and
            // gives the scalloped edge. The middle point, i = 8, has radius 64 and lies 51.2
            // pixels above cy.
            const float r = 60 + 4 * std::cos(i * kPi);
            fan.push_back(70 + r * std::cos(a));
            fan.push_back(cy + r * 0.8f * std::sin(a));
        }
        // Two points below the arc close the outline into a narrow hinge, 24 pixels wide.
        fan.push_back(82);
        fan.push_back(cy + 18);
        fan.push_back(58);
        fan.push_back(cy + 18);
        b.poly(fan, pink);
        for (int i = 1; i < 8; ++i) {
            const float a = kPi * (1.0f + i / 8.0f);
            // Seven ribs spread from a point above the hinge. Their reach of 52 by 42 stays short
            // of the fan's edge, so they do not break its rim.
            b.stroke(70, cy + 14, 70 + 52 * std::cos(a), cy + 42 * std::sin(a), 2, rib);
        }
        if (open) {
            b.box(70, 100, 58, 12, 12, pink.shade(-0.15f));
        } else {
            b.box(70, cy + 22, 20, 8, 4, pink.shade(-0.2f));
        }
    });
}

eng::Sprite* ghost() {
    return painted("board_art/ghost.png", 96, 110, [](Brush& b) {
        // The outline starts at the lower left, goes up the side, over the half circle of the head
        // and down the right side.
        std::vector<float> body = {12, 100, 12, 46};
        for (int i = 0; i <= 12; ++i) {
            const float a = kPi * (1 + i / 12.0f);
            body.push_back(48 + 36 * std::cos(a));
            body.push_back(46 + 38 * std::sin(a));
        }
        // The hem runs back from right to left, switching between rows near 100 and row 90 to make
        // the wavy lower edge.
        body.insert(body.end(), {84, 100, 72, 90, 60, 102, 48, 90, 36, 102, 24, 90});
        b.poly(body, rgb(0xeef2ff));
        b.flat(36, 44, 7, rgb(0x22223b));
        b.flat(60, 44, 7, rgb(0x22223b));
        b.flat(48, 66, 6, rgb(0x4a4e69));
    });
}

eng::Sprite* star() {
    return painted("board_art/star.png", 80, 80, [](Brush& b) {
        std::vector<float> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, beginning straight up because -pi/2 points to smaller
            // rows. Even corners are tips at radius 36 and odd ones notches at 16; the first tip
            // lands at (40, 6).
            const float a = -kPi / 2 + i * kPi / 5;
            const float r = i % 2 ? 16.0f : 36.0f;
            pts.push_back(40 + r * std::cos(a));
            pts.push_back(42 + r * std::sin(a));
        }
        b.poly(pts, rgb(0xffd60a));
    });
}

eng::Sprite* floorSlab(bool lit) {
    return painted(lit ? "board_art/floor_lit.png" : "board_art/floor.png", 300, 40, [lit](Brush& b) {
        b.box(150, 20, 144, 15, 6, rgb(lit ? 0xffd166 : 0x8ecae6));
        for (int i = 0; i < 6; ++i) b.box(40 + i * 44, 20, 8, 7, 2, rgb(lit ? 0xfff3b0 : 0x219ebc), 1.5f);
    });
}

std::string panelName(unsigned colour, int width, int height) {
    // The colour appears in decimal: 0xe63946 at 40 by 40 becomes
    // "board_art/panel_15087942_40x40.png". panel and panelFrame both build their name here, so
    // they agree on the cache entry.
    return "board_art/panel_" + std::to_string(colour) + "_" + std::to_string(width) + "x" +
           std::to_string(height) + ".png";
}

eng::Sprite* panel(unsigned colour, int width, int height) {
    return painted(panelName(colour, width, height), width, height, [=](Brush& b) {
        // The 4 pixel margin holds the 3 pixel rim: a 96 pixel panel fills 4 to 92 and its rim
        // reaches 1 and 95.
        b.box(width / 2.0f, height / 2.0f, width / 2.0f - 4, height / 2.0f - 4, 18, rgb(colour), 3);
    });
}

std::string panelFrame(unsigned colour, int width, int height) {
    const std::string name = panelName(colour, width, height);
    // panel is called for its side effect of caching the frame and its sprite is dropped; callers
    // can then use the name with anything that looks frames up.
    if (!eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) panel(colour, width, height);
    return name;
}

eng::Sprite* disc(unsigned colour, int diameter) {
    const float r = diameter / 2.0f;
    return painted("board_art/disc_" + std::to_string(colour) + "_" + std::to_string(diameter) + ".png",
                   diameter, diameter, [=](Brush& b) {
                       b.disc(r, r, r - 2, rgb(colour));
                       // The highlight scales with the ball: for a diameter of 40 it is a spot of
                       // radius 4.4 at (14, 13), up and left of the centre.
                       b.flat(r * 0.7f, r * 0.65f, r * 0.22f, Rgba(1, 1, 1, 0.55f));
                   });
}

namespace {

enum class Hair { Short, Long, Bun, Curly, Cap, Tails };
constexpr Hair kHairStyles[] = {Hair::Short, Hair::Long, Hair::Bun, Hair::Curly, Hair::Cap, Hair::Tails};
const unsigned kSkins[] = {0xffe0c2, 0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524};
const unsigned kHairColours[] = {0x2b1b17, 0x6f4e37, 0xd4a017, 0xb7410e, 0x1c1c1c, 0x9e9e9e};
const unsigned kBackdrops[] = {0x4cc9f0, 0xf72585, 0x80ed99, 0xffd166, 0x9d4edd,
                               0xff8fab, 0x48cae4, 0xf4a261, 0x90be6d, 0xb8c0ff};
const unsigned kShirts[] = {0xe63946, 0x1d3557, 0x2a9d8f, 0xf77f00, 0x7209b7, 0x06d6a0, 0x3a86ff, 0xffb703};

}  // namespace

std::string avatarFrame(int index) {
    // The same fallback as in avatar, so a bad index yields the name of the very picture avatar
    // would paint. File numbers start at 1: index 29 reads 30.
    if (index < 0 || index >= kAvatars) index = 0;
    return "ino_unmar_many_to_many" + std::to_string(index + 1) + ".png";
}

eng::Sprite* avatar(int index) {
    if (index < 0 || index >= kAvatars) index = 0;
    // Style and skin together tell all thirty apart; the colours only vary them further.
    const Hair hair = kHairStyles[index % 6];
    // Index 7 gets hair style 1 and skin 1. Thirty pictures use up six styles times five skins, so
    // raising kAvatars needs more entries here or the division runs past the table.
    const Rgba skin = rgb(kSkins[index / 6]);
    // Stepping by 5 modulo 6 visits all six hair colours within a block of six, and index / 6
    // shifts the order in the next block, so a style does not keep one colour.
    const Rgba hairColour = rgb(kHairColours[(index * 5 + index / 6) % 6]);
    const Rgba backdrop = rgb(kBackdrops[index % 10]);
    const Rgba shirt = rgb(kShirts[(index * 7 + 3) % 8]);
    constexpr float c = kAvatarSide / 2.0f, frameR = c - 3;
    return painted(avatarFrame(index), kAvatarSide, kAvatarSide, [=](Brush& b) {
        b.disc(c, c, frameR, backdrop);
        // The shoulders, cut by the round frame.
        b.lit(
            [=](float x, float y) {
                // The maximum of two distances is the intersection of their shapes: just the part
                // of the shoulders inside the round frame remains. With its rim the cut reaches
                // radius 46.5, still within the frame's own rim at 47.5.
                return std::max(sdf::ellipse(x, y, c, 100, 34, 26), sdf::circle(x, y, c, c, frameR - 1));
            },
            shirt, 72, 96);
        b.box(c, 70, 8, 8, 3, skin.shade(-0.12f));
        // Long hair and tails are painted before the head so that they fall behind the face.
        if (hair == Hair::Long) b.box(c, 54, 26, 22, 12, hairColour);
        if (hair == Hair::Tails) {
            b.disc(c - 27, 56, 9, hairColour);
            b.disc(c + 27, 56, 9, hairColour);
        }
        // The ears sit on the head's edge, and the head painted next covers their inner halves.
        b.disc(c - 22, 48, 5, skin);
        b.disc(c + 22, 48, 5, skin);
        b.disc(c, 46, 22, skin);
        // The hair (or the cap) over the forehead.
        const Rgba top = hair == Hair::Cap ? shirt : hairColour;
        // y - 36 is negative above row 36, so the maximum keeps the circle's upper part as a cap
        // of hair. Its radius of 24 against the head's 22 lets the hair stand out from the skull.
        b.lit([=](float x, float y) { return std::max(sdf::circle(x, y, c, 44, 24), y - 36); }, top, 20, 36);
        if (hair == Hair::Cap) b.box(c + 10, 36, 20, 4, 3, shirt.shade(-0.15f), 1.5f);
        if (hair == Hair::Bun) b.disc(c, 19, 10, hairColour);
        if (hair == Hair::Curly) {
            for (int i = 0; i < 7; ++i) {
                // Seven curls from 1.1 pi to 1.9 pi, left to right over the crown; the middle one
                // sits at 1.5 pi, straight above the face at row 23.
                const float a = kPi * (1.1f + 0.8f * static_cast<float>(i) / 6.0f);
                b.disc(c + 21 * std::cos(a), 42 + 19 * std::sin(a), 7, hairColour);
            }
        }
        const Rgba dark(0.13f, 0.1f, 0.12f);
        b.flat(c - 8, 49, 2.8f, dark);
        b.flat(c + 8, 49, 2.8f, dark);
        // Both glints lie one pixel right of and above their pupil, as if lit from one side.
        b.flat(c - 7, 48, 0.9f, Rgba(1, 1, 1, 0.9f));
        b.flat(c + 9, 48, 0.9f, Rgba(1, 1, 1, 0.9f));
        b.flat(c - 13, 56, 4, Rgba(1, 0.45f, 0.5f, 0.35f));
        b.flat(c + 13, 56, 4, Rgba(1, 0.45f, 0.5f, 0.35f));
        // The smile: the lower arc of a small circle.
        b.cv.fillSolid(
            [=](float x, float y) { return std::max(std::fabs(sdf::circle(x, y, c, 52, 8)) - 1.4f, 54 - y); },
            Rgba(0.55f, 0.2f, 0.2f), 1.2f);
    });
}

eng::Sprite* paintedOnCanvas(const std::string& name, int w, int h,
                             const std::function<void(eng::Canvas&)>& paint) {
    // Capturing paint by reference holds because painted finishes with the callback before it
    // returns and keeps no copy.
    return painted(name, w, h, [&paint](Brush& b) { paint(b.cv); });
}

}  // namespace qb::board_art
