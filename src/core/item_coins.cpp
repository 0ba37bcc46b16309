#include "core/item_coins.h"

#include <algorithm>
#include <climits>

#include "core/user_store.h"
#include "eng/runtime/notification_center.h"

namespace qb {

namespace {
constexpr const char* kKeyCoins = "goldCount";
}  // namespace

int ItemCoins::count() { return getStoredInt(kKeyCoins, 5000); }

void ItemCoins::addCoins(int n) {
    const long long sum = static_cast<long long>(count()) + n;
    setStoredInt(kKeyCoins, static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
    eng::NotificationCenter::getInstance()->postNotification(kCountChanged);
}

}  // namespace qb
