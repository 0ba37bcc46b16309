#include "merge/layer_merge_storage.h"

#include "eng/io/key_value_store.h"

namespace qb {

void LayerMergeStorage::appendOwnedItems(std::vector<MergeOwnedItem>&) {}

void LayerMergeStorage::reset() { eng::KeyValueStore::getInstance()->setStringForKey("merge_storage", ""); }

}  // namespace qb
