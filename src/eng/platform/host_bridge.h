#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng::platform {

// The three calls the game makes to the host (the app's Java part on a phone, the desktop host here).
class HostBridge {
  public:
    virtual ~HostBridge() = default;
    virtual void logEvent(const std::string& name, const std::string& params) = 0;
    virtual void sendMessage(int code) = 0;
    // -1 when the host has no such value.
    virtual int getValue(int id) = 0;
    // A text the host reports (a store's localised price); empty when it has none.
    virtual std::string getText(int id) {
        (void)id;
        return {};
    }
};

// Answers -1 and ignores everything.
class NullBridge : public HostBridge {
  public:
    void logEvent(const std::string&, const std::string&) override {}
    void sendMessage(int) override {}
    int getValue(int) override { return -1; }
};

// Records every call; tests script the answers of getValue.
class RecordingBridge : public HostBridge {
  public:
    struct Event {
        std::string name, params;
    };
    void logEvent(const std::string& name, const std::string& params) override;
    void sendMessage(int code) override;
    int getValue(int id) override;

    void setValue(int id, int value);
    std::string getText(int id) override;
    void setText(int id, const std::string& text);
    std::vector<Event> events() const;
    std::vector<int> messages() const;
    void clear();
    // Count of logged events with that name.
    int countEvents(const std::string& name) const;

  private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<int> messages_;
    std::map<int, int> values_;
    std::map<int, std::string> texts_;
};

// The bridge the game talks to (a NullBridge until the host sets one). Not owned.
void setBridge(HostBridge* bridge);
HostBridge& bridge();

// Convenience forms of the three outgoing calls.
void logEvent(const std::string& name, const std::string& params);
void sendMessage(int code);
std::string getText(int id);
int getValue(int id);

// --- the five native entry points: may run on any thread; they only touch atomics ---------
void nativeVideoWatched();
void nativeVideoStatus(int ready);
void nativeItemBought(int storeId);      // counted per id; two before a take count as two
void nativeOfferwallStatus(int status);  // does nothing
void nativeShowOwnAd(int which);         // does nothing

// --- main-thread side: what arrived since the last call -----------------------------------
struct PendingPlatformState {
    int videosWatched = 0;         // completed videos since the last take
    int videoReady = -1;           // last reported status, -1 if none since the last take
    std::map<int, int> purchases;  // store id -> completed purchases since the last take
};
// Takes (and clears) what the entry points raised; the main thread merges it into the store.
PendingPlatformState takePendingPlatformState();
// The most recent video status ever reported (-1 if none).
int lastVideoStatus();

// Store ids 0..kMaxStoreId are counted; a purchase of any other id is reported on stderr.
constexpr int kMaxStoreId = 128;

}  // namespace eng::platform
