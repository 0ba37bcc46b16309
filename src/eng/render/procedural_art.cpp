// Drawing recipes: their parameters and colours, and the table of styles that draws them.
#include "eng/render/procedural_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "eng/base/checked.h"
#include "eng/render/procedural_art_internal.h"

namespace eng {
namespace {

// Turns a recipe, a style name with string parameters, into an image. draw() looks the style up in
// a table of drawing functions, lets the one it finds paint a canvas and copies out the pixels.
// The drawings read their parameters back through the recipe, which parses the text at each read
// and answers missing or malformed values with the caller's fallback. Colours go through
// parseColor, which tries hex, then bubble kinds, then palette names.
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
    // Must be a name from kPalette: parseColor resolves it by calling itself with it.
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

// The result refers either to the stored string or to the fallback itself, so a fallback built on
// the spot must outlive the use of the result. A parameter stored as empty text counts as absent.
const std::string& ArtRecipe::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() || it->second.empty() ? fallback : it->second;
}

// The text of a numeric parameter as a double; NaN when absent or not wholly a number.
double ArtRecipe::rawNumber(const std::string& key) const {
    auto it = params.find(key);
    if (it == params.end() || it->second.empty()) return std::nan("");
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // The whole text must be consumed: "12px" stops at the p and gives NaN, while "inf" parses but
    // is turned away by isfinite.
    return end && *end == '\0' && std::isfinite(v) ? v : std::nan("");
}

float ArtRecipe::number(const std::string& key, float fallback) const {
    return checkedFloat(rawNumber(key), -kMaxReadSize, kMaxReadSize, fallback);
}

int ArtRecipe::count(const std::string& key, int fallback, int lo, int hi) const {
    // The helper takes the fallback last, while count() takes it before the range; all three are
    // ints here, so a swap would still compile.
    return checkedInt(rawNumber(key), lo, hi, fallback);
}

Rgba ProceduralArt::parseColor(const std::string& text, const Rgba& fallback) {
    if (text.empty()) return fallback;
    // A "#" text of another length, such as "#fff", falls through to the name lookups and ends at
    // the fallback.
    if (text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        int v[4] = {0, 0, 0, 255};
        // i steps over digit pairs: "#ff8000" reads positions 1-2, 3-4 and 5-6 into v[0] to v[2]
        // as 255, 128 and 0, and alpha keeps its 255.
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
    return art_internal::textGlyphs().count(glyph) || art_internal::glyphShape(glyph) != nullptr;
}

namespace art_internal {
namespace {

using Drawing = void (*)(Canvas&, const ArtRecipe&, int, int);

const std::map<std::string, Drawing>& drawings() {
    // Plain function pointers are enough because no lambda here captures anything; most of the
    // lambdas fit in drawings whose arguments differ from Drawing.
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
}  // namespace art_internal

bool ProceduralArt::hasStyle(const std::string& style) { return art_internal::drawings().count(style) > 0; }

ArtImage ProceduralArt::draw(const ArtRecipe& recipe, int width, int height) {
    ArtImage img;
    // Sizes below 1 become 1, so the image can be larger than asked for; its width and height hold
    // the size really used.
    img.width = std::max(1, width);
    img.height = std::max(1, height);
    Canvas cv(img.width, img.height);
    const auto& table = art_internal::drawings();
    auto it = table.find(recipe.style);
    if (it != table.end()) {
        it->second(cv, recipe, img.width, img.height);
    } else {
        // The "tile" style draws the same thing, so only hasStyle tells an unknown name apart.
        art_internal::drawTile(cv, img.width, img.height);
    }
    img.pixels = cv.toPixels();
    return img;
}

}  // namespace eng
