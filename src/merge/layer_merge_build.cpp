#include "merge/layer_merge_build.h"

#include <algorithm>
#include <string>

#include "core/user_store.h"
#include "eng/io/key_value_store.h"

namespace qb {

int LayerMergeBuild::index() { return std::clamp(getStoredInt("merge_build_index", 0), 0, 4); }

int LayerMergeBuild::getUnlockedTypeCount() {
    static constexpr int kTypesByStage[5] = {8, 10, 12, 14, 14};
    return kTypesByStage[index()];
}

bool LayerMergeBuild::canBuild(int, int) { return false; }

void LayerMergeBuild::reset() {
    setStoredInt("merge_build_all", 0);
    setStoredInt("merge_build_index", 0);
    for (int i = 0; i < 5; ++i)
        eng::KeyValueStore::getInstance()->setStringForKey("merge_build_finished" + std::to_string(i), "");
}

}  // namespace qb
