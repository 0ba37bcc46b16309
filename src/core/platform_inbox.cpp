#include "core/platform_inbox.h"

#include "core/node_rewarded_video.h"
#include "eng/platform/host_bridge.h"
#include "home/layer_coins_store.h"

namespace qb {

void mergePlatformState() {
    const eng::platform::PendingPlatformState state = eng::platform::takePendingPlatformState();
    for (const auto& [storeId, purchases] : state.purchases) {
        // One counter step per purchase, so a poll credits each of them.
        for (int i = 0; i < purchases; ++i) LayerCoinsStore::setItemBought(storeId, true);
    }
    if (state.videosWatched > 0) NodeRewardedVideo::isWatchFinish = true;
    if (state.videoReady != -1) NodeRewardedVideo::isReady = state.videoReady == 1;
}

}  // namespace qb
