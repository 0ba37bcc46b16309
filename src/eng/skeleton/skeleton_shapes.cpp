/*
 * Turns the JSON description of one part into triangles. buildShape reads colours and measures,
 * builds a closed contour or a polyline in the part's own coordinates, and has Emitter append
 * outline, fill and gloss from back to front. Emitter applies the part's placement as it writes a
 * vertex, so the geometry helpers work unplaced. Errors are found before the first vertex is
 * written, so a failed call leaves `out` as it was.
 */
#include "eng/skeleton/skeleton_shapes.h"

#include <algorithm>
#include <cmath>

#include "eng/base/checked.h"
#include "eng/render/procedural_art.h"

namespace eng::skeleton_shapes {

namespace {

using Json = nlohmann::json;

// Default limit, in both directions, for measures and point coordinates.
constexpr float kMaxMeasure = 4096.0f;

// Clamps before scaling, so out-of-range input cannot wrap in the cast: 1.2 gives 255 and -1 gives
// 0.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Towards white (tone > 0) or black (tone < 0), alpha kept.
Color4B toned(Color4B c, float tone) {
    if (tone == 0) return c;
    auto one = [tone](uint8_t v) {
        const float f = v / 255.0f;
        // Moves the channel a fraction of the way: 51 (0.2) with tone 0.5 becomes 0.6, or 153; 102
        // (0.4) with tone -0.5 becomes 0.2, or 51.
        return channel(tone > 0 ? f + (1 - f) * tone : f * (1 + tone));
    };
    return Color4B(one(c.r), one(c.g), one(c.b), c.a);
}

// Optional measures never fail a part: a missing or non-numeric field quietly yields `fallback`.
// Fields that must be present are checked by the caller, as with a stroke's width, whose fallback
// of 0 is then rejected.
float number(const Json& j, const char* key, float fallback, float lo = -kMaxMeasure,
             float hi = kMaxMeasure) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    return checkedFloat(it->get<double>(), lo, hi, fallback);
}

// `out` is written only on success, so a caller must not use it after false.
bool readPoint(const Json& p, Vec2& out) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    out = Vec2(checkedFloat(p[0].get<double>(), -kMaxMeasure, kMaxMeasure, 0),
               checkedFloat(p[1].get<double>(), -kMaxMeasure, kMaxMeasure, 0));
    return true;
}

// [a, b] or a single number for both.
bool readPair(const Json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number()) {
        const float v = checkedFloat(it->get<double>(), -kMaxMeasure, kMaxMeasure, 0);
        out = Vec2(v, v);
        return true;
    }
    return readPoint(*it, out);
}

// Appends as it reads, so after a failure `out` may hold the points before the bad one; buildShape
// drops its list in that case.
bool readPoints(const Json& j, size_t least, std::vector<Vec2>& out, std::string& error) {
    auto it = j.find("points");
    if (it == j.end() || !it->is_array() || it->size() < least) {
        error = "needs \"points\", a list of at least " + std::to_string(least) + " [x, y] pairs";
        return false;
    }
    for (const Json& p : *it) {
        Vec2 v;
        if (!readPoint(p, v)) {
            error = "has a point that is not an [x, y] pair";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// Enough corners that the outline looks round at the figure's own size; dots of a couple of points
// need only a few.
int segmentsFor(float radius) {
    // Radius 2 gives 5 corners, 20 gives 18, and 100 would give 90 but is capped at 48.
    return std::clamp(static_cast<int>(std::lround(radius * 0.9f)), radius < 2.5f ? 5 : 8, 48);
}

// Appends the points counter-clockwise (y up) from the +x side. The first point is not repeated at
// the end: fan and ring close the contour themselves.
void ellipsePoints(Vec2 c, float rx, float ry, int segments, std::vector<Vec2>& out) {
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.emplace_back(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry);
    }
}

void roundedRectPoints(float w, float h, float corner, std::vector<Vec2>& out) {
    const float hw = w / 2, hh = h / 2;
    // The corner radius cannot pass half the shorter side: a 10 by 4 rectangle asking for 5 gets
    // 2. Near zero the arcs would collapse into coincident points, so four plain corners are used.
    const float r = std::clamp(corner, 0.0f, std::min(hw, hh));
    if (r <= 0.01f) {
        out.insert(out.end(), {Vec2(hw, -hh), Vec2(hw, hh), Vec2(-hw, hh), Vec2(-hw, -hh)});
        return;
    }
    // Each corner gets steps + 1 points, both arc ends included: r = 10 gives 5 steps and 24
    // points in total.
    const int steps = std::clamp(static_cast<int>(std::lround(r * 0.5f)), 2, 8);
    // The order must match the start angles below: bottom right from -90 degrees, then top right,
    // top left and bottom left, so that the arcs join into one counter-clockwise contour.
    const Vec2 centres[4] = {Vec2(hw - r, -hh + r), Vec2(hw - r, hh - r), Vec2(-hw + r, hh - r),
                             Vec2(-hw + r, -hh + r)};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        for (int s = 0; s <= steps; ++s) {
            const float a = start + (kPi / 2) * static_cast<float>(s) / static_cast<float>(steps);
            out.emplace_back(centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r);
        }
    }
}

// Writes plain triangle lists, three vertices per triangle, to a vector it only refers to, which
// must outlive it.
struct Emitter {
    std::vector<SkeletonVertex>& out;
    AffineTransform place;

    // For a slot vertex the final colour is not known yet, so the tone is stored beside it. Other
    // vertices arrive with the tone already mixed into `c` and leave it at 0.
    void vertex(Vec2 p, Color4B c, float tone = 0, bool slot = false) {
        out.push_back(SkeletonVertex{place.apply(p), c, tone, slot});
    }
    // A fan from `apex` over the closed contour; colours at the apex and at the rim.
    void fan(Vec2 apex, const std::vector<Vec2>& rim, Color4B inner, Color4B outer, float innerTone = 0,
             float outerTone = 0, bool slot = false) {
        const size_t n = rim.size();
        for (size_t i = 0; i < n; ++i) {
            vertex(apex, inner, innerTone, slot);
            vertex(rim[i], outer, outerTone, slot);
            vertex(rim[(i + 1) % n], outer, outerTone, slot);
        }
    }
    // A convex contour as a zig-zag from its top down: wide, flat triangles, which a rasteriser
    // walks in far fewer rows than the thin slices of a fan. `tone(p)` colours each corner.
    template <typename Tone>
    void strip(const std::vector<Vec2>& rim, Color4B c, bool slot, Tone tone) {
        const size_t n = rim.size();
        if (n < 3) return;
        // Starting from the highest point lets the zig-zag alternate between the two sides on its
        // way down.
        size_t top = 0;
        for (size_t i = 1; i < n; ++i) {
            if (rim[i].y > rim[top].y) top = i;
        }
        auto at = [&](size_t k) {
            // 0, 1, n-1, 2, n-2, ... counted from the top vertex
            const size_t step = (k + 1) / 2;
            // Adding n before subtracting keeps the unsigned index from wrapping below zero. With
            // n = 5 and top = 1 the order is 1, 2, 0, 3, 4.
            return rim[(k % 2 ? top + step : top + n - step) % n];
        };
        auto corner = [&](Vec2 p) {
            const float t = tone(p);
            if (slot) {
                vertex(p, c, t, true);
            } else {
                vertex(p, toned(c, t));
            }
        };
        // Three neighbours in zig-zag order form a triangle, n - 2 in total. Their winding
        // alternates, so they cannot be drawn with back faces culled.
        for (size_t k = 0; k + 2 < n; ++k) {
            corner(at(k));
            corner(at(k + 1));
            corner(at(k + 2));
        }
    }
    // The contour pushed `width` away from `centre`.
    static void grown(Vec2 centre, const std::vector<Vec2>& rim, float width, std::vector<Vec2>& out) {
        // `out` is cleared first, so it must not be the same vector as `rim`.
        out.clear();
        for (const Vec2& p : rim) {
            const Vec2 d = p - centre;
            const float len = d.length();
            // A point at the centre has no direction to move in and stays put. Otherwise (3, 4)
            // about the origin with width 5 goes to (6, 8).
            out.push_back(len > 1e-4f ? p + d * (width / len) : p);
        }
    }
    // A band of `width` just outside the closed contour, pushed away from `centre`.
    void ring(Vec2 centre, const std::vector<Vec2>& rim, float width, Color4B c) {
        const size_t n = rim.size();
        auto outside = [&](Vec2 p) {
            const Vec2 d = p - centre;
            const float len = d.length();
            return len > 1e-4f ? p + d * (width / len) : p;
        };
        // Two triangles per edge. Neighbouring edges compute the same pushed-out corner, so the
        // band has no gaps.
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = rim[i], b = rim[(i + 1) % n];
            const Vec2 oa = outside(a), ob = outside(b);
            vertex(a, c);
            vertex(oa, c);
            vertex(ob, c);
            vertex(a, c);
            vertex(ob, c);
            vertex(b, c);
        }
    }
    void quad(Vec2 a, Vec2 b, float width, Color4B c) {
        const Vec2 d = b - a;
        // A segment of no length has no normal to widen along.
        if (d.lengthSquared() <= 0) return;
        const Vec2 n = Vec2(-d.y, d.x).getNormalized() * (width / 2);
        vertex(a - n, c);
        vertex(b - n, c);
        vertex(b + n, c);
        vertex(a - n, c);
        vertex(b + n, c);
        vertex(a + n, c);
    }
    // A polyline with round joins and caps.
    void line(const std::vector<Vec2>& points, float width, Color4B c, std::vector<Vec2>& scratch) {
        // Below two points wide a join's rounding is not seen: an opaque line's pieces just reach
        // a little past their ends to close the joins.
        const float reach = width < 2 && c.a == 255 ? width * 0.5f : 0.0f;
        // An opaque line of width 1 from (0, 0) to (4, 0) is drawn from -0.5 to 4.5. Translucent
        // lines get no such extension, as overlapping pieces would blend twice.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec2 along = (points[i + 1] - points[i]).getNormalized() * reach;
            quad(points[i] - along, points[i + 1] + along, width, c);
        }
        if (width < 2) return;
        // A small disc on each point rounds the joins and both ends; six corners are enough below
        // width 4.
        for (const Vec2& p : points) {
            scratch.clear();
            ellipsePoints(p, width / 2, width / 2, width < 4 ? 6 : 10, scratch);
            strip(scratch, c, false, [](Vec2) { return 0.0f; });
        }
    }
};

}  // namespace

bool readColor(const Json& j, const char* key, Color4B fallback, Color4B& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        out = fallback;
        return true;
    }
    // Negative channels mark failure: parseColor gets this value as its fallback, and a field that
    // is not a string takes it directly.
    const Rgba bad(-1, -1, -1, -1);
    const Rgba c = it->is_string() ? ProceduralArt::parseColor(it->get<std::string>(), bad) : bad;
    if (c.r < 0) {
        error = std::string("\"") + key + "\" is not a colour (#rrggbb, #rrggbbaa or a colour name)";
        return false;
    }
    out = Color4B(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return true;
}

bool buildShape(const Json& part, bool slotFill, std::vector<SkeletonVertex>& out, std::string& error) {
    auto shapeIt = part.find("shape");
    if (shapeIt == part.end() || !shapeIt->is_string()) {
        error = "has no \"shape\"";
        return false;
    }
    const std::string shape = shapeIt->get<std::string>();
    Color4B fill, outline, gloss, edgeColor;
    // `fill` must be read first because it is the default for `rim`. The chain stops at the first
    // bad colour, so `error` describes that one.
    if (!readColor(part, "fill", Color4B::WHITE, fill, error) ||
        !readColor(part, "rim", fill, edgeColor, error) ||
        !readColor(part, "outline", Color4B(0, 0, 0, 0), outline, error) ||
        !readColor(part, "gloss", Color4B(0, 0, 0, 0), gloss, error))
        return false;
    // A fully transparent outline, the default, gets width 0, which switches off the outline code
    // further down.
    const float outlineWidth = outline.a ? number(part, "outlineWidth", 1.5f, 0, 64) : 0;

    const float rotation = number(part, "rotation", 0, -36000, 36000) * kPi / 180.0f;
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    Emitter emit{out, AffineTransform{cs, sn, -sn, cs, number(part, "x", 0), number(part, "y", 0)}};

    // An absent "rim" leaves edgeColor equal to the fill, so presence is recorded separately; it
    // also decides between strip and fan.
    const bool hasRim = part.contains("rim");
    std::vector<Vec2> rim, scratch;
    Vec2 centre(0, 0), apex(0, 0), half(0, 0);
    bool convex = true;
    if (shape == "disc" || shape == "ellipse") {
        Vec2 r;
        // Writing the test as !(x > 0) rejects NaN as well as zero and negatives. One number
        // serves for both radii.
        if (!readPair(part, "radius", r) || !(r.x > 0) || !(r.y > 0)) {
            error = "needs a positive \"radius\"" + std::string(shape == "ellipse" ? " ([rx, ry])" : "");
            return false;
        }
        ellipsePoints(centre, r.x, r.y, segmentsFor(std::max(r.x, r.y)), rim);
        half = r;
    } else if (shape == "rect") {
        Vec2 size;
        if (!readPair(part, "size", size) || !(size.x > 0) || !(size.y > 0)) {
            error = "needs a positive \"size\" ([width, height])";
            return false;
        }
        roundedRectPoints(size.x, size.y, number(part, "corner", 0, 0, kMaxMeasure), rim);
        half = size * 0.5f;
    } else if (shape == "polygon") {
        if (!readPoints(part, 3, rim, error)) return false;
        // Points from the file may form a concave outline, which strip cannot fill, so polygons go
        // through fan.
        convex = false;
    } else if (shape == "stroke") {
        std::vector<Vec2> points;
        if (!readPoints(part, 2, points, error)) return false;
        const float width = number(part, "width", 0, 0, 256);
        if (!(width > 0)) {
            error = "needs a positive \"width\"";
            return false;
        }
        // The outline is a wider line laid down first: width 4 with outline 1.5 gives 7, leaving
        // 1.5 showing on each side. Strokes return here, so shade and gloss do not apply to them.
        if (outlineWidth > 0) emit.line(points, width + 2 * outlineWidth, outline, scratch);
        emit.line(points, width, fill, scratch);
        return true;
    } else {
        error = "has an unknown shape \"" + shape + "\" (disc, ellipse, rect, polygon or stroke)";
        return false;
    }

    if (!convex) {
        // Star-shaped about the mean of its points: rays, pips, flags.
        Vec2 lo = rim[0], hi = rim[0];
        for (const Vec2& p : rim) {
            centre += p;
            lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        // This is the average of the corners, not the middle of the bounding box, so closely
        // spaced points pull it towards them.
        centre = centre * (1.0f / static_cast<float>(rim.size()));
        apex = centre;
        // A ray or a fan fades from its own base point.
        if (Vec2 given; readPair(part, "apex", given)) apex = given;
        half = (hi - lo) * 0.5f;
    } else {
        // The light comes from the upper left.
        apex = Vec2(-half.x * 0.25f, half.y * 0.3f);
    }
    // Polygons are flat unless they ask for shading; the other filled shapes get a mild default.
    const float shade = number(part, "shade", convex ? 0.25f : 0.0f, 0, 1);

    // An opaque convex fill hides whatever lies under it, so its outline can be the grown shape
    // behind it rather than a band of thin triangles.
    const bool solid = convex && fill.a == 255 && !slotFill;
    // A translucent fill would let a grown shape show through, and a slot's colour is not known
    // here, so both take the ring, which leaves the inside empty.
    if (outlineWidth > 0 && solid) {
        Emitter::grown(centre, rim, outlineWidth, scratch);
        emit.strip(scratch, outline, false, [](Vec2) { return 0.0f; });
    } else if (outlineWidth > 0) {
        emit.ring(centre, rim, outlineWidth, outline);
    }
    if (convex && !hasRim) {
        // Lighter towards the light at the upper left, darker away from it.
        const Vec2 light = Vec2(-0.6f, 0.8f);
        // Dividing by the larger half extent keeps the tone within half of `shade`. On a disc of
        // radius 10 with shade 0.25, (-6, 8) gets 0.125 and (6, -8) gets -0.125.
        const float reach = std::max(half.x, half.y);
        auto tone = [&](Vec2 p) {
            return shade * 0.5f * std::clamp((p.x * light.x + p.y * light.y) / reach, -1.0f, 1.0f);
        };
        // Slot fills are written in white with only the fill's alpha kept, leaving the hue to the
        // slot.
        emit.strip(rim, slotFill ? Color4B(255, 255, 255, fill.a) : fill, slotFill, tone);
    } else if (slotFill) {
        emit.fan(apex, rim, Color4B(255, 255, 255, fill.a), Color4B(255, 255, 255, fill.a), shade * 0.5f,
                 -shade * 0.5f, true);
    } else {
        // An explicit rim colour is used exactly as given; only the colours derived from the fill
        // are toned.
        emit.fan(apex, rim, toned(fill, shade * 0.5f), hasRim ? edgeColor : toned(fill, -shade * 0.5f));
    }
    if (gloss.a) {
        const Vec2 boxCentre = convex ? Vec2(0, 0) : centre;
        const Vec2 at = boxCentre + Vec2(-half.x * 0.32f, half.y * 0.48f);
        scratch.clear();
        // For half extents of 10 by 10 the highlight sits at (-3.2, 4.8) with radii 4 and 2.2. Its
        // edge keeps the gloss colour at alpha 0, so it fades without shifting hue.
        ellipsePoints(at, half.x * 0.4f, half.y * 0.22f, 10, scratch);
        emit.fan(at, scratch, gloss, Color4B(gloss.r, gloss.g, gloss.b, 0));
    }
    return true;
}

}  // namespace eng::skeleton_shapes
