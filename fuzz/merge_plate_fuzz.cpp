// The merge board's stored plate ("type*level*" per cell): whatever the text, the parsed board holds
// only items that exist, leaves the reserved corner empty, and writes itself back to the same board.
#include <cstdlib>

#include "fuzz_input.h"
#include "merge/merge_plate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<qb::MergePlate> plate = qb::MergePlate::parse(fuzz::text(data, size));
    if (!plate) return 0;
    for (int i = 0; i < qb::MergePlate::kCells; ++i) {
        const qb::MergeCellItem& c = plate->atIndex(i);
        if (c.empty()) continue;
        const bool reserved =
            !qb::MergePlate::isValidCell(i % qb::MergePlate::kColumns, i / qb::MergePlate::kColumns);
        if (reserved || c.type >= qb::MergeItemTables::kTypes || c.level < 1 ||
            c.level > qb::MergeItemTables::maxLevel(c.type) || c.inBubble)
            std::abort();
    }
    const std::optional<qb::MergePlate> again = qb::MergePlate::parse(plate->serialize());
    if (!again || !(*again == *plate)) std::abort();
    (void)plate->hintPairs();
    (void)plate->ownedItems();
    return 0;
}
