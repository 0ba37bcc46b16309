#pragma once

#include <cstdint>

#include "formats/level_record.h"

namespace qb {

// The 2,080 level records, read in place from the table linked into the program (the quimbo::levels
// library: link it into every program that plays levels). Record i is level id i + 1. Nothing is decoded
// or copied up front; each cell is read when asked for.
class LevelTable {
  public:
    // Whether the linked table has the expected size. When it does not, every cell reads as 0 and the
    // first read says so once on stderr.
    static bool isLinked();

    // Cell (plane, row, column) of level index 0..2079, truncated to an int; 0 outside the table.
    static int cell(int levelIndex, int plane, int row, int column);
    static float cellValue(int levelIndex, int plane, int row, int column);
    static int headerCell(int levelIndex, int column) {
        return cell(levelIndex, kLevelHeaderPlane, 0, column);
    }

    // The record's bytes (kLevelRecordBytes), a replacement's if one is in place; nullptr outside the table.
    static const std::uint8_t* record(int levelIndex);

    // Tests: the given record reads in place of the table's row until it is removed again.
    static void replaceRecord(int levelIndex, const LevelRecord& record);
    static void restoreRecord(int levelIndex);
    static void restoreAllRecords();

    // Puts a record in place for the scope of a test.
    class ScopedRecord {
      public:
        ScopedRecord(int levelIndex, const LevelRecord& record) : levelIndex_(levelIndex) {
            replaceRecord(levelIndex, record);
        }
        ~ScopedRecord() { restoreRecord(levelIndex_); }
        ScopedRecord(const ScopedRecord&) = delete;
        ScopedRecord& operator=(const ScopedRecord&) = delete;

      private:
        int levelIndex_;
    };
};

}  // namespace qb
