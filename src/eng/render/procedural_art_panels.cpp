// Interface surfaces: panels, buttons, bars, flags and scene backgrounds.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/render/procedural_art_internal.h"

namespace eng::art_internal {

// --- panels, buttons, bars ------------------------------------------------------------------

void drawPanel(Canvas& cv, const ArtRecipe& r, int w, int h, bool button) {
    const Rgba fill = ProceduralArt::parseColor(r.param("color"),
                                                button ? Rgba(0.3f, 0.75f, 0.3f) : Rgba(0.98f, 0.93f, 0.82f));
    const Rgba border = ProceduralArt::parseColor(r.param("border"), fill.shade(-0.45f));
    const float m = static_cast<float>(std::min(w, h));
    // Corners follow the shorter side unless the recipe gives a radius: a 200x100 button gets 30
    // pixels, a panel of that size 12.
    const float radius = r.number("radius", std::clamp(m * (button ? 0.3f : 0.12f), 4.0f, 48.0f));
    const float bw = r.number("borderWidth", std::clamp(m * 0.035f, 1.5f, 6.0f));
    const float cx = w / 2.0f, cy = h / 2.0f;
    const float lip = button ? std::clamp(h * 0.08f, 2.0f, 8.0f) : 0.0f;
    const float shadow = button ? 0.0f : std::clamp(m * 0.02f, 1.5f, 5.0f);
    // Half of the shadow comes off both half sizes, since the body moves up by that much and the
    // shadow down by the same. On a 200x100 panel the shadow is 2, so the body covers y 1 to 97
    // and the shadow 3 to 99, both on the canvas.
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
    // The face gives up the border and half of the lip, and moves up by the other half, so its top
    // border stays bw wide. A 200x100 button has lip 8 and bw 3.5: faceH is 41.5, faceY is 46, and
    // the face runs from y 4.5 to 87.5.
    const float faceH = hh - bw - lip / 2, faceY = cy - shadow * 0.5f - lip / 2;
    if (lip > 0) {
        cv.fillSolid(
            [&](float x, float y) {
                // The lip has the face's size but sits lower, so only its bottom strip shows once
                // the face is painted over it. In the 200x100 button it ends at y 93.75, leaving
                // 6.25 pixels visible. It must be filled before the face.
                return sdf::roundedBox(x, y, cx, cy + lip / 2 - bw / 2, hw - bw, faceH, radius - bw);
            },
            fill.shade(-0.3f));
    }
    cv.fill([&](float x, float y) { return sdf::roundedBox(x, y, cx, faceY, hw - bw, faceH, radius - bw); },
            [&](float, float y) {
                // t is 0 at the top edge of the face and 1 at its bottom edge, so the gradient
                // spans the face alone and not the lip.
                const float t = (y - (faceY - faceH)) / (2 * faceH);
                return Rgba::mix(fill.shade(button ? 0.25f : 0.1f), fill.shade(button ? -0.12f : -0.08f), t);
            });
    // Gloss on the upper part.
    const float glossH = faceH * (button ? 0.45f : 0.2f);
    cv.fill(
        [&](float x, float y) {
            // glossH is a half height: the box starts half a border width under the top of the
            // face and is twice glossH tall, which is 45% of a button's face and 20% of a panel's.
            return std::max(sdf::roundedBox(x, y, cx, faceY - faceH + glossH + bw * 0.5f, hw - bw * 2, glossH,
                                            radius - bw * 2),
                            0.0f * y);
        },
        [&](float, float) { return Rgba(1, 1, 1, button ? 0.28f : 0.18f); }, 1.5f);
    const std::string glyph = r.param("glyph");
    if (!glyph.empty()) {
        // Size and centre come from the face rather than the canvas, so on a button the glyph
        // stays centred above the lip.
        const float s = std::min(hw, faceH) * 0.55f;
        drawGlyph(cv, r, glyph, cx, faceY, s,
                  ProceduralArt::parseColor(r.param("glyphColor"), Rgba(1, 1, 1)));
    }
}

void drawBar(Canvas& cv, const ArtRecipe& r, int w, int h) {
    const Rgba fill = ProceduralArt::parseColor(r.param("color"), Rgba(0.98f, 0.75f, 0.2f));
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - 1, hh = h / 2.0f - 1;
    // Taking the smaller half size as the radius makes the short ends full half circles.
    const float radius = std::min(hw, hh);
    cv.fillSolid([&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, radius); },
                 fill.shade(-0.45f));
    // The dark rim is 12% of the bar's thickness, held between 1 and 4 pixels so that it neither
    // vanishes on thin bars nor dominates thick ones.
    const float in = std::clamp(std::min(w, h) * 0.12f, 1.0f, 4.0f);
    cv.fill([&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw - in, hh - in, radius - in); },
            [&](float, float y) {
                // The gradient is measured over the outer height, so the inset body shows only its
                // middle part. A bar 20 high has hh 9 and a rim of 2.4, so t runs from about 0.13
                // to 0.87.
                return Rgba::mix(fill.shade(0.3f), fill.shade(-0.15f), (y - cy + hh) / (2 * hh));
            });
    cv.fillSolid(
        [&](float x, float y) {
            // The highlight is a thin pill lying wholly in the upper half, from 0.57 to 0.13 of hh
            // above the centre line.
            return sdf::roundedBox(x, y, cx, cy - hh * 0.35f, hw - in * 2.5f, hh * 0.22f, hh * 0.22f);
        },
        Rgba(1, 1, 1, 0.3f));
}

// --- backgrounds ------------------------------------------------------------------------------

// More circles than this only wash the background out; each one costs a pass over its square.
constexpr int kMaxBokeh = 256;

// Paints back to front: gradient, light circles, optional ground waves, vignette. The circles and
// the waves share one generator, so the order and number of its draws are part of the picture.
void drawBackground(Canvas& cv, const ArtRecipe& r, int w, int h, const std::string& seedText) {
    const Rgba top = ProceduralArt::parseColor(r.param("top"), Rgba(0.2f, 0.35f, 0.6f));
    const Rgba bottom = ProceduralArt::parseColor(r.param("bottom"), top.shade(-0.45f));
    const float fh = static_cast<float>(h), fw = static_cast<float>(w);
    // A constant negative distance counts as inside everywhere, so this covers the whole canvas
    // with the gradient.
    cv.fill([](float, float) { return -1.0f; },
            [&](float, float y) { return Rgba::mix(top, bottom, y / fh); });
    // Soft light circles, placed from the frame's name so a background always looks the same.
    Lcg rng{hashName(seedText) | 1u};
    const int count = r.count("bokeh", 14, 0, kMaxBokeh);
    const float m = std::min(fw, fh);
    for (int i = 0; i < count; ++i) {
        // Each circle takes four numbers in a fixed order: x, y, radius, alpha. Adding, dropping
        // or swapping a draw changes every later circle and the wave phases as well.
        const float x = rng.next() * fw, y = rng.next() * fh;
        // Radii run from 4% to 18% of the shorter side, and the alpha below from 0.05 to 0.13, so
        // overlapping circles stay faint.
        const float radius = m * (0.04f + 0.14f * rng.next());
        const float alpha = 0.05f + 0.08f * rng.next();
        // The last four arguments bound the work to a square reaching 1.5 radii from the centre,
        // which leaves half a radius of room for the soft edge.
        cv.fill([&](float px, float py) { return sdf::circle(px, py, x, y, radius); },
                [&](float, float) { return Rgba(1, 1, 1, alpha); }, radius * 0.5f, x - radius * 1.5f,
                y - radius * 1.5f, x + radius * 1.5f, y + radius * 1.5f);
    }
    // Gentle waves near the bottom give the scene some depth.
    const std::string ground = r.param("ground");
    // Without a "ground" parameter no waves are drawn and no phases are taken from the generator.
    if (!ground.empty()) {
        const Rgba g = ProceduralArt::parseColor(ground, bottom.shade(-0.2f));
        for (int layer = 0; layer < 2; ++layer) {
            const float base = fh * (0.8f + 0.08f * static_cast<float>(layer));
            // The frequency fits whole waves across the width, two for the back layer and three
            // for the front one, whatever the canvas size.
            const float amp = fh * 0.025f, freq = (2.0f + static_cast<float>(layer)) * 2 * kPi / fw;
            const float phase = rng.next() * 6.28f;
            // y grows downwards, so the value is negative below the wave line and the fill reaches
            // the bottom. The bounds start two amplitudes above the base while crests rise only
            // one, so the soft edge is not cut off. The paler, see-through layer goes first and
            // the opaque one lies in front.
            cv.fill([&](float x, float y) { return (base + amp * std::sin(x * freq + phase)) - y; },
                    [&](float, float) { return layer == 0 ? g.shade(0.12f).withAlpha(0.7f) : g; }, 1.5f, 0,
                    base - amp * 2, fw, fh);
        }
    }
    // Vignette keeps the middle, where the bubbles are, the brightest.
    cv.fill([](float, float) { return -1.0f; },
            [&](float x, float y) {
                // Both offsets run from -1 to 1, so the darkening follows the canvas proportions.
                // Nothing darkens within 0.5 of the centre; the middle of an edge, at 1, gets
                // alpha of about 0.15, and a corner, at about 1.41, nearly the full 0.28.
                const float dx = (x / fw - 0.5f) * 2, dy = (y / fh - 0.5f) * 2;
                return Rgba(0, 0, 0, 0.28f * smoothstep(0.5f, 1.45f, std::sqrt(dx * dx + dy * dy)));
            });
}

namespace {

// starPoints around (cx, cy); y grows downwards on the canvas, so -90° points up.
std::vector<float> starPolygon(float cx, float cy, float outer, float inner, int points, float turn) {
    // Passing a rotation replaces the default of starPoints, so the quarter turn has to be
    // subtracted here for a turn of 0 to point up.
    std::vector<float> pts = starPoints(points, outer, inner, turn - kPi / 2);
    // The points are a flat list of x, y pairs. Testing i + 1 against the size also copes with an
    // empty list, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        pts[i] += cx;
        pts[i + 1] += cy;
    }
    return pts;
}

}  // namespace

// Marks over a flag's stripes, ";"-separated, each "kind #colour numbers" with x as a fraction of the
// width from the left and y and sizes as fractions of the height from the top:
//   rect #c x0 y0 x1 y1 (x1 as a fraction of the width) | star #c x y r [turn°] | disc #c x y r |
//   crescent #c x y r (a disc with a bite on its right) | sun #c x y r (twelve rays round a disc) |
//   hoist #c depth (a triangle from the hoist, its tip at depth x the width) | union (the crosses of
//   the United Kingdom over the whole flag)
void drawFlagMarks(Canvas& cv, const std::string& marks, int w, int h,
                   const std::function<float(float, float)>& clip) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    size_t start = 0;
    // Marks are painted in the order they are written, so later ones cover earlier ones. An empty
    // piece between two separators matches no kind and draws nothing.
    while (start < marks.size()) {
        size_t end = marks.find(';', start);
        if (end == std::string::npos) end = marks.size();
        std::istringstream in(marks.substr(start, end - start));
        // This must move on before the branches below, because the union branch leaves through
        // `continue` and would otherwise read the same mark for ever.
        start = end + 1;
        std::string kind, colour;
        in >> kind;
        // This kind carries no colour and no numbers, so it is handled before either is read.
        if (kind == "union") {
            const Rgba blue = ProceduralArt::parseColor("#012169", Rgba()),
                       red = ProceduralArt::parseColor("#c8102e", Rgba());
            const Rgba white(1, 1, 1);
            const float t = fh / 30.0f;  // the flag's stripe unit
            cv.fillSolid([&](float x, float y) { return clip(x, y); }, blue);
            // `half` is captured by value since the returned function outlives this call; a
            // reference to the parameter would dangle by the time the canvas uses it.
            auto diagonals = [&](float half) {
                return [&, half](float x, float y) {
                    const float d = std::min(sdf::segment(x, y, 0, 0, fw, fh, half),
                                             sdf::segment(x, y, 0, fh, fw, 0, half));
                    return std::max(d, clip(x, y));
                };
            };
            // Each white band goes down before the narrower red one that leaves its edges showing,
            // and the diagonals before the upright cross that covers their meeting point.
            cv.fillSolid(diagonals(3 * t), white);
            cv.fillSolid(diagonals(1 * t), red);
            auto cross = [&](float half) {
                return [&, half](float x, float y) {
                    return std::max(std::min(std::fabs(x - fw / 2) - half, std::fabs(y - fh / 2) - half),
                                    clip(x, y));
                };
            };
            // These are half widths: on a flag 60 high t is 2, so the white arms are 20 pixels
            // wide and the red ones 12.
            cv.fillSolid(cross(5 * t), white);
            cv.fillSolid(cross(3 * t), red);
            continue;
        }
        in >> colour;
        const Rgba c = ProceduralArt::parseColor(colour, Rgba(1, 1, 1));
        std::vector<float> v;
        // Reading stops at the end of the mark or at the first word that is not a number; what was
        // read before it still counts.
        for (float f = 0; in >> f;) v.push_back(f);
        // A mark with too few numbers is skipped without a message, and surplus numbers are
        // ignored.
        auto need = [&](size_t n) { return v.size() >= n; };
        if (kind == "rect" && need(4)) {
            const float x0 = v[0] * fw, y0 = v[1] * fh, x1 = v[2] * fw, y1 = v[3] * fh;
            cv.fillSolid(
                [&](float x, float y) {
                    // The largest of the edge distances is negative only when the point is inside
                    // all four edges and the clip. The corners must be in order: with x0 beyond x1
                    // no point qualifies.
                    return std::max({x0 - x, x - x1, y0 - y, y - y1, clip(x, y)});
                },
                c);
        } else if (kind == "star" && need(4)) {
            const float turn = need(5) ? v[4] * kPi / 180.0f : 0.0f;
            // An inner radius of 0.38 of the outer is close to that of a regular five-pointed
            // star, whose edges line up across the points.
            const std::vector<float> pts =
                starPolygon(v[0] * fw, v[1] * fh, v[2] * fh, v[2] * fh * 0.38f, 5, turn);
            cv.fillSolid([&](float x, float y) { return std::max(sdf::polygon(x, y, pts), clip(x, y)); }, c,
                         0.6f);
        } else if (kind == "disc" && need(3)) {
            cv.fillSolid(
                [&](float x, float y) {
                    // The radius scales with the height alone while the centre's x scales with the
                    // width, so the disc stays round on a flag of any proportions.
                    return std::max(sdf::circle(x, y, v[0] * fw, v[1] * fh, v[2] * fh), clip(x, y));
                },
                c);
        } else if (kind == "crescent" && need(3)) {
            const float x0 = v[0] * fw, y0 = v[1] * fh, rr = v[2] * fh;
            cv.fillSolid(
                [&](float x, float y) {
                    // Negating the second circle cuts it out of the first. The bite spans from 0.5
                    // rr left of the centre to 1.1 rr right of it, so it breaks through the right
                    // rim and leaves the left side 0.5 rr thick.
                    return std::max({sdf::circle(x, y, x0, y0, rr),
                                     -sdf::circle(x, y, x0 + rr * 0.3f, y0, rr * 0.8f), clip(x, y)});
                },
                c, 0.6f);
        } else if (kind == "sun" && need(3)) {
            const float x0 = v[0] * fw, y0 = v[1] * fh, rr = v[2] * fh;
            const std::vector<float> pts = starPolygon(x0, y0, rr, rr * 0.62f, 12, 0);
            cv.fillSolid([&](float x, float y) { return std::max(sdf::polygon(x, y, pts), clip(x, y)); }, c,
                         0.6f);
        } else if (kind == "hoist" && need(1)) {
            const std::vector<float> pts = {0, 0, v[0] * fw, fh / 2, 0, fh};
            cv.fillSolid([&](float x, float y) { return std::max(sdf::polygon(x, y, pts), clip(x, y)); }, c);
        }
    }
}

// Layers go from the stripes up through disc, cross, marks, glyph and text to the outline, so each
// can cover the ones before it.
void drawFlag(Canvas& cv, const ArtRecipe& r, int w, int h) {
    // "h:#c1,#c2,#c3" horizontal bands from the top, "v:..." vertical from the left.
    const std::string stripes = r.param("stripes", "h:#cccccc");
    const bool vertical = stripes.rfind("v:", 0) == 0;
    std::vector<Rgba> colours;
    // A list without a colon is read from its first character and, lacking the "v:" prefix, gives
    // horizontal bands.
    size_t pos = stripes.find(':') == std::string::npos ? 0 : stripes.find(':') + 1;
    // With `<=` even an empty list yields one colour, which keeps `colours.size() - 1` below from
    // wrapping. A trailing comma likewise adds one more band from an empty entry.
    while (pos <= stripes.size()) {
        size_t comma = stripes.find(',', pos);
        colours.push_back(
            ProceduralArt::parseColor(stripes.substr(pos, comma - pos), Rgba(0.8f, 0.8f, 0.8f)));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - 1, hh = h / 2.0f - 1;
    const float radius = std::min(w, h) * 0.12f;
    const float n = static_cast<float>(colours.size());
    cv.fill([&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, radius); },
            [&](float x, float y) {
                const float t = vertical ? (x - 1) / (2 * hw) : (y - 1) / (2 * hh);
                // With three bands, t 0.5 gives 1.5 and so band 1, while t 1 gives 3 and is held
                // to band 2. The lower limit matters too, as converting a negative float to size_t
                // is undefined.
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
                // The upright arm sits 0.3 hw left of the middle, 35% of the way across, as on
                // Nordic flags. Taking the maximum with the rounded box trims the arms at the
                // flag's outline.
                return std::max(std::min(std::fabs(x - (cx - hw * 0.3f)) - t, std::fabs(y - cy) - t),
                                sdf::roundedBox(x, y, cx, cy, hw, hh, radius));
            },
            c);
    }
    // Marks are placed by the full canvas size, so the rounded outline is passed as the clip to
    // keep them off the corners.
    drawFlagMarks(cv, r.param("marks"), w, h,
                  [&](float x, float y) { return sdf::roundedBox(x, y, cx, cy, hw, hh, radius); });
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

}  // namespace eng::art_internal
