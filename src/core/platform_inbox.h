#pragma once

#include <functional>

namespace qb {

// Moves what the host's entry points raised (on any thread, as atomics) into the game's state, on the
// main thread: each purchase is handed to the purchase handler once (the coin store adds 1 to its
// stored "item_bought" + store id counter, so two purchases of one id before a poll are both
// credited), a finished video sets NodeRewardedVideo::isWatchFinish, a video status sets
// NodeRewardedVideo::isReady. Safe to call as often as wanted: what it takes is gone from the host
// side. Start-up runs it after every frame; the watcher and the purchase poll run it before they look.
void mergePlatformState();

// Who credits a purchase, by store id: the coin store, registered by the composition root. Without
// one, purchases are taken from the host and dropped.
void setPurchaseHandler(std::function<void(int storeId)> handler);

}  // namespace qb
