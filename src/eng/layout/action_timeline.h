#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/action/action.h"
#include "eng/layout/timeline_data.h"

namespace eng {

class Node;

// Plays the key frames of a layout's timeline, 60 frames a second, on the node it runs on: the
// layout's root, or any node whose children bear the same names. It never finishes by itself, so
// one timeline can be played again and again (open, then close) while its node lives.
//
// Frames are whole: playing from frame a, the node shows frame a at once and frame a + n after n
// sixtieths of a second (scaled by the speed). Played once, it stops on the end frame; looping, it
// shows a..b and starts over at a. Tweened properties are set on every frame played; held ones
// (visibility, sprite frame) only when their key frame changes or after a jump, so the game may
// hide or reskin a node between key frames.
class ActionTimeline : public Action {
  public:
    static constexpr int kFramesPerSecond = 60;

    static ActionTimeline* create();
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init() { return init(std::make_shared<TimelineData>()); }
    bool init(std::shared_ptr<const TimelineData> data);

    // --- playing ------------------------------------------------------------
    // Plays from startFrame to the timeline's last frame.
    void gotoFrameAndPlay(int startFrame, bool loop = true);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows the frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    int getCurrentFrame() const { return currentFrame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    // The last frame of the whole timeline.
    int getDuration() const { return duration_; }
    void setDuration(int frames) { duration_ = frames; }

    void setTimeSpeed(float speed) { speed_ = speed; }

    // Called each time playing reaches the end frame of its range (every round when looping).
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }

    // --- Action -------------------------------------------------------------
    ActionTimeline* clone() const override;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(double dt) override;

    // The node a track path names under `root` (nullptr when a name is missing).
    static Node* findNode(Node* root, const std::vector<std::string>& pathParts);

  protected:
    friend class Factory;
    ActionTimeline() = default;

  private:
    void showFrame(int frame, bool jumped);
    void reportUnresolved(const TimelineTrack& track) const;

    std::shared_ptr<const TimelineData> data_;
    int duration_ = 0;
    float speed_ = 1.0f;

    int startFrame_ = 0, endFrame_ = 0, currentFrame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool positioned_ = false;  // a frame was chosen (so a later target shows it at once)
    double time_ = 0;          // seconds played since startFrame_

    // Per track: the key index last applied for the held properties (-1: none yet).
    struct HeldState {
        int visible = -1;
        int frame = -1;
    };
    std::vector<HeldState> held_;
    mutable bool unresolvedReported_ = false;

    std::function<void()> lastFrameCallback_;
};

}  // namespace eng
