/*
 * Serves level cells straight from the linked byte table, with a map of replacement records
 * consulted first. Both cell readers go through record(), so a replacement changes the later reads
 * of that level. The table's size is checked before its bytes are used, and a wrong size leaves
 * only the replacements readable.
 */
#include "formats/level_table.h"

#include <cstdio>
#include <map>

// Defined by the generated level data (src/data): the table's first byte and the byte after its last.
extern "C" const std::uint8_t qb_level_table[];
extern "C" const std::uint8_t qb_level_table_end[];

namespace qb {
namespace {

std::map<int, LevelRecord>& replacements() {
    static std::map<int, LevelRecord> records;
    return records;
}

const std::uint8_t* linkedTable() {
    // The lambda initialises a static, so the size test and its message run once, on the first
    // call.
    static const bool ok = [] {
        const auto size = static_cast<std::size_t>(qb_level_table_end - qb_level_table);
        if (size != kLevelTableBytes) {
            std::fprintf(
                stderr, "quimbo: the linked level table has %zu bytes instead of %zu; levels read as empty\n",
                size, kLevelTableBytes);
            return false;
        }
        return true;
    }();
    return ok ? qb_level_table : nullptr;
}

}  // namespace

bool LevelTable::isLinked() { return linkedTable() != nullptr; }

const std::uint8_t* LevelTable::record(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kLevelCount) return nullptr;
    auto& repl = replacements();
    if (!repl.empty()) {
        const auto it = repl.find(levelIndex);
        // This points into the map's own storage, so it dangles once the replacement is restored.
        if (it != repl.end()) return it->second.data();
    }
    const std::uint8_t* table = linkedTable();
    // Records lie back to back: index 2 starts 2 * kLevelRecordBytes into the table.
    return table ? table + static_cast<std::size_t>(levelIndex) * kLevelRecordBytes : nullptr;
}

float LevelTable::cellValue(int levelIndex, int plane, int row, int column) {
    // Checked first, so no offset is computed for a cell outside the record.
    if (!isLevelCellInRange(plane, row, column)) return 0.0f;
    const std::uint8_t* rec = record(levelIndex);
    return rec ? decodeLevelCell(rec + levelCellOffset(plane, row, column)) : 0.0f;
}

int LevelTable::cell(int levelIndex, int plane, int row, int column) {
    return levelCellToInt(cellValue(levelIndex, plane, row, column));
}

void LevelTable::replaceRecord(int levelIndex, const LevelRecord& record) {
    if (levelIndex < 0 || levelIndex >= kLevelCount) return;
    replacements().insert_or_assign(levelIndex, record);
}

void LevelTable::restoreRecord(int levelIndex) { replacements().erase(levelIndex); }

void LevelTable::restoreAllRecords() { replacements().clear(); }

}  // namespace qb
