// Bubbles and what shares their cells: glossy bodies, glass, halves, covers and cannons.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/render/procedural_art_internal.h"

namespace eng::art_internal {

namespace {

// Paints bubbles and the things that fill a bubble's cell as stacks of layers, each a distance
// function that is negative inside its shape plus a colour. Later layers cover earlier ones, so
// the order of the fills is part of the picture. drawBubble, drawHalf and drawCannon share
// drawBubbleBody and add to it or cut it, while the glass bubble and the crate build their own
// disc. Nearly all measures are fractions of the radius R, so a drawing keeps its proportions at
// different frame sizes.
Rgba hue(float turns) {
    // Dropping the whole turns also wraps negative angles: -0.25 becomes 0.75, so h is 4.5, x is
    // 0.5 and the result is {0.5, 0, 1}.
    const float h = (turns - std::floor(turns)) * 6;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    if (h < 1) return {1, x, 0};
    if (h < 2) return {x, 1, 0};
    if (h < 3) return {0, 1, x};
    if (h < 4) return {0, x, 1};
    if (h < 5) return {x, 0, 1};
    return {1, 0, x};
}

float frameWave(const ArtRecipe& r) {
    const float frame = r.number("frame", 0), frames = std::max(1.0f, r.number("frames", 6));
    // Frames count from 1, and 0 or no frame means a still picture. With 6 frames, frame 1 gives 0
    // and frame 2 gives sin(60 degrees), about 0.87; frame 7 would be back at the start. The lower
    // limit of 1 on frames keeps the division valid.
    return frame > 0 ? std::sin(2 * kPi * (frame - 1) / frames) : 0.0f;
}

}  // namespace

// Layers go down in this order: body, rim, suit pattern, reflected light, gloss, small glint. The
// centre is free, which lets drawHalf put it in the middle of a taller canvas.
void drawBubbleBody(Canvas& cv, const BubbleLook& look, float cx, float cy, float R) {
    const Rgba base = look.base;
    const float lx = cx - 0.35f * R, ly = cy - 0.42f * R;
    auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
    const float x0 = cx - R - 2, y0 = cy - R - 2, x1 = cx + R + 2, y1 = cy + R + 2;
    // Body: lit from the top left, darker towards the far edge.
    cv.fill(
        disc,
        [&](float x, float y) {
            // t is the distance from the light point, which lies about 0.55 R from the centre. At
            // the far edge it reaches 1.55 / 1.75, about 0.89, so the darkest shade is approached
            // but not reached.
            const float t = std::hypot(x - lx, y - ly) / (1.75f * R);
            // This base hides the outer one: a rainbow takes its hue from the angle around the
            // centre, while the reflected light further down still uses look.base.
            const Rgba base =
                look.rainbow ? Rgba::mix(hue(std::atan2(y - cy, x - cx) / (2 * kPi)), Rgba(1, 1, 1), 0.15f)
                             : look.base;
            // Both ramps give exactly base at t = 0.45, so no seam shows where they meet.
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
        // Patterns repeat every five suits: 7 draws the star of case 2, while 0, 5 and 10 stay
        // plain.
        switch (look.suit % 5) {
            case 1:
                cv.fillSolid(
                    [&](float x, float y) {
                        // Taking the absolute distance to a circle and subtracting a half width
                        // leaves a ring, here R * 0.1 thick.
                        return std::fabs(sdf::circle(x, y, cx, cy, R * 0.6f)) - R * 0.05f;
                    },
                    faint);
                break;
            case 2: {
                Shape star = polygonShape(starPoints(5, 1.0f, 0.45f));
                cv.fillSolid(
                    [&](float x, float y) {
                        // Dividing by R * 0.38 brings the pixel into the star's unit space;
                        // multiplying the result by the same factor turns it back into pixels,
                        // which the edge feather needs.
                        return star((x - cx) / (R * 0.38f), (y - cy - R * 0.08f) / (R * 0.38f)) * R * 0.38f;
                    },
                    faint);
                break;
            }
            case 3:
                for (int k = 0; k < 3; ++k) {
                    // The angles are -90, 30 and 150 degrees; as y grows downwards, one dot sits
                    // on top and two below.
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
                        // x + y is constant along a diagonal, and the fmod repeats the band every
                        // R * 0.5 of that sum. Stripe centres fall where the sum is 0.25 R or 0.75
                        // R away from that of the centre.
                        const float stripe =
                            std::fabs(std::fmod(std::fabs(x + y - cx - cy), R * 0.5f) - R * 0.25f) -
                            R * 0.07f;
                        // The larger of two distances keeps only their overlap, so the stripes end
                        // 0.15 R inside the edge.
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
            // The sample point is turned by -32 degrees instead of the ellipse, which therefore
            // appears tilted the other way.
            const float dx = x - hx, dy = y - hy;
            return std::max(sdf::ellipse(dx * c - dy * s, dx * s + dy * c, 0, 0, 0.42f * R, 0.24f * R),
                            disc(x, y) + 1);
        },
        [&](float, float y) {
            // Opacity falls from 0.9 at 0.15 R above the gloss centre, through 0.65 at the centre,
            // to 0.4 at 0.15 R below it, and stays level beyond.
            return Rgba(1, 1, 1,
                        (0.9f - 0.5f * std::clamp((y - hy) / (0.3f * R) + 0.5f, 0.0f, 1.0f)) * look.alpha);
        },
        std::max(1.0f, 0.08f * R), x0, y0, x1, y1);
    cv.fillSolid(
        [&](float x, float y) { return sdf::circle(x, y, cx + 0.42f * R, cy + 0.28f * R, 0.07f * R); },
        Rgba(1, 1, 1, 0.55f * look.alpha), std::max(1.0f, 0.05f * R));
}

void drawBubble(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f;
    const float R = std::min(w, h) / 2.0f - 1.0f;
    // Frames whose shorter side is 4 pixels or less leave the canvas as it was.
    if (R <= 1) return;
    BubbleLook look;
    look.base = ProceduralArt::parseColor(r.param("color"), Rgba(0.6f, 0.62f, 0.66f));
    // Without a suit, -1 skips the pattern step; text that is not a number becomes 0, which also
    // draws no pattern.
    look.suit = r.param("suit").empty() ? -1 : r.count("suit", 0, INT_MIN, INT_MAX);
    // The lower limit keeps a bubble with alpha 0 faintly visible.
    look.alpha = std::clamp(r.number("alpha", 1), 0.05f, 1.0f);
    look.rainbow = r.param("rainbow") == "1";
    const float wave = frameWave(r);
    const std::string mark = r.param("mark");
    // The glow needs both a mark and a moving frame. Its strength at the centre runs from 0.05 at
    // wave -1 to 0.45 at wave 1, so it does not turn negative there.
    if (!mark.empty() && wave != 0) {
        // Animated frames breathe with a glow behind the body.
        cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R * 0.98f); },
                [&](float x, float y) {
                    const float d = std::hypot(x - cx, y - cy) / R;
                    return Rgba(1, 1, 0.85f, (0.25f + 0.2f * wave) * (1 - d));
                });
    }
    // The breathing is at most 1.5 percent: for R = 31 that is under half a pixel, within the 1
    // pixel border left around R.
    drawBubbleBody(cv, look, cx, cy, R * (1 + 0.015f * wave));
    if (!mark.empty()) {
        const Rgba markColour = ProceduralArt::parseColor(r.param("markColor"), Rgba(1, 1, 1));
        // The mark pulses by 6 percent, four times as much as the body, so it seems to move on its
        // own.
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
                // The middle stays at 0.25 opacity so that what lies behind shows through; the
                // edge rises to 0.75.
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
    // The whole bubble is drawn on a canvas of double height with its centre on row h, then one
    // half is copied. The shading thus runs on unbroken when a top and a bottom half meet.
    Canvas full(w, h * 2);
    BubbleLook look;
    look.base = ProceduralArt::parseColor(r.param("color"), Rgba(0.55f, 0.35f, 0.7f));
    drawBubbleBody(full, look, cx, static_cast<float>(h), R);
    std::vector<uint32_t> px = full.toPixels();
    const bool lower = r.param("side") == "bottom";
    // Skipping h rows of w pixels lands on the lower half: for a 64 x 32 frame the copy starts at
    // pixel 2048. px has to stay alive until this call returns.
    cv.drawPixels(px.data() + (lower ? static_cast<size_t>(h) * w : 0), w, h, 0, 0, Rgba(1, 1, 1, 1));
}

void drawCover(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // A wooden crate over the bubble.
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1.0f;
    const Rgba wood = ProceduralArt::parseColor(r.param("color"), Rgba(0.66f, 0.45f, 0.25f));
    auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
    cv.fill(disc, [&](float, float y) {
        // Runs from 0 to 1 within each of the four planks, each R * 0.5 high, so every plank
        // darkens downwards; the outer shade then darkens the crate as a whole.
        const float plank = std::fmod(y - cy + R, R * 0.5f) / (R * 0.5f);
        return Rgba::mix(wood.shade(0.15f), wood.shade(-0.1f), plank).shade(-0.25f * (y - cy + R) / (2 * R));
    });
    // The three seams lie at -0.5 R, 0 and 0.5 R from the centre, exactly where the plank gradient
    // starts over.
    for (int k = 1; k < 4; ++k) {
        const float yy = cy - R + static_cast<float>(k) * R * 0.5f;
        cv.fillSolid([&](float x, float y) { return std::max(disc(x, y), std::fabs(y - yy) - 0.8f); },
                     wood.shade(-0.5f).withAlpha(0.8f));
    }
    // The brace runs between corners of the surrounding square, outside the disc, and the overlap
    // with the disc shrunk by 2 pixels trims its ends.
    cv.fillSolid(
        [&](float x, float y) {
            return std::max(disc(x, y) + 2, sdf::segment(x, y, cx - R, cy - R, cx + R, cy + R, R * 0.1f));
        },
        wood.shade(-0.3f));
    // A band from 0.88 R out to R, painted last so that it covers the ends of the seams and the
    // brace.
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
    // The dark hub has to follow the glyph, as it sits on top of the barrel's base.
    cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, cx, cy + R * 0.15f, R * 0.16f); },
                 Rgba(0.2f, 0.22f, 0.25f));
    // Four rivets on the diagonals, at 45, 135, 225 and 315 degrees; they reach out to 0.79 R and
    // so stay inside the body.
    for (int k = 0; k < 4; ++k) {
        const float a = kPi / 4 + static_cast<float>(k) * kPi / 2;
        const float px = cx + std::cos(a) * R * 0.72f, py = cy + std::sin(a) * R * 0.72f;
        cv.fillSolid([&](float x, float y) { return sdf::circle(x, y, px, py, R * 0.07f); },
                     Rgba(0.85f, 0.85f, 0.9f));
    }
}

}  // namespace eng::art_internal
