#pragma once

#include <climits>
#include <string>
#include <vector>

#include "eng/base/value.h"

namespace qb {

// The settings file of one level, "fork/postcard_<id>.xml": a property list of strings.
struct LevelSettings {
    static constexpr int kScriptCount = 5;       // "bubbleOrder1" .. "bubbleOrder5"
    static constexpr int kScriptCapacity = 500;  // entries a script row of the board holds

    // What a file may give, so that the counters built on them (shots + 5, score ratios) stay in range.
    static constexpr int kMaxRemainCount = 999;
    static constexpr int kMaxStarScore = 100000000;

    int remainCount = 0;                     // the shot supply; the board plays with 5 more
    std::vector<int> stars;                  // "star", every value given
    std::vector<double> fills;               // "bombFill", every value given
    std::vector<int> scripts[kScriptCount];  // "bubbleOrder%d": scripted shooter colours per attempt

    // Reads the file of level id 1..2080. A missing file reads as empty (with one message per id on
    // stderr), so the level plays with 5 shots and random colours rather than not at all.
    static LevelSettings read(int levelId);
    // The same from the file's dictionary, as read parses it.
    static LevelSettings fromDictionary(const eng::ValueMap& map);
    static std::string fileName(int levelId);

    // A number read as atoi reads it (no number reads 0), clamped to lo..hi.
    static int parseInteger(const std::string& text, int lo = INT_MIN, int hi = INT_MAX);
    // A list value: split at every comma and space, empty pieces skipped, each read as parseInteger /
    // strtod reads it.
    static std::vector<int> parseIntegers(const std::string& text, int lo = INT_MIN, int hi = INT_MAX);
    static std::vector<double> parseDecimals(const std::string& text);
};

}  // namespace qb
