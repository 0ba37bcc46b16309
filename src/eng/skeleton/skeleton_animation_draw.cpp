/*
 * Turns the tracks' current entries into bone transforms and the parts into one batch of
 * triangles. Both draw and getBoneWorld go through updatePose, so the first of them after the pose
 * is marked dirty pays for the rebuild and the next one reuses world_. Colours are multiplied on
 * the way: vertex or slot colour, then the bone's tint, then the node's displayed colour and
 * opacity.
 */
#include <algorithm>
#include <cmath>

#include "eng/skeleton/skeleton_animation.h"

namespace eng {

namespace {

// Clamping comes first because converting an out-of-range float to uint8_t is undefined; the added
// 0.5 rounds to nearest, so 177.5 gives 178 and 255 stays 255.
uint8_t scaled(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Towards white (tone > 0) or black (tone < 0) in 0..255 floats.
float toned(float v, float tone) { return tone >= 0 ? v + (255.0f - v) * tone : v * (1 + tone); }

}  // namespace

void SkeletonAnimation::updatePose() {
    if (!poseDirty_) return;
    poseDirty_ = false;
    data_->setupPose(pose_);
    if (!setupPose_) {
        for (const Track& t : tracks_) {
            const TrackEntry* e = t.current.get();
            // An entry still waiting for its delay does not pose the figure yet.
            if (!e || !e->started_) continue;
            SkeletonData::applyAnimation(*e->animation_, e->getAnimationTime(), pose_);
        }
    }
    data_->computeWorld(pose_, scale_, world_);
}

// The pointer goes into world_, so a later pose overwrites what it shows.
const BoneWorld* SkeletonAnimation::getBoneWorld(const std::string& bone) {
    const int i = data_->findBone(bone);
    if (i < 0) return nullptr;
    updatePose();
    return &world_[static_cast<size_t>(i)];
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    const auto& parts = data_->getParts();
    if (parts.empty() || displayedOpacity_ == 0) return;
    updatePose();

    const auto& source = data_->getVertices();
    const float nodeR = displayedColor_.r / 255.0f, nodeG = displayedColor_.g / 255.0f,
                nodeB = displayedColor_.b / 255.0f, nodeA = displayedOpacity_ / 255.0f;
    vertices_.clear();
    for (const SkeletonPart& part : parts) {
        const BoneWorld& bone = world_[static_cast<size_t>(part.bone)];
        const float a = bone.color.a * nodeA;
        // About half of one 8-bit step: such a part would be all but invisible, so its vertices
        // are skipped.
        if (a <= 0.002f) continue;
        const float r = bone.color.r * nodeR, g = bone.color.g * nodeG, b = bone.color.b * nodeB;
        const Color4B slot = part.slot >= 0 ? slotColors_[static_cast<size_t>(part.slot)] : Color4B::WHITE;
        const AffineTransform& m = bone.transform;
        for (uint32_t i = part.first, end = part.first + part.count; i < end; ++i) {
            const SkeletonVertex& v = source[i];
            float cr = v.color.r, cg = v.color.g, cb = v.color.b, ca = v.color.a;
            // With a slot red of 100, a tone of 0.5 gives 177.5 and a tone of -0.5 gives 50.
            if (v.fromSlot) {
                cr = toned(slot.r, v.tone);
                cg = toned(slot.g, v.tone);
                cb = toned(slot.b, v.tone);
                ca = ca * slot.a / 255.0f;
            }
            vertices_.push_back(
                Renderer::Vertex{m.apply(v.position),
                                 Color4B(scaled(cr * r), scaled(cg * g), scaled(cb * b), scaled(ca * a))});
        }
    }
    if (!vertices_.empty())
        renderer.drawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), transform, globalZ);
}

}  // namespace eng
