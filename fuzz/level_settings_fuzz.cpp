// A level's settings file. The level screens build counters on the shots and star scores (shots + 5,
// score ratios), so what the reader hands them must stay in its stated ranges.
#include <cstdlib>

#include "board/level_settings.h"
#include "eng/io/plist.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using qb::LevelSettings;
    const LevelSettings settings =
        LevelSettings::fromDictionary(eng::plist::parseDictionary(fuzz::text(data, size)));
    if (settings.remainCount < 0 || settings.remainCount > LevelSettings::kMaxRemainCount) std::abort();
    for (int star : settings.stars) {
        if (star < 0 || star > LevelSettings::kMaxStarScore) std::abort();
    }
    return 0;
}
