#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"

class b2World;

namespace eng {

class Scene;
class PhysicsBody;
class PhysicsContact;

// The Box2D world of one scene. Made by attach(scene), owned by the scene, and stepped by a
// per-frame timer on it at a fixed time step, so it pauses and stops with the scene. Points map to
// metres at a fixed scale: raw points would break Box2D's speed limits.
//
// One step: bodies whose nodes entered the scene join and those whose nodes left it go; bodies
// that follow their nodes take the velocity to reach them; Box2D steps (contact listeners run
// inside); changes asked for meanwhile are applied; dynamic bodies move their nodes.
class PhysicsWorld : public Ref {
  public:
    static constexpr float kPointsPerMetre = 32.0f;
    static constexpr double kTimeStep = 1.0 / 60.0;
    // A long hitch is dropped rather than replayed all at once.
    static constexpr int kMaxStepsPerFrame = 4;
    // A node that a follower body would have to chase faster than this jumped: the body jumps too.
    static constexpr float kMaxFollowSpeed = 3000.0f;

    // The scene's world, made on first call.
    static PhysicsWorld* attach(Scene* scene);
    // The scene's world, or nullptr.
    static PhysicsWorld* of(const Scene* scene);
    ~PhysicsWorld() override;

    // Points per second squared.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return gravity_; }

    // How two touching bodies' restitutions combine: the larger one (the default: a superball
    // bounces off anything), or their product (a dead surface stops any ball).
    enum class RestitutionMix { MAX, PRODUCT };
    void setRestitutionMix(RestitutionMix mix) { restitutionMix_ = mix; }
    RestitutionMix getRestitutionMix() const { return restitutionMix_; }

    // Advances by dt seconds (the scene's timer calls this every frame).
    void step(double dt);
    bool isLocked() const;
    Scene* getScene() const { return scene_; }
    size_t getBodyCount() const { return bodies_.size(); }
    const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }

    static Vec2 toPoints(float mx, float my) { return {mx * kPointsPerMetre, my * kPointsPerMetre}; }

  protected:
    PhysicsWorld();

  private:
    friend class PhysicsBody;
    struct Impl;
    bool init(Scene* scene);

    void refreshMembership();
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void pushNodePoses(double seconds);
    void pullBodyPoses();
    void defer(std::function<void()> change);
    void runDeferred();
    // Contact-begin listeners of this world's scene; false when one of them asked to ignore it.
    bool dispatchContactBegin(PhysicsContact& contact);

    Scene* scene_ = nullptr;
    std::unique_ptr<Impl> impl_;
    std::vector<PhysicsBody*> bodies_;  // in the world, in order of joining
    Vec2 gravity_;
    double accumulator_ = 0;
    bool stepping_ = false;
    RestitutionMix restitutionMix_ = RestitutionMix::MAX;
};

}  // namespace eng
