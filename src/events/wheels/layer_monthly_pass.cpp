/*
 * Gates the monthly pass by level and counts levels won; both tests put the border between 66 and
 * 67.
 */
#include "events/wheels/layer_monthly_pass.h"

#include "core/current_level.h"
#include "core/user_store.h"

namespace qb {

bool LayerMonthlyPass::isUnlocked() { return currentLevel() > 66; }

void LayerMonthlyPass::addFinishedLevel() {
    if (currentLevel() >= 67)
        setStoredInt("monthly_finished_level", getStoredInt("monthly_finished_level", 0) + 1);
}

}  // namespace qb
