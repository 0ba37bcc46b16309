#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/geometry.h"

namespace eng {

struct SkeletonEvent {
    std::string name;
    float time = 0;  // seconds from the animation's start
};

// A bone in its set-up pose, relative to its parent: position in points, rotation in degrees
// counter-clockwise, scale; colour and opacity multiply into every part on it and below it.
struct SkeletonBone {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color4F color;  // alpha is the opacity
};

// A colour the game may set at run time (a shell taking its bubble's colour).
struct SkeletonSlot {
    std::string name;
    Color4B color;  // the file's default
};

// One corner of a part's triangles, in its bone's space. Vertices filled from a slot keep only
// their alpha and a tone (-1 darker .. 1 lighter) and take the slot's colour when drawn.
struct SkeletonVertex {
    Vec2 position;
    Color4B color;
    float tone = 0;
    bool fromSlot = false;
};

// A shape on a bone, already built into triangles: vertices [first, first + count) of the data.
struct SkeletonPart {
    int bone = 0;
    int slot = -1;
    float z = 0;
    uint32_t first = 0, count = 0;
};

enum class SkeletonCurve : uint8_t { LINEAR, EASE, EASE_IN, EASE_OUT, STEP };

// A key of a bone timeline. value: translate x, y; rotate angle; scale x, y; colour r, g, b (0..1);
// opacity 0..1. `curve` shapes the way to the next key.
struct SkeletonKey {
    float time = 0;
    float value[3] = {0, 0, 0};
    SkeletonCurve curve = SkeletonCurve::LINEAR;
};

struct SkeletonTimeline {
    enum Kind : uint8_t { TRANSLATE, ROTATE, SCALE, COLOR, OPACITY };
    int bone = 0;
    Kind kind = TRANSLATE;
    std::vector<SkeletonKey> keys;  // sorted by time, at least one
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events;  // sorted by time, all within [0, duration]
    std::vector<SkeletonTimeline> timelines;
};

// A bone's pose relative to its parent, as the animations leave it.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color4F color;
};

// Where a bone is in the skeleton's space (before the node's transform) and its accumulated tint.
struct BoneWorld {
    AffineTransform transform;
    Color4F color;
};

// What a ".skel" file holds: the figure's size, its bones, slots and parts, and its animations.
// Shared by every skeleton made from the same file.
class SkeletonData {
  public:
    // Reads a ".skel" file through the search paths; parsed files are cached by full path.
    // A missing or malformed file gives nullptr and a message on stderr (once per file).
    static std::shared_ptr<const SkeletonData> load(const std::string& skelFile);
    // Parses the JSON text itself; `error` receives a readable reason on failure.
    static std::shared_ptr<const SkeletonData> parse(const std::string& json, std::string* error = nullptr);

    const Size& getSize() const { return size_; }
    const std::vector<SkeletonAnimationData>& getAnimations() const { return animations_; }
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

    const std::vector<SkeletonBone>& getBones() const { return bones_; }
    const std::vector<SkeletonSlot>& getSlots() const { return slots_; }
    // In drawing order (by z, then as listed).
    const std::vector<SkeletonPart>& getParts() const { return parts_; }
    const std::vector<SkeletonVertex>& getVertices() const { return vertices_; }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;

    // --- posing -----------------------------------------------------------
    // `pose` gets one entry per bone, in the set-up pose.
    void setupPose(std::vector<BonePose>& pose) const;
    // Overrides the bones the animation keys with their values at `time` (seconds, clamped to the
    // animation); the others keep what `pose` holds.
    static void applyAnimation(const SkeletonAnimationData& animation, double time,
                               std::vector<BonePose>& pose);
    // Chains the poses down the bone tree; `scale` scales the whole figure. `world` is resized
    // to the bone count (no allocation once it has that size).
    void computeWorld(const std::vector<BonePose>& pose, float scale, std::vector<BoneWorld>& world) const;

  private:
    friend struct SkeletonReader;
    Size size_{100, 100};
    std::vector<SkeletonAnimationData> animations_;
    std::vector<SkeletonBone> bones_;
    std::vector<SkeletonSlot> slots_;
    std::vector<SkeletonPart> parts_;
    std::vector<SkeletonVertex> vertices_;
};

}  // namespace eng
