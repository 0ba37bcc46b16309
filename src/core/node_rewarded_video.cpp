/*
 * Shares one set of static flags between all watcher nodes: a request records its purpose and
 * messages the host, and a repeating tick merges the host's reports and turns a finished video
 * into a notification.
 */
#include "core/node_rewarded_video.h"

#include "core/java_bridge.h"
#include "core/platform_inbox.h"
#include "eng/runtime/notification_center.h"

namespace qb {

int NodeRewardedVideo::type = -1;
bool NodeRewardedVideo::isReady = false;
bool NodeRewardedVideo::isWatchFinish = false;

namespace {
constexpr const char* kTickKey = "rewarded_video_tick";
}  // namespace

NodeRewardedVideo* NodeRewardedVideo::create() { return eng::createAndInit<NodeRewardedVideo>(); }

bool NodeRewardedVideo::init() {
    if (!Node::init()) return false;
    schedule([this](float dt) { tick(dt); }, 1.0f, kTickKey);
    return true;
}

NodeRewardedVideo::~NodeRewardedVideo() { unschedule(kTickKey); }

void NodeRewardedVideo::requestRewardedVideo(VideoRequestType requestType) {
    type = requestType;
    sendMessageToJava(kMessageRewardedVideo);
}

void NodeRewardedVideo::tick(float) {
    mergePlatformState();
    if (!isWatchFinish) return;
    // Cleared before posting: the flag is shared, so another watcher's later tick does not
    // announce the same video again.
    isWatchFinish = false;
    eng::NotificationCenter::getInstance()->postNotification(kWatchedNotification);
}

void NodeRewardedVideo::resetState() {
    type = -1;
    isReady = false;
    isWatchFinish = false;
}

}  // namespace qb
