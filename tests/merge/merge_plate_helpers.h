#pragma once

#include <utility>
#include <vector>

#include "merge/merge_plate.h"

namespace qbtest {

// A plate holding the (type, level) items in reading order from the top-left cell.
inline qb::MergePlate plateOf(const std::vector<std::pair<int, int>>& items) {
    qb::MergePlate plate;
    for (const auto& [type, level] : items) plate.addItem(type, level);
    return plate;
}

// How many cells of the plate hold (type, level).
inline int countOnPlate(const qb::MergePlate& plate, int type, int level) {
    int n = 0;
    for (int i = 0; i < qb::MergePlate::kCells; ++i)
        if (plate.atIndex(i).type == type && plate.atIndex(i).level == level) ++n;
    return n;
}

}  // namespace qbtest
