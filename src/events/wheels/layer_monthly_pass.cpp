#include "events/wheels/layer_monthly_pass.h"

#include "board/level_config.h"
#include "core/user_store.h"

namespace qb {

bool LayerMonthlyPass::isUnlocked() { return LevelConfig::level() > 66; }

void LayerMonthlyPass::addFinishedLevel() {
    if (LevelConfig::level() >= 67)
        setStoredInt("monthly_finished_level", getStoredInt("monthly_finished_level", 0) + 1);
}

}  // namespace qb
