#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qb {

// One level of the level table: 4 planes x 150 rows x 12 cells, each cell a little-endian 32-bit float
// holding a small whole number; a cell reads as that number truncated toward zero.
inline constexpr int kLevelCount = 2080;
inline constexpr int kLevelPlanes = 4;
inline constexpr int kLevelRows = 150;
inline constexpr int kLevelColumns = 12;
inline constexpr std::size_t kLevelCellBytes = 4;
inline constexpr std::size_t kLevelRowBytes = kLevelColumns * kLevelCellBytes;     // 48
inline constexpr std::size_t kLevelPlaneBytes = kLevelRows * kLevelRowBytes;       // 7,200
inline constexpr std::size_t kLevelRecordBytes = kLevelPlanes * kLevelPlaneBytes;  // 28,800
inline constexpr std::size_t kLevelTableBytes = kLevelRecordBytes * kLevelCount;   // 59,904,000

// What each plane holds.
enum LevelPlane : int {
    kLevelHeaderPlane = 0,   // the header in row 0 (and unread flags in row 1)
    kLevelKindPlane = 1,     // main kind code of each cell, 0 = empty
    kLevelColourPlane = 2,   // colour, or colour selector code, of each cell
    kLevelOverlayPlane = 3,  // overlay kind of each cell, 0 = none
};

// Cells of the header row (plane 0, row 0).
enum LevelHeaderCell : int {
    kHeaderShots = 0,
    kHeaderStar1 = 1,
    kHeaderStar2 = 2,
    kHeaderStar3 = 3,
    kHeaderRescueTargets = 4,
    kHeaderFill0 = 5,  // 5..8: one fraction per colour meter
    kHeaderFirstShot = 9,
    kHeaderSecondShot = 10,
    kHeaderRowParity = 11,
};

// Byte offset of a cell inside a record; the caller keeps the indices in range.
constexpr std::size_t levelCellOffset(int plane, int row, int column) {
    return static_cast<std::size_t>(plane) * kLevelPlaneBytes +
           static_cast<std::size_t>(row) * kLevelRowBytes +
           static_cast<std::size_t>(column) * kLevelCellBytes;
}

constexpr bool isLevelCellInRange(int plane, int row, int column) {
    return plane >= 0 && plane < kLevelPlanes && row >= 0 && row < kLevelRows && column >= 0 &&
           column < kLevelColumns;
}

// Reads one stored cell (4 bytes, little-endian float).
float decodeLevelCell(const std::uint8_t* cell);
// Writes one cell.
void encodeLevelCell(float value, std::uint8_t* cell);
// The whole number a cell holds: the float truncated toward zero; 0 for values no int can hold.
int levelCellToInt(float value);

// A record in memory, for the generator that writes the table and for tests that bring a level of their
// own. Starts all zero. Indices outside the record are ignored on writes and read as 0.
class LevelRecord {
  public:
    LevelRecord();

    void set(int plane, int row, int column, float value);
    float value(int plane, int row, int column) const;
    int cell(int plane, int row, int column) const { return levelCellToInt(value(plane, row, column)); }

    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace qb
