/*
 * Converts between the stored bubble text and a list of records, dropping bad cells on reading and
 * ended bubbles on writing.
 */
#include "merge/merge_bubble_records.h"

#include <cstdlib>

#include "core/common_helpers.h"

namespace qb {

std::vector<MergeBubbleRecord> MergeBubbleRecords::parse(const std::string& text) {
    std::vector<MergeBubbleRecord> out;
    const std::vector<std::string> pieces = splitString(text, "*", false);
    if (pieces.size() < 3) return out;
    // A record needs all three pieces, so "1*2*500*4" gives one record and the lone 4 is ignored.
    for (size_t i = 0; i + 2 < pieces.size(); i += 3) {
        const long column = std::strtol(pieces[i].c_str(), nullptr, 10);
        const long row = std::strtol(pieces[i + 1].c_str(), nullptr, 10);
        const long end = std::strtol(pieces[i + 2].c_str(), nullptr, 10);
        if (column < 0 || column > 6 || row < 0 || row > 8) continue;
        out.push_back({static_cast<int>(column), static_cast<int>(row), static_cast<int>(end)});
    }
    return out;
}

std::string MergeBubbleRecords::format(const std::vector<MergeBubbleRecord>& records, int now) {
    std::string out;
    for (const MergeBubbleRecord& r : records) {
        if (r.endTime <= now) continue;
        // The separator depends on what was written, not on the index, so skipped records leave no
        // stray "*".
        if (!out.empty()) out += "*";
        out += std::to_string(r.column) + "*" + std::to_string(r.row) + "*" + std::to_string(r.endTime);
    }
    return out;
}

}  // namespace qb
