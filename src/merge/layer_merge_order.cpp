#include "merge/layer_merge_order.h"

#include "core/user_store.h"
#include "eng/io/key_value_store.h"

namespace qb {

void LayerMergeOrder::reset() {
    eng::KeyValueStore::getInstance()->setStringForKey("merge_order_datas", "");
    setStoredInt("merge_order_end", 0);
}

}  // namespace qb
