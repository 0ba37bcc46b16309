#pragma once

namespace qb {

// The merge orders. So far only the wipe of a new event window; the orders screen comes with them.
class LayerMergeOrder {
  public:
    // "merge_order_datas" empty, "merge_order_end" 0.
    static void reset();
};

}  // namespace qb
