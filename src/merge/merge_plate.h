#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// The merge board's content as plain data and rules: 7 columns x 9 rows, read row 0 (top) to 8,
// column 0 to 6 within a row. The bottom-right 2 x 2 block never holds items.
using MergeItemType = int;

struct MergeItemTables {
    static constexpr int kTypes = 16;  // 0 empty, 1..14 items, 15 magic stone
    static constexpr int kMagicStone = 15;
    static constexpr int kTopLevel = 16;
    static const std::array<const char*, kTypes> names;
    static const std::array<int, kTypes> maxLevels;
    static const std::array<int, kTopLevel + 1> buyPrices;
    static const std::array<int, kTopLevel + 1> sellPrices;

    // Table reads that stay in range for any value.
    static int maxLevel(int type) { return type >= 0 && type < kTypes ? maxLevels[type] : 0; }
    static int buyPrice(int level) { return level >= 0 && level <= kTopLevel ? buyPrices[level] : 0; }
    static int sellPrice(int level) { return level >= 0 && level <= kTopLevel ? sellPrices[level] : 0; }
    static const char* name(int type) { return type >= 0 && type < kTypes ? names[type] : ""; }
    // "stored/Simplifying/" + type + "_" + name + level + ".png", or the null frame.
    static std::string frameName(int type, int level);
};

struct MergeCellItem {
    MergeItemType type = 0;
    int level = 0;
    bool inBubble = false;
    bool empty() const { return type == 0; }
    bool operator==(const MergeCellItem&) const = default;
};

struct MergeOwnedItem {
    int type = 0, level = 0, count = 1;
    bool operator==(const MergeOwnedItem&) const = default;
};

// What a drop of item A (from its cell) onto a target decides.
enum class MergeDrop {
    SnapBack,          // target = from
    SnapBackKeepFrom,  // target is a reserved cell: A's own cell stays selected
    Swap,
    Merge,
    Copy,  // a magic stone takes the target's type and level
};

class MergePlate {
  public:
    static constexpr int kColumns = 7, kRows = 9, kCells = kColumns * kRows;
    static constexpr int kMinStoredLength = 126;

    static bool isValidCell(int column, int row) {
        return column >= 0 && column <= 6 && row >= 0 && row <= 8 && !(column >= 5 && row >= 7);
    }
    static int index(int column, int row) { return row * kColumns + column; }

    bool operator==(const MergePlate&) const = default;

    MergeCellItem& at(int column, int row) { return cells_[index(column, row)]; }
    const MergeCellItem& at(int column, int row) const { return cells_[index(column, row)]; }
    MergeCellItem& atIndex(int i) { return cells_[i]; }
    const MergeCellItem& atIndex(int i) const { return cells_[i]; }

    int freeCellCount() const;
    int itemCount() const;
    // The first empty valid cell in reading order receives the item; false on a full board.
    bool addItem(int type, int level);

    // "type*level*" for every cell in reading order (reserved cells as 0*0*).
    std::string serialize() const;
    // A stored plate, or none when it is shorter than 126 characters. A cell whose type is outside
    // 0..15 or whose level is outside 1..its type's top level reads as empty: a damaged store must not
    // index the tables out of range or invent items above their line's top.
    static std::optional<MergePlate> parse(const std::string& text);

    // Owned items: every item not in a bubble, in reading order.
    std::vector<MergeOwnedItem> ownedItems() const;
    // Hint pairs as cell indexes, two per pair: for each cell A (not a stone, not bubbled) the first
    // other cell B in reading order with the same type and level, not bubbled.
    std::vector<int> hintPairs() const;

    // The first-run board: flowers at (5, 1) and (6, 1), then 7 food, 9 chair, 9 vacation and 8 tasty
    // of level 1 placed by random passes; 35 items.
    static MergePlate firstRun();
    // Places n chest items of level 1 + random mod topLevel and a type among 1..unlockedTypes whose
    // line reaches that level; the cell indexes placed, in placing order. Nothing when fewer than n
    // cells are free.
    std::vector<int> dropChestItems(int n, int topLevel, int unlockedTypes);

  private:
    // Passes over the cells in reading order putting `count` items where random mod 100 < percent.
    std::vector<int> placeByPasses(int count, int percent, const std::function<MergeCellItem()>& make);

    std::array<MergeCellItem, kCells> cells_{};
};

// The drop decision of the board, A dragged from its cell onto the target cell's content B.
MergeDrop decideMergeDrop(const MergeCellItem& a, const MergeCellItem& b, bool targetIsFrom,
                          bool targetValid);
// Whether a magic stone of `stoneLevel` can copy `target` (type 1..14, not bubbled, level at most 8,
// 10 or 12 for stone levels 1, 2, 3).
bool magicStoneCanCopy(int stoneLevel, const MergeCellItem& target);
// Whether the drag feedback lights A up over B.
bool mergeHighlightShows(const MergeCellItem& a, const MergeCellItem& b, bool targetIsFrom);

// Raises the item one level; at its line's top it becomes level + 1 of the first type, walking
// 1..unlockedTypes cyclically from startType, whose top level is higher. False (nothing changed) when
// no type qualifies.
bool mergeLevelUp(MergeCellItem& item, int unlockedTypes, int startType);

// The board cell under a point in board coordinates, or false when it is off the grid.
bool mergeCellAt(float x, float y, int& column, int& row);

}  // namespace qb
