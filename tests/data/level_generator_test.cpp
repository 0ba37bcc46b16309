#include "levelgen/level_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/tool_run.h"

namespace {

// FNV-1a, 64 bits.
struct Hash {
    std::uint64_t value = 0xCBF29CE484222325ull;
    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001B3ull;
    }
    void add(const std::string& s) { add(s.data(), s.size()); }
};

struct Output {
    std::uint64_t table, settings;
};

Output generateAll() {
    Hash table, settings;
    for (int index = 0; index < qb::kLevelCount; ++index) {
        const levelgen::GeneratedLevel level = levelgen::generateLevel(index);
        table.add(level.record.data(), level.record.size());
        settings.add(level.settings.toPlist());
    }
    return {table.value, settings.value};
}

TEST(LevelGenerator, TwoRunsGiveTheSameBytesAsTheBuild) {
    const Output first = generateAll();
    const Output second = generateAll();
    EXPECT_EQ(first.table, second.table);
    EXPECT_EQ(first.settings, second.settings);

    Hash builtTable, builtSettings;
    builtTable.add(qbtest::readAll(QUIMBO_LEVELS_BIN));
    for (int id = 1; id <= qb::kLevelCount; ++id) {
        builtSettings.add(qbtest::readAll(std::string(QUIMBO_ASSETS_DIR) + "/fork/postcard_" +
                                          std::to_string(id) + ".xml"));
    }
    EXPECT_EQ(first.table, builtTable.value) << "the linked table is what the generator makes";
    EXPECT_EQ(first.settings, builtSettings.value);
}

}  // namespace
