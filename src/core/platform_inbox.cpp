/*
 * Takes the host's pending reports in one call and spreads them out: store ids go to a replaceable
 * handler, video results to the static flags of NodeRewardedVideo.
 */
#include "core/platform_inbox.h"

#include <utility>

#include "core/node_rewarded_video.h"
#include "eng/platform/host_bridge.h"

namespace qb {

namespace {
std::function<void(int)>& purchaseHandler() {
    static std::function<void(int)> handler;
    return handler;
}
}  // namespace

void setPurchaseHandler(std::function<void(int storeId)> handler) { purchaseHandler() = std::move(handler); }

void mergePlatformState() {
    const eng::platform::PendingPlatformState state = eng::platform::takePendingPlatformState();
    for (const auto& [storeId, purchases] : state.purchases) {
        // One counter step per purchase, so a poll credits each of them.
        for (int i = 0; purchaseHandler() && i < purchases; ++i) purchaseHandler()(storeId);
    }
    if (state.videosWatched > 0) NodeRewardedVideo::isWatchFinish = true;
    // -1 leaves the last known readiness alone; 1 sets it and any other value clears it.
    if (state.videoReady != -1) NodeRewardedVideo::isReady = state.videoReady == 1;
}

}  // namespace qb
