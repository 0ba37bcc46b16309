// Small pieces and effects: discs, rings, the aiming arrow, bursts, shards, icons, tokens, the tile.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/render/procedural_art_internal.h"

namespace eng::art_internal {

// --- small pieces -------------------------------------------------------------------------

void drawDiscStyle(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(1, 1, 1));
    // Zero means a flat disc. Above it the fade's exponent grows from 0.5 towards 2, so even a
    // tiny value already fades the rim out.
    const float soft = std::clamp(r.number("soft", 0), 0.0f, 1.0f);
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 0.5f;
    cv.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R); },
            [&](float x, float y) {
                const float d = std::hypot(x - cx, y - cy) / R;
                // At half the radius a soft of 1 leaves 0.5 squared, a quarter of the colour's own
                // alpha. The clamp is needed because pixels on the edge can have d above 1, and
                // pow of a negative base with a fractional exponent is not a number.
                return c.withAlpha(
                    c.a * (soft > 0 ? std::pow(std::clamp(1 - d, 0.0f, 1.0f), 0.5f + soft * 1.5f) : 1.0f));
            });
}

void drawRing(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(1, 1, 1));
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f;
    // By default the ring is 12% of the radius wide, but at least 2 pixels so that small rings
    // stay visible.
    const float width = r.number("width", std::max(2.0f, R * 0.12f));
    const float glow = r.number("glow", 0);
    // The value only switches the glow on; its size does not change the strength.
    if (glow > 0) {
        cv.fill(
            [&](float x, float y) {
                // The glow shares the ring's outer edge and reaches twice as far inwards. With R
                // 50 and width 6 the ring covers radii 43 to 49 and the glow 37 to 49, before
                // softening.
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
    // y at which the head begins. The head takes 30% of the height unless the arrow is narrow: at
    // 40x200 hw is 19, so it is 30.4 long instead of 60.
    const float head = fh - std::min(fh * 0.3f, hw * 1.6f);
    // Flat x, y pairs in order round the outline: tip, right barb, down the right side of the
    // shaft to the tail, and back up the left. The shaft narrows from 0.35 to 0.25 of hw towards
    // the tail, and the order must stay a closed loop.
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
    // Opacity rises from 0.25 at the tail to 1 at the tip; the outline uses the same fade, so it
    // does not stand out where the body is faint.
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
    // Frames count from 1: of 8 frames, the first gives t 0, the fourth 3/7 and the last 1. The
    // divisor is kept at 1 or more, so a single-frame burst does not divide by zero.
    const float t = std::clamp((r.number("frame", 1) - 1) / std::max(1.0f, frames - 1), 0.0f, 1.0f);
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1;
    // `width` is half the ring's thickness, as it is taken off on both sides of the radius. The
    // outer edge grows from 0.46 R to 0.98 R, so the last frame still fits the canvas.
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
        // Six sparks 60 degrees apart; the whole set turns by 0.6 radians in the course of the
        // animation.
        const float a = static_cast<float>(k) * kPi / 3 + t * 0.6f;
        const float px = cx + std::cos(a) * (radius + width * 2),
                    py = cy + std::sin(a) * (radius + width * 2);
        const float s = R * 0.14f * (1 - 0.5f * t);
        // The spark is defined in unit space, so the point is divided by s on the way in and the
        // result multiplied by s to be a distance in pixels again, which the edge smoothing needs.
        cv.fillSolid([&](float x, float y) { return spark((x - px) / s, (y - py) / s) * s; },
                     Rgba(1, 1, 1, alpha));
    }
}

void drawShard(Canvas& cv, const ArtRecipe& r, int w, int h, const std::string& seedText) {
    const Rgba c = ProceduralArt::parseColor(r.param("color"), Rgba(0.8f, 0.8f, 0.85f));
    // Seeding from the text gives the same shard on every run for the same name.
    Lcg rng{hashName(seedText) | 1u};
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 1;
    std::vector<float> pts;
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // Corners are 72 degrees, about 1.26 radians, apart and shift by less than 0.6, so they
        // keep their order and the outline cannot cross itself.
        const float a = static_cast<float>(i) * 2 * kPi / n + rng.next() * 0.6f;
        const float rr = R * (0.55f + 0.45f * rng.next());
        pts.push_back(cx + std::cos(a) * rr);
        pts.push_back(cy + std::sin(a) * rr);
    }
    cv.fill([&](float x, float y) { return sdf::polygon(x, y, pts); },
            [&](float x, float y) {
                // Shades along the diagonal from a light top left to a dark bottom right. Corners
                // lie within R of the centre, so the mix stays between about 0.15 and 0.85.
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
            // Distance in pixels to the nearer diagonal: each difference of products is zero on
            // its line, and dividing by the half diagonal's length scales it.
            const float l =
                std::min(std::fabs((x - cx) * hh - (y - cy) * hw), std::fabs((x - cx) * hh + (y - cy) * hw)) /
                std::hypot(hw, hh);
            // Strokes are 2 pixels wide and end 2 pixels inside the box, just where the border
            // drawn next begins.
            return std::max(l - 1.0f, box(x, y) + 2);
        },
        Rgba(0.35f, 0.37f, 0.4f, 0.6f));
    // Shifting the distance by 1 puts the 2 pixel border wholly inside the box instead of across
    // its edge.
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
        // On a bubble the glyph shrinks from 0.85 to 0.55 of the half size, which leaves the
        // bubble showing around it.
        s = half * 0.55f;
    }
    if (!r.param("frame").empty()) {
        // Frames of a growing icon: from small to full size over the animation.
        const float frames = std::max(2.0f, r.number("frames", 8));
        // Only the glyph grows, since the bubble is already drawn at full size. With 8 frames,
        // frame 1 gives 0.35, frame 4 about 0.63 and frame 8 the full size.
        s *= 0.35f + 0.65f * std::clamp((r.number("frame", 1) - 1) / (frames - 1), 0.0f, 1.0f);
    }
    const Rgba colour = ProceduralArt::parseColor(r.param("color"), Rgba(1.0f, 0.8f, 0.2f));
    const std::string glyph = r.param("glyph", "star");
    // A sparkle gets a soft halo that fades out at 0.7 s, and an edge of 0 whatever the recipe's
    // "edge" says.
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
    // A thin ring between 0.75 R and 0.85 R, drawn after the body and before the text so that the
    // text stays on top.
    cv.fillSolid([&](float x, float y) { return std::fabs(sdf::circle(x, y, cx, cy, R * 0.8f)) - R * 0.05f; },
                 Rgba(1, 1, 1, 0.7f));
    drawText(cv, r.param("text", "?"), cx, cy, R * 0.85f, Rgba(1, 1, 1), Rgba(0, 0, 0, 0.45f));
}

}  // namespace eng::art_internal
