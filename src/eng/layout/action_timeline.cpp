/*
 * Turns elapsed time into whole frame numbers and writes the sampled key-frame values onto the
 * target's node tree. The goto methods choose a range and show a frame at once; step() then
 * advances time_ while playing_ is set, and both end in showFrame(), which finds a track's node by
 * name and applies its properties. The key frames are shared and read-only, while held_ runs
 * parallel to the tracks and remembers the visibility and sprite-frame keys last applied. A goto
 * must come before resume(), and may come before a target is attached.
 */
#include "eng/layout/action_timeline.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "eng/base/checked.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/image_view.h"

namespace eng {

namespace {

// A step that lands within 1e-6 s of a frame boundary counts as reaching it.
constexpr double kFrameEpsilon = Action::kTimeEpsilon * ActionTimeline::kFramesPerSecond;

// Index of the last key at or before `frame` (0 before the first key).
template <typename T>
int keyIndexAt(const KeyFrames<T>& keys, int frame) {
    // The binary search needs keys sorted by frame. With keys at 0, 10 and 20, frame 15 finds the
    // key at 20 (index 2), so the result is 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const std::pair<int, T>& k) { return f < k.first; });
    return it == keys.begin() ? 0 : static_cast<int>(it - keys.begin()) - 1;
}

// Blends between the keys around a frame and holds the end values outside them. The list must not
// be empty; showFrame checks that first.
template <typename T, typename Lerp>
T sample(const KeyFrames<T>& keys, int frame, Lerp lerp) {
    if (frame <= keys.front().first) return keys.front().second;
    if (frame >= keys.back().first) return keys.back().second;
    int i = keyIndexAt(keys, frame);
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    // The early returns leave front < frame < back, so i + 1 exists and the divisor is above 0.
    // Keys (10, 0) and (20, 100) give t = 0.5 and the value 50 at frame 15.
    float t = static_cast<float>(frame - a.first) / static_cast<float>(b.first - a.first);
    return lerp(a.second, b.second, t);
}

float lerpFloat(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerpVec(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// Rounds, then clamps before the cast so that the value cannot wrap: 127.5 becomes 128, 260
// becomes 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
Color3B lerpColor(Color3B a, Color3B b, float t) {
    return {toByte(lerpFloat(a.r, b.r, t)), toByte(lerpFloat(a.g, b.g, t)), toByte(lerpFloat(a.b, b.b, t))};
}

void showSpriteFrame(Node* node, const std::string& name) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setSpriteFrame(name);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(name);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(name);
    }
}

}  // namespace

ActionTimeline* ActionTimeline::create() { return createAndInit<ActionTimeline>(); }

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return createAndInit<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    if (!data) return false;
    data_ = std::move(data);
    duration_ = data_->duration;
    speed_ = data_->speed;
    endFrame_ = duration_;
    held_.assign(data_->tracks.size(), HeldState{});
    return true;
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    // A start past the last frame gives a range of that one frame.
    gotoFrameAndPlay(startFrame, std::max(startFrame, duration_), startFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    gotoFrameAndPlay(startFrame, endFrame, startFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop) {
    startFrame_ = std::max(0, startFrame);
    endFrame_ = std::max(startFrame_, endFrame);
    int current = std::clamp(currentFrame, startFrame_, endFrame_);
    loop_ = loop;
    playing_ = true;
    positioned_ = true;
    // Time counts from the start of the range, not from the current frame: range 10..70 with
    // current 40 gives 30 / 60 = 0.5 s, from which step() works out frame 40 again.
    time_ = static_cast<double>(current - startFrame_) / kFramesPerSecond;
    showFrame(current, true);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    frame = std::max(0, frame);
    startFrame_ = frame;
    // The range runs on to the last frame, so that resume() can play on from here.
    endFrame_ = std::max(frame, duration_);
    playing_ = false;
    positioned_ = true;
    time_ = 0;
    showFrame(frame, true);
}

void ActionTimeline::pause() { playing_ = false; }

void ActionTimeline::resume() {
    if (positioned_) playing_ = true;
}

// The copy shares the key frames and takes the duration, speed and tag. Range, position and
// callback are not carried over, so it needs a goto of its own.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = ActionTimeline::create(data_);
    copy->duration_ = duration_;
    copy->endFrame_ = duration_;
    copy->speed_ = speed_;
    copy->setTag(getTag());
    return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    held_.assign(data_->tracks.size(), HeldState{});
    // A goto made without a target could record its frame but not show it, so it is shown now.
    if (positioned_) showFrame(currentFrame_, true);
}

void ActionTimeline::step(double dt) {
    if (!playing_) return;
    // The callback may drop the last reference to this timeline (say, by removing its node).
    RefPtr<ActionTimeline> keep(this);

    time_ += dt * speed_;
    // Frame counts go through checkedInt and 64 bits: a fast speed or a range up to INT_MAX must
    // neither overflow nor cast out of range.
    const int played = checkedInt(std::floor(time_ * kFramesPerSecond + kFrameEpsilon), 0, INT_MAX);
    const long long span = static_cast<long long>(endFrame_) - startFrame_;
    bool reachedEnd = false;

    if (!loop_) {
        int frame =
            static_cast<int>(std::min<long long>(static_cast<long long>(startFrame_) + played, endFrame_));
        if (frame != currentFrame_) showFrame(frame, false);
        if (frame == endFrame_) {
            playing_ = false;
            reachedEnd = true;
        }
    } else {
        // A round shows start..end, each frame once.
        const long long period = span + 1;
        const int before =
            checkedInt(std::floor((time_ - dt * speed_) * kFramesPerSecond + kFrameEpsilon), 0, INT_MAX);
        // Adding 1 moves the change of quotient from the wrap to the end frame. For 0..9 the
        // period is 10: going from 8 to 9 compares 10 / 10 with 9 / 10 and reports the end; going
        // on to 10 compares 11 / 10 with 10 / 10 and does not repeat it.
        reachedEnd = (played + 1LL) / period > (before + 1LL) / period;
        const long long rounds = played / period;
        // Whole rounds come off the time, so it stays small and the remainder carries into the
        // next round.
        if (rounds > 0) time_ -= static_cast<double>(rounds) * static_cast<double>(period) / kFramesPerSecond;
        int frame = static_cast<int>(startFrame_ + played % period);
        if (frame != currentFrame_) showFrame(frame, frame < currentFrame_);
    }
    if (reachedEnd && lastFrameCallback_) {
        // A copy is called because the callback may set another one, which would destroy the
        // function while it runs.
        auto callback = lastFrameCallback_;
        callback();
    }
}

Node* ActionTimeline::findNode(Node* root, const std::vector<std::string>& pathParts) {
    Node* node = root;
    for (const auto& name : pathParts) {
        if (!node) return nullptr;
        node = node->getChildByName(name);
    }
    return node;
}

void ActionTimeline::showFrame(int frame, bool jumped) {
    currentFrame_ = frame;
    // The frame is already recorded, so startWithTarget can show it later.
    if (!target_) return;
    for (size_t i = 0; i < data_->tracks.size(); ++i) {
        const TimelineTrack& track = data_->tracks[i];
        Node* node = findNode(target_, track.pathParts);
        if (!node) {
            reportUnresolved(track);
            continue;
        }
        if (!track.position.empty()) node->setPosition(sample(track.position, frame, lerpVec));
        if (!track.scale.empty()) {
            Vec2 s = sample(track.scale, frame, lerpVec);
            node->setScaleX(s.x);
            node->setScaleY(s.y);
        }
        if (!track.rotation.empty()) node->setRotation(sample(track.rotation, frame, lerpFloat));
        if (!track.opacity.empty()) node->setOpacity(toByte(sample(track.opacity, frame, lerpFloat)));
        if (!track.color.empty()) node->setColor(sample(track.color, frame, lerpColor));

        HeldState& held = held_[i];
        if (!track.visible.empty()) {
            int k = keyIndexAt(track.visible, frame);
            // With keys at 0 and 30, playing through frames 1 to 29 leaves the node's visibility
            // alone.
            if (jumped || k != held.visible) node->setVisible(track.visible[k].second);
            held.visible = k;
        }
        if (!track.frame.empty()) {
            int k = keyIndexAt(track.frame, frame);
            if (jumped || k != held.frame) showSpriteFrame(node, track.frame[k].second);
            held.frame = k;
        }
    }
}

void ActionTimeline::reportUnresolved(const TimelineTrack& track) const {
    // A quick way out, as a missing node is met again on later frames.
    if (unresolvedReported_) return;
    unresolvedReported_ = true;
    // Once per (node, path) for the whole run: the same popup is opened again and again.
    static std::unordered_set<std::string> reported;
    std::string key = (target_ ? target_->getName() : std::string()) + "|" + track.path;
    if (reported.insert(key).second) {
        std::fprintf(stderr, "quimbo: timeline: no node \"%s\" under \"%s\"; its key frames are skipped\n",
                     track.path.c_str(), target_ ? target_->getName().c_str() : "");
    }
}

}  // namespace eng
