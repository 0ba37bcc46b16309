/*
 * Turns a skeleton's bones and one animation into world transforms. setupPose fills a vector of
 * BonePose indexed like bones_, applyAnimation layers sampled timeline values over it, and
 * computeWorld combines each bone with its parent. Start each frame from a fresh setupPose:
 * applyAnimation adds and multiplies in place, so a second run on the same pose would pile up its
 * offsets.
 */
#include <algorithm>
#include <cmath>

#include "eng/skeleton/skeleton_data.h"

namespace eng {

namespace {

// Reshapes the linear fraction between two keys; EASE at 0.25 gives 0.0625 * 2.5 = 0.156. STEP
// stays at 0, which holds the earlier key's value until the next key takes over.
float eased(SkeletonCurve curve, float t) {
    switch (curve) {
        case SkeletonCurve::LINEAR:
            return t;
        case SkeletonCurve::EASE:
            return t * t * (3 - 2 * t);
        case SkeletonCurve::EASE_IN:
            return t * t;
        case SkeletonCurve::EASE_OUT:
            return 1 - (1 - t) * (1 - t);
        case SkeletonCurve::STEP:
            return 0;
    }
    return t;
}

// The timeline's value at `time`: held before the first key and after the last.
void sample(const SkeletonTimeline& line, float time, float out[3]) {
    const auto& keys = line.keys;
    // Finds the first key strictly later than `time`, which relies on keys sorted by time. With
    // keys at 0, 1 and 2, time 1 lands in the segment from 1 to 2.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const SkeletonKey& k) { return t < k.time; });
    if (next == keys.begin() || next == keys.end()) {
        const SkeletonKey& k = next == keys.begin() ? keys.front() : keys.back();
        std::copy(k.value, k.value + 3, out);
        return;
    }
    const SkeletonKey& a = *(next - 1);
    const SkeletonKey& b = *next;
    const float span = b.time - a.time;
    // The curve comes from the key that opens the segment. Linear, keys at 1 and 3 with values 10
    // and 20: time 1.5 gives t = 0.25 and the value 12.5.
    const float t = eased(a.curve, span > 0 ? (time - a.time) / span : 1.0f);
    for (int i = 0; i < 3; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
}

}  // namespace

void SkeletonData::setupPose(std::vector<BonePose>& pose) const {
    pose.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonBone& b = bones_[i];
        pose[i] = BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.color};
    }
}

void SkeletonData::applyAnimation(const SkeletonAnimationData& animation, double time,
                                  std::vector<BonePose>& pose) {
    const float t = static_cast<float>(std::clamp(time, 0.0, static_cast<double>(animation.duration)));
    for (const SkeletonTimeline& line : animation.timelines) {
        // A timeline whose bone index lies outside the pose is skipped, not treated as an error.
        if (line.bone < 0 || static_cast<size_t>(line.bone) >= pose.size()) continue;
        BonePose& p = pose[static_cast<size_t>(line.bone)];
        float v[3];
        sample(line, t, v);
        // Translation, rotation and scale are relative to the set-up pose; colour and opacity
        // replace it.
        switch (line.kind) {
            case SkeletonTimeline::TRANSLATE:
                p.x += v[0];
                p.y += v[1];
                break;
            case SkeletonTimeline::ROTATE:
                p.rotation += v[0];
                break;
            case SkeletonTimeline::SCALE:
                p.scaleX *= v[0];
                p.scaleY *= v[1];
                break;
            case SkeletonTimeline::COLOR:
                p.color.r = v[0];
                p.color.g = v[1];
                p.color.b = v[2];
                break;
            case SkeletonTimeline::OPACITY:
                p.color.a = v[0];
                break;
        }
    }
}

void SkeletonData::computeWorld(const std::vector<BonePose>& pose, float scale,
                                std::vector<BoneWorld>& world) const {
    world.resize(bones_.size());
    // Stands in as the parent of bones whose parent index is negative, so `scale` reaches their
    // descendants through the chain.
    const BoneWorld figure{AffineTransform::scale(scale, scale), Color4F()};
    for (size_t i = 0; i < bones_.size() && i < pose.size(); ++i) {
        const BonePose& p = pose[i];
        const float r = p.rotation * kPi / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        // Scale acts along the bone's own axes, before rotation: at 90 degrees with scaleX 2, (1,
        // 0) goes to (0, 2).
        const AffineTransform local{cs * p.scaleX, sn * p.scaleX, -sn * p.scaleY, cs * p.scaleY, p.x, p.y};
        // Parents come before their children, so the parent's world is already current.
        const int parent = bones_[i].parent;
        const BoneWorld& up = parent >= 0 ? world[static_cast<size_t>(parent)] : figure;
        world[i].transform = up.transform.concat(local);
        world[i].color = Color4F(up.color.r * p.color.r, up.color.g * p.color.g, up.color.b * p.color.b,
                                 up.color.a * p.color.a);
    }
}

}  // namespace eng
