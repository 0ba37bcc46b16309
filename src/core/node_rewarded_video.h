#pragma once

#include "eng/scene/node.h"

namespace qb {

// What a requested rewarded video is for (NodeRewardedVideo::type).
enum VideoRequestType : int {
    kVideoFreeCoins = 0,    // home screen
    kVideoJackpotBall = 1,  // jackpot mini-game
    kVideoFiveMoves = 2,    // out of shots: five more
    kVideoThreeMoves = 3,   // out of shots: three more
    kVideoGiftBooster = 4,  // pre-level gift booster
};

// The watcher every scene adds: once a second it merges what the host reported and, when a video was
// watched to the end, posts "msg_video_watched" once. Observers read `type` to pick the reward.
class NodeRewardedVideo : public eng::Node {
  public:
    static constexpr const char* kWatchedNotification = "msg_video_watched";

    static NodeRewardedVideo* create();
    bool init() override;
    ~NodeRewardedVideo() override;

    // Stores the purpose in `type` and asks the host for a video (message 8).
    static void requestRewardedVideo(VideoRequestType requestType);

    // The tick: merges pending host reports, then posts the notification if a video was watched.
    void tick(float dt);

    // Main-thread state; the host's entry points reach it only through mergePlatformState().
    static int type;            // last requested VideoRequestType, -1 at start
    static bool isReady;        // a video is ready to show
    static bool isWatchFinish;  // a watched video waits for the next tick

    // Back to the start-of-run values (tests).
    static void resetState();

  protected:
    NodeRewardedVideo() = default;
    friend class eng::Factory;
};

}  // namespace qb
