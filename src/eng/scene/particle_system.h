#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/value.h"
#include "eng/scene/node.h"

namespace eng {

// A particle emitter read from a particle plist (the keys particle editors write), simulated on
// the node's per-frame update and drawn as soft discs. Storage is sized once from the file's
// particle count, so a burst allocates nothing per particle or per frame.
class ParticleSystem : public Node {
  public:
    static constexpr float DURATION_INFINITY = -1.0f;

    // Where live particles sit when the emitter moves: FREE leaves them where they were emitted
    // (trails), RELATIVE keeps them in the emitter's parent, GROUPED moves them with the emitter.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    enum class EmitterMode { GRAVITY = 0, RADIUS = 1 };

    // Everything a particle file configures, already read and defaulted.
    struct Config {
        int totalParticles = 0;
        float duration = DURATION_INFINITY;
        float emissionRate = 0;
        float life = 1, lifeVar = 0;
        float angle = 90, angleVar = 0;  // degrees, counter-clockwise from +x
        float startSize = 10, startSizeVar = 0;
        float endSize = -1, endSizeVar = 0;  // -1: the start size
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
        Vec2 sourcePosition;  // the node's initial position
        Vec2 positionVar;
        EmitterMode mode = EmitterMode::GRAVITY;
        // gravity mode
        Vec2 gravity;
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        // radius mode
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = -1, endRadiusVar = 0;             // -1: the start radius
        float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees

        PositionType positionType = PositionType::FREE;
        std::string textureFileName;  // kept for reference; every particle draws as a round disc

        static Config fromDictionary(const ValueMap& dict);
    };

    struct Particle {
        Vec2 pos;       // node space, relative to the emitter's origin at emission
        Vec2 startPos;  // the emitter's reference point at emission (world or parent space)
        Vec2 dir;       // points per second (gravity mode)
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode, radians
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float timeToLive = 0;
    };

    // From a plist file through the search paths; the parsed file is cached by its full path.
    // A missing or empty file gives a system that emits nothing (and one warning), so a missing
    // effect never takes the game down.
    static ParticleSystem* create(const std::string& plistFile);
    // From an already loaded particle dictionary (the board's cached definitions).
    static ParticleSystem* create(const ValueMap& dictionary);

    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary);
    bool initWithConfig(const Config& config);

    // --- emission ---------------------------------------------------------
    // Stops emitting; live particles play out.
    void stopSystem();
    // Kills every particle and starts emitting again from time 0.
    void resetSystem();
    bool isActive() const { return active_; }
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setPositionType(PositionType t) { config_.positionType = t; }
    int getTotalParticles() const { return config_.totalParticles; }
    const Config& getConfig() const { return config_; }

    // --- state ------------------------------------------------------------
    int getParticleCount() const { return count_; }
    const Particle* getParticles() const { return particles_.data(); }
    // Where particle i is drawn now, in node space (after the position type's correction).
    Vec2 getParticleDrawPosition(int i) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class Factory;
    ParticleSystem() = default;

  private:
    void addParticle(Vec2 reference);
    void initParticle(Particle& p, Vec2 reference);
    // The emitter's reference point for the position type (world origin, parent position, or zero).
    Vec2 referencePoint() const;
    // Maps a displacement of the reference point into node space.
    Vec2 referenceDeltaToNode(Vec2 delta) const;

    Config config_;
    std::vector<Particle> particles_;
    int count_ = 0;
    double emitCounter_ = 0;
    double elapsed_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace eng
