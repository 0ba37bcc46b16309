/*
 * Converts level cells between floats and little-endian bytes, and keeps one record as a flat byte
 * array. LevelRecord checks the indices, then lets levelCellOffset find the cell and the codec
 * functions read or write it.
 */
#include "formats/level_record.h"

#include <bit>
#include <cstring>

namespace qb {

float decodeLevelCell(const std::uint8_t* cell) {
    std::uint32_t bits;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, cell, sizeof bits);
    } else {
        bits = static_cast<std::uint32_t>(cell[0]) | static_cast<std::uint32_t>(cell[1]) << 8 |
               static_cast<std::uint32_t>(cell[2]) << 16 | static_cast<std::uint32_t>(cell[3]) << 24;
    }
    return std::bit_cast<float>(bits);
}

void encodeLevelCell(float value, std::uint8_t* cell) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    // Lowest byte first on any machine: 1.0 is 0x3f800000 and is stored as 00 00 80 3f.
    cell[0] = static_cast<std::uint8_t>(bits);
    cell[1] = static_cast<std::uint8_t>(bits >> 8);
    cell[2] = static_cast<std::uint8_t>(bits >> 16);
    cell[3] = static_cast<std::uint8_t>(bits >> 24);
}

int levelCellToInt(float value) {
    // Converting NaN or a value beyond int's range is undefined; such a cell holds no kind we know.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

LevelRecord::LevelRecord() : bytes_(kLevelRecordBytes, 0) {}

void LevelRecord::set(int plane, int row, int column, float value) {
    if (!isLevelCellInRange(plane, row, column)) return;
    // Plane 1, row 2, column 3 starts at byte 7200 + 96 + 12 = 7308.
    encodeLevelCell(value, bytes_.data() + levelCellOffset(plane, row, column));
}

float LevelRecord::value(int plane, int row, int column) const {
    if (!isLevelCellInRange(plane, row, column)) return 0.0f;
    return decodeLevelCell(bytes_.data() + levelCellOffset(plane, row, column));
}

}  // namespace qb
