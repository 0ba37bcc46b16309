// Helpers and drawing styles the procedural art files share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/render/canvas.h"
#include "eng/render/procedural_art.h"

namespace eng::art_internal {

// Unit-space shape: glyph coordinates run -1..1 (y down); the result is a distance in those units.
using Shape = std::function<float(float, float)>;

inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

inline uint32_t hashName(const std::string& s) {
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

struct BubbleLook {
    Rgba base;
    int suit = -1;
    float alpha = 1;
    bool rainbow = false;
};

// Glyphs and text (procedural_art_glyphs.cpp).
std::vector<float> starPoints(int points, float outer, float inner, float rotation = -kPi / 2);
Shape polygonShape(std::vector<float> pts);
Shape glyphShape(const std::string& g);
const std::set<std::string>& textGlyphs();
void drawText(Canvas& cv, const std::string& text, float cx, float cy, float pixelSize, const Rgba& colour,
              const Rgba& outline);
void drawGlyph(Canvas& cv, const ArtRecipe& r, const std::string& glyph, float cx, float cy, float s,
               const Rgba& colour, float edge = 0.35f);

// Bubbles (procedural_art_bubbles.cpp).
void drawBubbleBody(Canvas& cv, const BubbleLook& look, float cx, float cy, float R);
void drawBubble(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawGlassBubble(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawHalf(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawCover(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawCannon(Canvas& cv, const ArtRecipe& r, int w, int h);

// Panels, buttons, bars, flags and backgrounds (procedural_art_panels.cpp).
void drawPanel(Canvas& cv, const ArtRecipe& r, int w, int h, bool button);
void drawBar(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawBackground(Canvas& cv, const ArtRecipe& r, int w, int h, const std::string& seedText);
void drawFlag(Canvas& cv, const ArtRecipe& r, int w, int h);
// The marks of a flag recipe (its "marks" parameter), each cut to where `clip` is below zero.
void drawFlagMarks(Canvas& cv, const std::string& marks, int w, int h,
                   const std::function<float(float, float)>& clip);

// Small pieces and effects (procedural_art_pieces.cpp).
void drawDiscStyle(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawRing(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawAimArrow(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawBurst(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawShard(Canvas& cv, const ArtRecipe& r, int w, int h, const std::string& seedText);
void drawTile(Canvas& cv, int w, int h);
void drawIcon(Canvas& cv, const ArtRecipe& r, int w, int h);
void drawToken(Canvas& cv, const ArtRecipe& r, int w, int h);

}  // namespace eng::art_internal
