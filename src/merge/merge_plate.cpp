/*
 * Holds the merge board as a flat array of cells, with the tables of item lines and the rules for
 * placing, storing and combining items. Cell i stands for column i % kColumns and row i /
 * kColumns, and this order also fixes the stored text. Random placement for the first board and
 * for chests goes through placeByPasses. The free functions at the end decide what a drag does
 * without changing the board, except that mergeLevelUp edits the item it is given.
 */
#include "merge/merge_plate.h"

#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"

namespace qb {

// names and maxLevels are both indexed by type and must keep the same order; index 0 is no item.
const std::array<const char*, MergeItemTables::kTypes> MergeItemTables::names = {
    "",      "sand",  "chair",   "coconut",  "flower",  "food",     "building",  "vacation",
    "tasty", "shell", "apparel", "swimring", "seaside", "treasure", "adventure", "magicstone"};
const std::array<int, MergeItemTables::kTypes> MergeItemTables::maxLevels = {0,  7,  8,  10, 10, 11, 12, 14,
                                                                             14, 11, 13, 9,  14, 15, 16, 3};
// Both price tables are indexed by level, not type: level 5 of any line has 4000 here and 320 in
// sellPrices.
const std::array<int, MergeItemTables::kTopLevel + 1> MergeItemTables::buyPrices = {
    0,     0,      0,      0,      0,      4000,    7500,    14500,  28000,
    55000, 100000, 190000, 375000, 800000, 1500000, 3200000, 6400000};
const std::array<int, MergeItemTables::kTopLevel + 1> MergeItemTables::sellPrices = {
    0, 20, 40, 80, 160, 320, 600, 1000, 2000, 3000, 5000, 7000, 12000, 18000, 25000, 35000, 50000};

std::string MergeItemTables::frameName(int type, int level) {
    // The type is checked before it indexes names. Type 4 at level 2 gives
    // "stored/Simplifying/4_flower2.png"; a level above the line's top is not caught.
    if (type <= 0 || type >= kTypes || level < 1) return "stored/Simplifying/null.png";
    return "stored/Simplifying/" + std::to_string(type) + "_" + names[type] + std::to_string(level) + ".png";
}

int MergePlate::freeCellCount() const {
    int n = 0;
    for (int i = 0; i < kCells; ++i)
        if (isValidCell(i % kColumns, i / kColumns) && cells_[i].empty()) ++n;
    return n;
}

int MergePlate::itemCount() const {
    int n = 0;
    for (const MergeCellItem& c : cells_)
        if (!c.empty()) ++n;
    return n;
}

// Takes the first free valid cell in index order, and returns false on a full board. Type and
// level are stored unchecked.
bool MergePlate::addItem(int type, int level) {
    for (int i = 0; i < kCells; ++i) {
        if (!isValidCell(i % kColumns, i / kColumns) || !cells_[i].empty()) continue;
        cells_[i] = MergeCellItem{type, level, false};
        return true;
    }
    return false;
}

std::string MergePlate::serialize() const {
    std::string out;
    out.reserve(kCells * 4);
    // Every cell is written, empty ones too, because a cell's place in the text is its only
    // address. The bubble flag is not stored.
    for (const MergeCellItem& c : cells_) {
        out += std::to_string(c.type) + "*" + std::to_string(c.level) + "*";
    }
    return out;
}

std::optional<MergePlate> MergePlate::parse(const std::string& text) {
    // A text that is too short gives nullopt, which callers can tell apart from a board that was
    // read but is empty.
    if (text.size() < static_cast<size_t>(kMinStoredLength)) return std::nullopt;
    const std::vector<std::string> pieces = splitString(text, "*", false);
    if (pieces.size() < 2) return std::nullopt;
    MergePlate plate;
    // Cell 3 reads pieces 6 and 7. A shorter text leaves the remaining cells empty, and a type
    // without its level is ignored.
    for (int i = 0; i < kCells && 2 * i + 1 < static_cast<int>(pieces.size()); ++i) {
        const long type = std::strtol(pieces[2 * i].c_str(), nullptr, 10);
        const long level = std::strtol(pieces[2 * i + 1].c_str(), nullptr, 10);
        // The type is tested first so that maxLevel gets a valid index. Text that is not a number
        // reads as 0 and fails here.
        const bool inRange = type >= 1 && type < MergeItemTables::kTypes && level >= 1 &&
                             level <= MergeItemTables::maxLevel(static_cast<int>(type));
        if (!inRange || !isValidCell(i % kColumns, i / kColumns)) continue;
        plate.cells_[i] = MergeCellItem{static_cast<int>(type), static_cast<int>(level), false};
    }
    return plate;
}

std::vector<MergeOwnedItem> MergePlate::ownedItems() const {
    std::vector<MergeOwnedItem> out;
    for (const MergeCellItem& c : cells_)
        if (!c.empty() && !c.inBubble) out.push_back({c.type, c.level, 1});
    return out;
}

// The result is a flat list read two at a time. Each cell looks for its own first match, so equal
// items in cells 3 and 9 give 3, 9, 9, 3.
std::vector<int> MergePlate::hintPairs() const {
    std::vector<int> out;
    for (int a = 0; a < kCells; ++a) {
        const MergeCellItem& ia = cells_[a];
        if (ia.empty() || ia.type == MergeItemTables::kMagicStone || ia.inBubble) continue;
        for (int b = 0; b < kCells; ++b) {
            const MergeCellItem& ib = cells_[b];
            if (b == a || ib.inBubble || ib.type != ia.type || ib.level != ia.level) continue;
            out.push_back(a);
            out.push_back(b);
            break;
        }
    }
    return out;
}

std::vector<int> MergePlate::placeByPasses(int count, int percent,
                                           const std::function<MergeCellItem()>& make) {
    std::vector<int> placed;
    // All or nothing: without room for count items none is placed. The check also lets the loop
    // below end, which further needs a percent above 0.
    if (count <= 0 || freeCellCount() < count) return placed;
    while (static_cast<int>(placed.size()) < count) {
        for (int i = 0; i < kCells; ++i) {
            // Drawn for every cell, even a taken one or one after the count is reached; moving it
            // behind the checks would change the board a given seed produces.
            const long r = lrand48();
            if (r % 100 >= percent || static_cast<int>(placed.size()) >= count) continue;
            if (!isValidCell(i % kColumns, i / kColumns) || !cells_[i].empty()) continue;
            cells_[i] = make();
            placed.push_back(i);
        }
    }
    return placed;
}

MergePlate MergePlate::firstRun() {
    MergePlate plate;
    // Set before the random groups so that these cells are taken when the passes run.
    plate.at(5, 1) = {4, 1, false};
    plate.at(6, 1) = {4, 1, false};
    struct Group {
        int type, count, percent;
    };
    for (const Group g : {Group{5, 7, 20}, Group{2, 9, 20}, Group{7, 9, 20}, Group{8, 8, 30}}) {
        plate.placeByPasses(g.count, g.percent, [&] { return MergeCellItem{g.type, 1, false}; });
    }
    return plate;
}

std::vector<int> MergePlate::dropChestItems(int n, int topLevel, int unlockedTypes) {
    // Either value at 0 would make a modulo below divide by zero.
    if (topLevel < 1 || unlockedTypes < 1) return {};
    return placeByPasses(n, 20, [&] {
        const int level = 1 + static_cast<int>(lrand48() % topLevel);
        int type = 1 + static_cast<int>(lrand48() % unlockedTypes);
        // Redraw while the line stops below the level; a line that reaches it exists among the
        // unlocked ones (every line of 1..8 reaches level 7, and chests top at 9 from 10 types on).
        for (int tries = 0; MergeItemTables::maxLevel(type) < level && tries < 1000; ++tries)
            type = 1 + static_cast<int>(lrand48() % unlockedTypes);
        // The min matters only if the redraws run out: the item then gets its line's top level.
        return MergeCellItem{type, std::min(level, MergeItemTables::maxLevel(type)), false};
    });
}

bool magicStoneCanCopy(int stoneLevel, const MergeCellItem& target) {
    if (target.type < 1 || target.type > 14 || target.inBubble) return false;
    // A level-1 stone copies items up to level 8, so a level-9 item needs a level-2 stone. Any
    // other stone level gets limit 0, which refuses items from level 1 up.
    const int limit = stoneLevel == 1 ? 8 : stoneLevel == 2 ? 10 : stoneLevel == 3 ? 12 : 0;
    return target.level <= limit;
}

// The order of the tests carries the rules: two stones, or two items of one type with a bubble
// among them, must be caught before the equality test would merge them. Past the same-type tests
// the types differ, and only a stone dragged onto another item can copy: a level-1 stone copies a
// level-8 item but swaps with a level-9 one.
MergeDrop decideMergeDrop(const MergeCellItem& a, const MergeCellItem& b, bool targetIsFrom,
                          bool targetValid) {
    constexpr int kStone = MergeItemTables::kMagicStone;
    if (targetIsFrom) return MergeDrop::SnapBack;
    if (!targetValid) return MergeDrop::SnapBackKeepFrom;
    if (a.type == kStone && b.type == kStone) return MergeDrop::Swap;
    if (a.type == b.type && (a.inBubble || b.inBubble)) return MergeDrop::Swap;
    if (a.type == b.type && a.level == b.level) return MergeDrop::Merge;
    if (a.type == b.type) return MergeDrop::Swap;
    if (b.type == kStone || a.type != kStone) return MergeDrop::Swap;
    if (magicStoneCanCopy(a.level, b)) return MergeDrop::Copy;
    return MergeDrop::Swap;
}

// True in just the cases where decideMergeDrop, given a valid target, answers Merge or Copy;
// change the two together.
bool mergeHighlightShows(const MergeCellItem& a, const MergeCellItem& b, bool targetIsFrom) {
    if (targetIsFrom) return false;
    if (a.type == b.type && a.level == b.level)
        return a.type != MergeItemTables::kMagicStone && !a.inBubble && !b.inBubble;
    return a.type == MergeItemTables::kMagicStone && magicStoneCanCopy(a.level, b);
}

bool mergeLevelUp(MergeCellItem& item, int unlockedTypes, int startType) {
    const int top = MergeItemTables::maxLevel(item.type);
    if (item.level < top) {
        ++item.level;
        return true;
    }
    if (unlockedTypes < 1) return false;
    // At its line's top the item moves to the first unlocked line that goes higher, searching from
    // startType and wrapping round. Type 1 at level 7 with startType 3 and 4 unlocked types
    // becomes type 3 at level 8. If no line goes higher, the item stays unchanged.
    for (int k = 0; k < unlockedTypes; ++k) {
        // The second modulo keeps the type in range for a startType below 1: 0 with 4 unlocked
        // types gives type 4.
        const int type = 1 + ((startType - 1 + k) % unlockedTypes + unlockedTypes) % unlockedTypes;
        if (MergeItemTables::maxLevel(type) > top) {
            item.type = type;
            item.level = item.level + 1;
            return true;
        }
    }
    return false;
}

bool mergeCellAt(float x, float y, int& column, int& row) {
    const float lx = x - 12, ly = y - 16;
    // The bounds reach slightly past the 602 x 774 pixels of the cells, so the clamps are needed:
    // ly = 775 would give row -1 and becomes 0. On false, column and row are left as they were.
    if (!(lx > 0 && lx < 603 && ly > 0 && ly < 777)) return false;
    column = std::clamp(static_cast<int>(lx) / 86, 0, 6);
    // Rows count down from the top while y grows upwards: the point (100, 100) falls in column 1,
    // row 8.
    row = std::clamp(8 - static_cast<int>(ly) / 86, 0, 8);
    return true;
}

}  // namespace qb
