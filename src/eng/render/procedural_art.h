#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "eng/render/canvas.h"

namespace eng {

// How to draw a frame: a drawing style and its string parameters (see docs/asset-formats.md).
struct ArtRecipe {
    std::string style;
    std::map<std::string, std::string> params;

    const std::string& param(const std::string& key, const std::string& fallback = empty()) const;
    // A numeric parameter, clamped to a sane size; `fallback` when absent or not a number.
    float number(const std::string& key, float fallback) const;
    // A whole-number parameter clamped to [lo, hi]; `fallback` when absent or not a number.
    int count(const std::string& key, int fallback, int lo, int hi) const;

  private:
    double rawNumber(const std::string& key) const;
    static const std::string& empty();
};

// Pixels of one drawn frame: straight-alpha RGBA32 (bytes R, G, B, A), rows from the top.
struct ArtImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// The drawings behind our sprite frames: glossy bubbles, marks of the special kinds, rounded panels
// and buttons, icons and backgrounds, all computed from a recipe; there are no bitmaps.
class ProceduralArt {
  public:
    // Draws the recipe at width x height pixels. An unknown style draws the neutral tile.
    static ArtImage draw(const ArtRecipe& recipe, int width, int height);
    static bool hasStyle(const std::string& style);
    // "#rrggbb", "#rrggbbaa", a palette name ("blue", "gold", ...) or a bubble colour kind
    // ("1" blue, "2" red, "3" yellow, "4" green, "70" purple, "71" cyan).
    static Rgba parseColor(const std::string& text, const Rgba& fallback);
    // Glyph names the "icon" style and bubble marks understand.
    static bool hasGlyph(const std::string& glyph);
};

}  // namespace eng
