#pragma once

#include <string>
#include <vector>

namespace qb {

// The settings file of one level, "fork/postcard_<id>.xml": a property list of strings.
struct LevelSettings {
    static constexpr int kScriptCount = 5;       // "bubbleOrder1" .. "bubbleOrder5"
    static constexpr int kScriptCapacity = 500;  // entries a script row of the board holds

    int remainCount = 0;                     // the shot supply; the board plays with 5 more
    std::vector<int> stars;                  // "star", every value given
    std::vector<double> fills;               // "bombFill", every value given
    std::vector<int> scripts[kScriptCount];  // "bubbleOrder%d": scripted shooter colours per attempt

    // Reads the file of level id 1..2080. A missing file reads as empty (with one message per id on
    // stderr), so the level plays with 5 shots and random colours rather than not at all.
    static LevelSettings read(int levelId);
    static std::string fileName(int levelId);

    // A list value: split at every comma and space, empty pieces skipped, read as atoi / strtod read.
    static std::vector<int> parseIntegers(const std::string& text);
    static std::vector<double> parseDecimals(const std::string& text);
};

}  // namespace qb
