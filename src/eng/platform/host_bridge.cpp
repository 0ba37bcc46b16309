#include "eng/platform/host_bridge.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace eng::platform {
namespace {

NullBridge gNullBridge;
std::atomic<HostBridge*> gBridge{nullptr};

// What the entry points raised since the last take. They may run on the host's own thread, so they
// only touch these atomics; the main thread takes them all at once.
std::atomic<int> gVideosWatched{0};
std::atomic<int> gPendingVideoStatus{-1};
std::atomic<int> gLastVideoStatus{-1};
std::array<std::atomic<int>, kMaxStoreId + 1> gPurchases{};
// Set after a purchase count rises, so a take with nothing bought skips the scan.
std::atomic<bool> gPurchaseRaised{false};

}  // namespace

// --- recording bridge --------------------------------------------------------------------

void RecordingBridge::logEvent(const std::string& name, const std::string& params) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back({name, params});
}

void RecordingBridge::sendMessage(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(code);
}

int RecordingBridge::getValue(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = values_.find(id);
    return it == values_.end() ? -1 : it->second;
}

std::string RecordingBridge::getText(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

void RecordingBridge::setText(int id, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_[id] = text;
}

void RecordingBridge::setValue(int id, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[id] = value;
}

std::vector<RecordingBridge::Event> RecordingBridge::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<int> RecordingBridge::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

void RecordingBridge::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    messages_.clear();
}

int RecordingBridge::countEvents(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.name == name; }));
}

// --- the bridge in use -------------------------------------------------------------------

void setBridge(HostBridge* bridge) { gBridge.store(bridge); }

HostBridge& bridge() {
    HostBridge* b = gBridge.load();
    return b ? *b : gNullBridge;
}

void logEvent(const std::string& name, const std::string& params) { bridge().logEvent(name, params); }
void sendMessage(int code) { bridge().sendMessage(code); }
int getValue(int id) { return bridge().getValue(id); }
std::string getText(int id) { return bridge().getText(id); }

// --- native entry points -----------------------------------------------------------------

void nativeVideoWatched() { gVideosWatched.fetch_add(1); }

void nativeVideoStatus(int ready) {
    gLastVideoStatus.store(ready);
    gPendingVideoStatus.store(ready);
}

void nativeItemBought(int storeId) {
    if (storeId < 0 || storeId > kMaxStoreId) {
        // A paid purchase must not vanish silently; an id we cannot hold is at least reported.
        std::fprintf(stderr, "platform: purchase of unknown store id %d ignored\n", storeId);
        return;
    }
    gPurchases[static_cast<size_t>(storeId)].fetch_add(1);
    gPurchaseRaised.store(true);
}

void nativeOfferwallStatus(int) {}
void nativeShowOwnAd(int) {}

PendingPlatformState takePendingPlatformState() {
    PendingPlatformState state;
    state.videosWatched = gVideosWatched.exchange(0);
    state.videoReady = gPendingVideoStatus.exchange(-1);
    // A purchase landing during the scan is either taken now or leaves the flag set for the next take.
    if (gPurchaseRaised.exchange(false)) {
        for (size_t id = 0; id < gPurchases.size(); ++id) {
            const int n = gPurchases[id].exchange(0);
            if (n > 0) state.purchases[static_cast<int>(id)] = n;
        }
    }
    return state;
}

int lastVideoStatus() { return gLastVideoStatus.load(); }

}  // namespace eng::platform
