/*
 * Simulates and draws a particle emitter as a scene node. A plist file or dictionary is turned
 * into a Config, which sizes a fixed pool of particles; update() then emits into the pool, ages
 * what is in it and compacts it, and draw() reads the result. Slots from 0 to count_ - 1 are the
 * live ones, and everything that touches the pool relies on that. Particle positions are in node
 * space, and each particle also records where the emitter was at its birth, so that drawing can
 * undo the emitter's later movement. Parsed files are shared through a cache keyed by full path.
 */
#include "eng/scene/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "eng/base/checked.h"
#include "eng/io/file_utils.h"
#include "eng/render/renderer.h"

namespace eng {

namespace {

// Slack for rounding in summed frame times: a counter at 0.0999995 already passes an interval of
// 0.1 instead of waiting one more frame.
constexpr double kTimeEpsilon = 1e-6;
// A corrupt count must not allocate without bound.
constexpr int kMaxParticlesPerSystem = 10000;

// Particles draw from their own generator: the game's 48-bit generator is seeded for reproducible
// play, and effects must not shift its sequence.
uint32_t gRandomState = 0x9e3779b9u;
// Uniform in -1..1, both ends possible, so "base + variance * random11()" spreads evenly to both
// sides of the base. The xorshift steps never turn a non-zero state into zero, so the seed must
// not be zero or each draw would be -1.
float random11() {
    gRandomState ^= gRandomState << 13;
    gRandomState ^= gRandomState >> 17;
    gRandomState ^= gRandomState << 5;
    return static_cast<float>(gRandomState) / 2147483647.5f - 1.0f;
}

// Tries the names in the order given and returns the first with a value. A null entry counts as
// absent, so a later spelling can still supply it. The pointer refers into `dict` and must not
// outlive it.
const Value* findKey(const ValueMap& dict, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto it = dict.find(name);
        if (it != dict.end() && !it->second.isNull()) return &it->second;
    }
    return nullptr;
}

// Every number of a particle file is kept finite and within this size; NaN reads as the default.
constexpr float kMaxMagnitude = 1e6f;

double readNumber(const ValueMap& dict, std::initializer_list<const char*> names, double fallback) {
    const Value* v = findKey(dict, names);
    return v ? v->asDouble() : fallback;
}

float readFloat(const ValueMap& dict, std::initializer_list<const char*> names, float fallback) {
    return checkedFloat(readNumber(dict, names, fallback), -kMaxMagnitude, kMaxMagnitude, fallback);
}

int readInt(const ValueMap& dict, std::initializer_list<const char*> names, int lo, int hi, int fallback) {
    return checkedInt(readNumber(dict, names, fallback), lo, hi, fallback);
}

bool hasAny(const ValueMap& dict, std::initializer_list<const char*> names) {
    return findKey(dict, names) != nullptr;
}

// The key is prefix plus channel, so "startColorVariance" reads "startColorVarianceRed" and so on.
// Channels fall back one by one: a file giving only red keeps the fallback's green, blue and
// alpha.
Color4F readColor(const ValueMap& dict, const std::string& prefix, Color4F fallback) {
    auto channel = [&](const char* suffix, float def) {
        std::string key = prefix + suffix;
        auto it = dict.find(key);
        const double v = it != dict.end() && !it->second.isNull() ? it->second.asDouble() : def;
        return checkedFloat(v, -kMaxMagnitude, kMaxMagnitude, def);
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varied(const Color4F& c, const Color4F& var) {
    return {clamp01(c.r + var.r * random11()), clamp01(c.g + var.g * random11()),
            clamp01(c.b + var.b * random11()), clamp01(c.a + var.a * random11())};
}

// Nothing here evicts an entry, so a file changed on disk after its first successful load is not
// read again.
std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::Config>>& configCache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::Config>> cache;
    return cache;
}

// insert().second is true only the first time a key is seen, so an effect created repeatedly from
// a bad path reports it once.
void warnOnce(const std::string& key, const std::string& message) {
    static std::unordered_set<std::string> warned;
    if (warned.insert(key).second) std::fprintf(stderr, "[particles] %s\n", message.c_str());
}

}  // namespace

// A missing key yields a default, so parsing itself never fails; without a particle count the
// total is 0 and nothing can be emitted.
ParticleSystem::Config ParticleSystem::Config::fromDictionary(const ValueMap& d) {
    Config c;
    c.totalParticles = readInt(d, {"maxParticles", "totalParticles"}, 0, kMaxParticlesPerSystem, 0);
    c.duration = readFloat(d, {"duration"}, DURATION_INFINITY);
    c.life = std::max(0.0f, readFloat(d, {"particleLifespan"}, 1));
    c.lifeVar = readFloat(d, {"particleLifespanVariance"}, 0);
    // Files from editors leave the rate out: it is the count that one lifespan keeps alive.
    if (hasAny(d, {"emissionRate"})) {
        c.emissionRate = std::max(0.0f, readFloat(d, {"emissionRate"}, 0));
    } else {
        // 100 particles living 2 seconds give 50 per second. A zero lifespan gives rate 0, which
        // avoids the division and makes update() skip emission.
        c.emissionRate = c.life > 0 ? static_cast<float>(c.totalParticles) / c.life : 0;
    }
    c.angle = readFloat(d, {"angle"}, 90);
    c.angleVar = readFloat(d, {"angleVariance"}, 0);
    c.startSize = readFloat(d, {"startParticleSize"}, 10);
    c.startSizeVar = readFloat(d, {"startParticleSizeVariance"}, 0);
    // Negative means "keep the start size"; initParticle() tests for it, so the default leaves the
    // size constant.
    c.endSize = readFloat(d, {"finishParticleSize"}, -1);
    c.endSizeVar = readFloat(d, {"finishParticleSizeVariance"}, 0);

    c.startColor = readColor(d, "startColor", Color4F{1, 1, 1, 1});
    c.startColorVar = readColor(d, "startColorVariance", Color4F{0, 0, 0, 0});
    // With no finish colour at all the colour stays as it started.
    bool hasFinish = hasAny(d, {"finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"});
    // Must follow the reading of startColor, which it may copy. When some finish channels are
    // present, the absent ones read as 1 rather than as the start colour.
    c.endColor = readColor(d, "finishColor", hasFinish ? Color4F{1, 1, 1, 1} : c.startColor);
    c.endColorVar = readColor(d, "finishColorVariance", Color4F{0, 0, 0, 0});

    c.sourcePosition = {readFloat(d, {"sourcePositionx"}, 0), readFloat(d, {"sourcePositiony"}, 0)};
    c.positionVar = {readFloat(d, {"sourcePositionVariancex"}, 0),
                     readFloat(d, {"sourcePositionVariancey"}, 0)};

    // Only exactly 1 selects radius mode; other values fall back to gravity.
    c.mode =
        readInt(d, {"emitterType"}, INT_MIN, INT_MAX, 0) == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
    c.gravity = {readFloat(d, {"gravityx"}, 0), readFloat(d, {"gravityy"}, 0)};
    c.speed = readFloat(d, {"speed"}, 0);
    c.speedVar = readFloat(d, {"speedVariance"}, 0);
    c.radialAccel = readFloat(d, {"radialAcceleration"}, 0);
    c.radialAccelVar = readFloat(d, {"radialAccelVariance", "radialAccelerationVariance"}, 0);
    c.tangentialAccel = readFloat(d, {"tangentialAcceleration"}, 0);
    c.tangentialAccelVar = readFloat(d, {"tangentialAccelVariance", "tangentialAccelerationVariance"}, 0);

    // The editors' radius mode: particles start on maxRadius and spiral to minRadius.
    c.startRadius = readFloat(d, {"maxRadius"}, 0);
    c.startRadiusVar = readFloat(d, {"maxRadiusVariance"}, 0);
    // As with endSize, a negative value means no change: the particle stays on its starting
    // radius.
    c.endRadius = readFloat(d, {"minRadius"}, -1);
    c.endRadiusVar = readFloat(d, {"minRadiusVariance"}, 0);
    c.rotatePerSecond = readFloat(d, {"rotatePerSecond"}, 0);
    c.rotatePerSecondVar = readFloat(d, {"rotatePerSecondVariance"}, 0);

    int type = readInt(d, {"positionType"}, INT_MIN, INT_MAX, 0);
    c.positionType = type == 1   ? PositionType::RELATIVE
                     : type == 2 ? PositionType::GROUPED
                                 : PositionType::FREE;
    if (const Value* tex = findKey(d, {"textureFileName"})) c.textureFileName = tex->asString();
    return c;
}

// --- creation ---------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem& ps) { return ps.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::create(const ValueMap& dictionary) {
    return createWith<ParticleSystem>([&](ParticleSystem& ps) { return ps.initWithDictionary(dictionary); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(plistFile);
    auto& cache = configCache();
    if (!full.empty()) {
        auto it = cache.find(full);
        if (it != cache.end()) return initWithConfig(*it->second);
    }
    // An unresolved path is not passed to the reader; it becomes an empty dictionary and takes the
    // same route as an empty file.
    ValueMap dict = full.empty() ? ValueMap{} : fu->getValueMapFromFile(full);
    if (dict.empty()) {
        warnOnce(plistFile, "particle file \"" + plistFile + "\" is missing or empty; nothing is emitted");
        // A bad file still gives a usable node that emits nothing. The failure is not cached, so a
        // later creation tries the file again.
        Config none;
        none.duration = 0;
        bool ok = initWithConfig(none);
        // Has to come after initWithConfig(), which switches emission on. Being inactive with no
        // particles, the node also meets the auto-remove condition in update().
        active_ = false;
        return ok;
    }
    auto config = std::make_shared<const Config>(Config::fromDictionary(dict));
    cache[full] = config;
    return initWithConfig(*config);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary) {
    return initWithConfig(Config::fromDictionary(dictionary));
}

// Restarts the system from scratch, discarding live particles. The count is clamped again because
// a Config need not have come from fromDictionary(). The pool gets its full size here and does not
// grow during emission.
bool ParticleSystem::initWithConfig(const Config& config) {
    config_ = config;
    config_.totalParticles = std::clamp(config_.totalParticles, 0, kMaxParticlesPerSystem);
    particles_.assign(static_cast<size_t>(config_.totalParticles), Particle{});
    count_ = 0;
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
    // The source position moves the node itself, and particles start around the node's origin. A
    // position set before this call is overwritten.
    setPosition(config_.sourcePosition);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// --- emission ---------------------------------------------------------------

void ParticleSystem::stopSystem() {
    // Only emission ends: particles already alive keep moving and fading in update() until their
    // time runs out.
    active_ = false;
    emitCounter_ = 0;
}

// Live particles vanish at once. Their slots need no clearing, since initParticle() refills a slot
// before it counts as live again.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
}

// Scheduled on each entry because cleanup() stops a node's timers, and a system added again
// afterwards must resume updating.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The emitter's place in the space its particles should stay fixed to: world for FREE, the parent
// for RELATIVE. GROUPED particles move with the node, so they need no reference and get zero.
Vec2 ParticleSystem::referencePoint() const {
    switch (config_.positionType) {
        case PositionType::FREE:
            return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE:
            return position_;
        case PositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

// Takes a difference between two reference points into node space, as a direction without
// translation. For a FREE emitter scaled by 2, a world offset of (-30, 0) becomes (-15, 0), which
// the node's own transform scales back to 30 when drawn.
Vec2 ParticleSystem::referenceDeltaToNode(Vec2 delta) const {
    switch (config_.positionType) {
        case PositionType::FREE:
            return getWorldToNodeTransform().applyVector(delta);
        case PositionType::RELATIVE:
            return getNodeToParentTransform().invert().applyVector(delta);
        case PositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::initParticle(Particle& p, Vec2 reference) {
    const Config& c = config_;
    // A large variance can push this to zero; such a particle is dropped in the same update() that
    // emitted it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    p.pos = {c.positionVar.x * random11(), c.positionVar.y * random11()};
    p.startPos = reference;

    Color4F start = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    // The floor keeps the divisions below finite for a zero lifetime. The deltas are changes per
    // second, spread so that the end values are reached as the particle dies.
    float life = std::max(p.timeToLive, 1e-6f);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    p.size = startSize;
    if (c.endSize < 0) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }

    // In gravity mode this is the direction of travel; in radius mode it is the starting place on
    // the circle.
    float angle = degToRad(c.angle + c.angleVar * random11());
    if (c.mode == EmitterMode::GRAVITY) {
        float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
    } else {
        float startRadius = c.startRadius + c.startRadiusVar * random11();
        float endRadius = c.endRadius < 0 ? startRadius : c.endRadius + c.endRadiusVar * random11();
        p.radius = startRadius;
        // Going from radius 100 to 0 over 2 seconds stores -50 per second.
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second, because update() adds it straight to p.angle, which is in
        // radians.
        p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVar * random11());
        p.pos += Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
}

// The slot at count_ is the first free one. A full pool drops the request silently.
void ParticleSystem::addParticle(Vec2 reference) {
    if (count_ >= static_cast<int>(particles_.size())) return;
    initParticle(particles_[static_cast<size_t>(count_)], reference);
    ++count_;
}

// The order is emission, then the duration check, then ageing. A new particle is therefore aged by
// the whole frame it was born in, and the frame that reaches the duration still emits.
void ParticleSystem::update(float dtf) {
    const double dt = dtf;
    if (active_ && config_.emissionRate > 0) {
        const double interval = 1.0 / config_.emissionRate;
        // Time only counts towards emission while there is room, so freed slots do not burst.
        if (count_ < config_.totalParticles) emitCounter_ += dt;
        if (count_ < config_.totalParticles && emitCounter_ + kTimeEpsilon >= interval) {
            const Vec2 reference = referencePoint();  // one walk up the tree per frame, not per particle
            // The remainder carries over so the rate holds at any frame rate: at 50 per second the
            // interval is 0.02, so a 0.05 second frame emits two and leaves 0.01.
            while (count_ < config_.totalParticles && emitCounter_ + kTimeEpsilon >= interval) {
                addParticle(reference);
                emitCounter_ -= interval;
            }
        }
    }
    if (active_) {
        elapsed_ += dt;
        // A negative duration never ends emission.
        if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
    }

    const bool gravityMode = config_.mode == EmitterMode::GRAVITY;
    const Vec2 gravity = config_.gravity;
    int i = 0;
    while (i < count_) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.timeToLive -= dtf;
        if (p.timeToLive <= 0) {
            // Keep the live ones packed at the front.
            p = particles_[static_cast<size_t>(count_ - 1)];
            --count_;
            // i does not advance, so the particle just moved into this slot is aged in this pass
            // too. If p was itself the last one, the loop simply ends.
            continue;
        }
        if (gravityMode) {
            // Radial means away from the node's origin. At the origin there is no direction, and
            // normalising a near-zero vector is avoided by using zero.
            Vec2 radial = p.pos.lengthSquared() > 1e-12f ? p.pos.getNormalized() : Vec2::ZERO;
            // Radial turned a quarter counter-clockwise: (1, 0) becomes (0, 1), so a positive
            // tangential acceleration pushes that way.
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            // Velocity changes before position, so acceleration acts within the same frame: from
            // rest, gravity -100 over 0.1 seconds gives speed -10 and a move of -1.
            p.dir += accel * dtf;
            p.pos += p.dir * dtf;
        } else {
            p.angle += p.degreesPerSecond * dtf;
            p.radius += p.deltaRadius * dtf;
            // The position is rebuilt from angle and radius each frame rather than accumulated.
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Colours may drift slightly outside 0..1 here; draw() clamps them.
        p.color.r += p.deltaColor.r * dtf;
        p.color.g += p.deltaColor.g * dtf;
        p.color.b += p.deltaColor.b * dtf;
        p.color.a += p.deltaColor.a * dtf;
        p.size = std::max(0.0f, p.size + p.deltaSize * dtf);
        ++i;
    }

    // Waits until the last particle has died, so a stopped effect fades out before it leaves its
    // parent.
    if (!active_ && count_ == 0 && autoRemoveOnFinish_ && parent_) {
        // Removed from inside its own update: the pool, not the parent, lets go of it last.
        retain();
        autorelease();
        removeFromParent();
    }
}

// Gives the centre draw() uses, for a single particle. i must be below count_, as later slots hold
// stale data. The reference and transform are worked out on each call, whereas draw() computes
// them once for the whole pool.
Vec2 ParticleSystem::getParticleDrawPosition(int i) const {
    const Particle& p = particles_[static_cast<size_t>(i)];
    if (config_.positionType == PositionType::GROUPED) return p.pos;
    return p.pos + referenceDeltaToNode(p.startPos - referencePoint());
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    if (count_ == 0) return;
    // One correction per frame: the emitter's movement since each particle left it.
    const Vec2 reference = referencePoint();
    AffineTransform toNode;
    if (config_.positionType == PositionType::FREE) {
        toNode = getWorldToNodeTransform();
    } else if (config_.positionType == PositionType::RELATIVE) {
        toNode = getNodeToParentTransform().invert();
    }
    const bool grouped = config_.positionType == PositionType::GROUPED;
    const float opacity = displayedOpacity_ / 255.0f;
    const Color3B tint = displayedColor_;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        float alpha = clamp01(p.color.a) * opacity;
        if (p.size <= 0 || alpha <= 0) continue;
        // A FREE emitter at x 100 when the particle was born and at 130 now gives an offset of
        // -30, which cancels the movement and leaves the particle where it was in the world.
        Vec2 centre = grouped ? p.pos : p.pos + toNode.applyVector(p.startPos - reference);
        // Clamping comes before the casts because converting an out-of-range float to uint8_t is
        // undefined. The casts truncate: alpha 0.5 at full opacity becomes 127.
        Color4B color(static_cast<uint8_t>(clamp01(p.color.r) * tint.r),
                      static_cast<uint8_t>(clamp01(p.color.g) * tint.g),
                      static_cast<uint8_t>(clamp01(p.color.b) * tint.b),
                      static_cast<uint8_t>(alpha * 255.0f));
        // p.size is a diameter, hence the half for the radius.
        renderer.drawDisc(centre, p.size * 0.5f, color, 1.0f, transform, globalZ);
    }
}

}  // namespace eng
