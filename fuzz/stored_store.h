#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "eng/io/clock.h"
#include "eng/io/key_value_store.h"

namespace fuzz {

// A store of its own in a temporary folder and the fixed clock of the tests, made on the first run;
// the parsers under test read their values from it as the game does.
inline eng::KeyValueStore* store() {
    static eng::KeyValueStore* made = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "quimbo-fuzz-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        eng::KeyValueStore::setDataFolder(dir);
        eng::clock::LocalDate d;
        eng::clock::parseLocal("2026-06-15 12:00:00", d);
        eng::clock::setFixed(d);
        return eng::KeyValueStore::getInstance();
    }();
    return made;
}

// Splits "first line\nrest" (no newline: all of it is the first part).
inline void splitFirstLine(const std::string& input, std::string& first, std::string& rest) {
    const size_t cut = input.find('\n');
    first = input.substr(0, cut);
    rest = cut == std::string::npos ? "" : input.substr(cut + 1);
}

}  // namespace fuzz
