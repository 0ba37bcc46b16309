/*
 * Turns one level's property list into typed settings. The file name is built from the level id,
 * the dictionary is loaded, and each key's text is parsed as one integer or as a list. Nothing
 * reports failure to the caller: a missing file or key leaves a zero count or an empty list.
 */
#include "board/level_settings.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "core/common_helpers.h"
#include "eng/base/checked.h"
#include "eng/io/file_utils.h"

namespace qb {

namespace {

constexpr const char* kListSeparators = ", ";

std::string stringValue(const eng::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

}  // namespace

std::string LevelSettings::fileName(int levelId) {
    return "fork/postcard_" + std::to_string(levelId) + ".xml";
}

int LevelSettings::parseInteger(const std::string& text, int lo, int hi) {
    // Read as atoi reads, but through strtoll, which saturates: past the int range atoi is undefined.
    return eng::checkedInt(static_cast<double>(std::strtoll(text.c_str(), nullptr, 10)), lo, hi);
}

std::vector<int> LevelSettings::parseIntegers(const std::string& text, int lo, int hi) {
    std::vector<int> values;
    // An empty piece holds no place, so "10,,20" gives {10, 20}; a piece without a number does, as
    // lo..hi applied to 0.
    for (const std::string& piece : splitString(text, kListSeparators, true))
        values.push_back(parseInteger(piece, lo, hi));
    return values;
}

std::vector<double> LevelSettings::parseDecimals(const std::string& text) {
    std::vector<double> values;
    for (const std::string& piece : splitString(text, kListSeparators, true)) {
        values.push_back(std::strtod(piece.c_str(), nullptr));
    }
    return values;
}

LevelSettings LevelSettings::read(int levelId) {
    LevelSettings settings;
    const std::string file = fileName(levelId);
    const eng::ValueMap map = eng::FileUtils::getInstance()->getValueMapFromFile(file);
    if (map.empty()) {
        static std::set<int> reported;
        if (reported.insert(levelId).second)
            std::fprintf(stderr, "quimbo: level settings %s missing or empty\n", file.c_str());
        // Still at the member defaults: no shots, empty lists.
        return settings;
    }
    return fromDictionary(map);
}

LevelSettings LevelSettings::fromDictionary(const eng::ValueMap& map) {
    LevelSettings settings;
    settings.remainCount = parseInteger(stringValue(map, "remainCount"), 0, kMaxRemainCount);
    settings.stars = parseIntegers(stringValue(map, "star"), 0, kMaxStarScore);
    settings.fills = parseDecimals(stringValue(map, "bombFill"));
    // Keys count from 1, the array from 0: "bubbleOrder1" fills scripts[0]. Neither the length nor
    // the colour values are limited here, so kScriptCapacity is left to whoever copies a script.
    for (int k = 0; k < kScriptCount; ++k) {
        settings.scripts[k] = parseIntegers(stringValue(map, "bubbleOrder" + std::to_string(k + 1)));
    }
    return settings;
}

}  // namespace qb
