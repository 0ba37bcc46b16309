#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/render/renderer.h"
#include "eng/scene/node.h"
#include "eng/skeleton/skeleton_data.h"
#include "eng/skeleton/track_entry.h"

namespace eng {

// A skeleton character as a node: plays the named animations of a ".skel" file on tracks, poses
// its bones from them and draws its parts, centred on the node's origin, as one batch of triangles
// with the node's transform, colour and opacity. Its listeners are called on the frame the
// animation time reaches each moment.
//
// Posing: every frame starts from the set-up pose; the tracks are applied in order, a later track
// overriding what an earlier one keys.
//
// Timing: the node's per-frame update advances every track by dt x time scale. An entry's start
// listener fires on the first update after it becomes current (before it advances); an event
// fires on the update whose time reaches the event's time; complete fires each time the track
// time reaches the end of the animation (every loop for a looping one); end fires once for an
// entry that started, when it is replaced or the entry queued behind it takes over.
class SkeletonAnimation : public Node {
  public:
    using EntryListener = std::function<void(TrackEntry*)>;
    using EventListener = std::function<void(TrackEntry*, const SkeletonEvent&)>;
    static constexpr int kMaxTracks = 16;

    // The ".atlas" only pairs with the ".skel" by name: every part is drawn from the ".skel" itself.
    // `scale` scales the figure (not the node). A missing or unreadable ".skel" gives a skeleton
    // without animations that draws nothing, and one message on stderr.
    static SkeletonAnimation* createWithFile(const std::string& skelFile, const std::string& atlasFile,
                                             float scale = 1.0f);
    // The name the binary skeleton exports are loaded by; our files are JSON either way.
    static SkeletonAnimation* createWithBinaryFile(const std::string& skelFile, const std::string& atlasFile,
                                                   float scale = 1.0f);
    ~SkeletonAnimation() override;
    bool initWithFile(const std::string& skelFile, const std::string& atlasFile, float scale);

    // --- tracks -----------------------------------------------------------
    // Replaces what plays on the track (the queue behind it is dropped). nullptr, with a
    // message, when the animation does not exist; the track is then left as it was.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues an animation behind the track's last one. delay > 0: it takes over that many seconds
    // after the previous one started; delay <= 0: when the previous one completes (a looping one:
    // at the end of its current loop), shifted by delay. On an empty track it starts after delay.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Puts the figure back into its rest pose; the tracks keep playing.
    void setToSetupPose();
    const std::string& getSkeletonFile() const { return file_; }
    const SkeletonData& getData() const { return *data_; }

    // --- slots --------------------------------------------------------------
    // The colour of every part filled from the slot (alpha included). False, with a message once,
    // when the file has no such slot.
    bool setSlotColor(const std::string& slot, const Color4B& color);
    // The slot's current colour; white when there is no such slot.
    Color4B getSlotColor(const std::string& slot) const;

    // The bone's place in the node's space and its tint, as the current frame poses it; nullptr
    // for a bone the file does not have.
    const BoneWorld* getBoneWorld(const std::string& bone);

    // --- listeners (one of each, for every track) ---------------------------
    void setStartListener(EntryListener l) { startListener_ = std::move(l); }
    void setCompleteListener(EntryListener l) { completeListener_ = std::move(l); }
    void setEndListener(EntryListener l) { endListener_ = std::move(l); }
    void setEventListener(EventListener l) { eventListener_ = std::move(l); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class Factory;
    SkeletonAnimation();

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        unsigned generation = 0;  // bumped when setAnimation replaces the track's contents
    };
    Track* trackAt(int index, bool create);
    std::shared_ptr<TrackEntry> makeEntry(const std::string& name, bool loop);
    void advanceTrack(int index, double delta);
    // Plays `entry` up to track time `to`, firing its events and completions. False when a
    // listener changed the track or took the skeleton out of the scene.
    bool advanceEntry(int index, TrackEntry& entry, double to);
    bool stillCurrent(int index, unsigned generation) const;
    static void fire(const EntryListener& listener, TrackEntry& e);
    void fireStart(TrackEntry& e);
    void completeCycle(TrackEntry& e);  // marks the cycle complete, then fires
    void fireEnd(TrackEntry& e);
    void fireEvent(TrackEntry& e, const SkeletonEvent& ev);
    void adoptData(std::shared_ptr<const SkeletonData> data);
    void updatePose();  // when the tracks moved since the last pose

    std::shared_ptr<const SkeletonData> data_;
    std::string file_;
    float scale_ = 1;
    float timeScale_ = 1;
    bool setupPose_ = false;
    std::vector<Track> tracks_;
    // Entries taken off a track, kept until the frame's listeners are done with them.
    std::vector<std::shared_ptr<TrackEntry>> retired_;
    bool inUpdate_ = false;
    EntryListener startListener_, completeListener_, endListener_;
    EventListener eventListener_;

    // Sized once per file, so that a frame allocates nothing.
    std::vector<BonePose> pose_;
    std::vector<BoneWorld> world_;
    std::vector<Color4B> slotColors_;
    std::vector<Renderer::Vertex> vertices_;
    bool poseDirty_ = true;
};

}  // namespace eng
