#include "formats/level_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

#include "formats/tool_run.h"

namespace {

using qb::LevelRecord;
using qb::LevelTable;

// A cell as the stored bytes say, decoded here without the formats code: little-endian float, truncated.
int fileCell(const std::string& table, int level, int plane, int row, int col) {
    const std::size_t at = static_cast<std::size_t>(level) * 28800 + static_cast<std::size_t>(plane) * 7200 +
                           static_cast<std::size_t>(row) * 48 + static_cast<std::size_t>(col) * 4;
    const auto* b = reinterpret_cast<const unsigned char*>(table.data() + at);
    const std::uint32_t bits = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return static_cast<int>(value);
}

TEST(LevelTable, ReadsCellsOfTheFirstAndLastLevelAtTheirOffsets) {
    ASSERT_TRUE(LevelTable::isLinked());
    const std::string table = qbtest::readAll(QUIMBO_LEVELS_BIN);
    ASSERT_EQ(table.size(), qb::kLevelTableBytes);

    for (int level : {0, qb::kLevelCount - 1}) {
        SCOPED_TRACE("level index " + std::to_string(level));
        // The linked record is the file's record, byte for byte.
        ASSERT_EQ(std::memcmp(LevelTable::record(level),
                              table.data() + static_cast<std::size_t>(level) * 28800, 28800),
                  0);
        int nonZero = 0;
        for (int plane = 0; plane < 4; ++plane) {
            for (int row = 0; row < 150; ++row) {
                for (int col = 0; col < 12; ++col) {
                    const int expected = fileCell(table, level, plane, row, col);
                    ASSERT_EQ(LevelTable::cell(level, plane, row, col), expected)
                        << plane << "/" << row << "/" << col;
                    nonZero += expected != 0;
                }
            }
        }
        EXPECT_GT(nonZero, 12) << "a level holds a header and bubbles";
        EXPECT_EQ(LevelTable::headerCell(level, qb::kHeaderRescueTargets), fileCell(table, level, 0, 0, 4));
    }
    EXPECT_EQ(LevelTable::record(qb::kLevelCount - 1) - LevelTable::record(0), 2079 * 28800);
}

TEST(LevelTable, CellsOutsideTheTableReadAsZero) {
    EXPECT_EQ(LevelTable::record(-1), nullptr);
    EXPECT_EQ(LevelTable::record(qb::kLevelCount), nullptr);
    EXPECT_EQ(LevelTable::cell(qb::kLevelCount, 1, 0, 0), 0);
    EXPECT_EQ(LevelTable::cell(0, 4, 0, 0), 0);
    EXPECT_EQ(LevelTable::cell(0, 1, 150, 0), 0);
    EXPECT_EQ(LevelTable::cell(0, 1, 0, 12), 0);
    EXPECT_EQ(LevelTable::cell(0, 1, -1, 0), 0);
}

TEST(LevelTable, ARecordOfOurOwnReadsInPlaceOfTheTablesRow) {
    const int original = LevelTable::cell(5, 1, 0, 3);
    LevelRecord rec;
    // Every cell a distinct whole number, so a read at a wrong offset shows.
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 150; ++r) {
            for (int c = 0; c < 12; ++c) rec.set(p, r, c, static_cast<float>(p * 10000 + r * 12 + c));
        }
    }
    rec.set(0, 0, 9, -1.0f);
    rec.set(0, 0, 10, 2.9f);
    rec.set(0, 0, 11, -1.5f);
    rec.set(0, 1, 0, std::numeric_limits<float>::quiet_NaN());
    rec.set(0, 1, 1, 3e9f);
    {
        LevelTable::ScopedRecord scoped(5, rec);
        for (auto [p, r, c] : {std::tuple{1, 0, 3}, {3, 149, 11}, {2, 77, 5}, {0, 0, 4}}) {
            EXPECT_EQ(LevelTable::cell(5, p, r, c), p * 10000 + r * 12 + c) << p << "/" << r << "/" << c;
        }
        EXPECT_EQ(LevelTable::cell(5, 0, 0, 9), -1);
        EXPECT_EQ(LevelTable::cell(5, 0, 0, 10), 2) << "truncated toward zero";
        EXPECT_EQ(LevelTable::cell(5, 0, 0, 11), -1) << "truncated toward zero";
        EXPECT_EQ(LevelTable::cell(5, 0, 1, 0), 0) << "not a number holds no kind";
        EXPECT_EQ(LevelTable::cell(5, 0, 1, 1), 0) << "beyond int holds no kind";
        // The stored layout: little-endian float at plane x 7200 + row x 48 + cell x 4.
        const std::uint8_t* bytes = LevelTable::record(5);
        const std::uint8_t* at = bytes + 3 * 7200 + 149 * 48 + 11 * 4;
        const std::uint32_t bits = at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        EXPECT_EQ(value, 30000.0f + 149 * 12 + 11);
    }
    EXPECT_EQ(LevelTable::cell(5, 1, 0, 3), original);
}

}  // namespace
