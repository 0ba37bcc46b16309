#include "eng/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "eng/physics/physics_body.h"
#include "eng/physics/physics_contact.h"
#include "eng/scene/scene.h"

namespace eng {

namespace {

constexpr float kPtm = PhysicsWorld::kPointsPerMetre;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a node counts as not moved by anyone else (float round trips stay far under it).
constexpr float kMovedEpsilon = 0.01f;
constexpr float kTurnedEpsilon = 1e-4f;
constexpr const char* kStepTimerKey = "eng.physics.step";

b2Vec2 toMetres(Vec2 p) { return {p.x / kPtm, p.y / kPtm}; }

PhysicsBody* bodyOf(b2Fixture* f) {
    return reinterpret_cast<PhysicsBody*>(f->GetBody()->GetUserData().pointer);
}

float wrapAngle(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a <= -kPi) a += 2 * kPi;
    return a;
}

// The node's pose as a body sees it: its anchor point in world space and its world angle.
struct Pose {
    Vec2 position;
    float angle = 0;  // radians, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

Pose worldPose(const Node& node) {
    AffineTransform t = node.getNodeToWorldTransform();
    Pose p;
    p.position = t.apply(node.getAnchorPointInPoints());
    p.angle = std::atan2(t.b, t.a);
    p.scaleX = std::hypot(t.a, t.b);
    p.scaleY = std::hypot(t.c, t.d);
    return p;
}

float worldAngle(const Node* node) {
    if (!node) return 0;
    AffineTransform t = node->getNodeToWorldTransform();
    return std::atan2(t.b, t.a);
}

}  // namespace

// Box2D's callbacks, and what they need to remember between steps.
struct PhysicsWorld::Impl : public b2ContactListener, public b2ContactFilter {
    explicit Impl(PhysicsWorld& w) : owner(w), world(b2Vec2(0, 0)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Bodies are woken by nothing we can see (a follower starting to move, gravity switched on),
        // and a scene holds few of them: nobody sleeps.
        world.SetAllowSleeping(false);
    }

    // Fixtures of one pair of bodies may touch several at a time (a ball in the corner of an edge
    // box); the pair begins once.
    struct PairState {
        int touching = 0;
        bool ignored = false;
    };
    using Pair = std::pair<PhysicsBody*, PhysicsBody*>;
    static Pair key(PhysicsBody* a, PhysicsBody* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        PhysicsBody* a = bodyOf(fa);
        PhysicsBody* b = bodyOf(fb);
        if (a == b) return false;
        // A pair that only tests for contact still needs a Box2D contact to be told about.
        return a->collidesWith(*b) || a->testsContactWith(*b);
    }

    void BeginContact(b2Contact* c) override {
        PhysicsBody* a = bodyOf(c->GetFixtureA());
        PhysicsBody* b = bodyOf(c->GetFixtureB());
        PairState& state = pairs[key(a, b)];
        if (state.touching++ > 0) {
            if (state.ignored) c->SetEnabled(false);
            return;
        }
        if (!a->testsContactWith(*b) || !a->getNode() || !b->getNode()) return;
        PhysicsContact contact(a, b);
        if (!owner.dispatchContactBegin(contact)) {
            // The listener may have touched the map; look the pair up again.
            pairs[key(a, b)].ignored = true;
            c->SetEnabled(false);
        }
    }

    void EndContact(b2Contact* c) override {
        auto it = pairs.find(key(bodyOf(c->GetFixtureA()), bodyOf(c->GetFixtureB())));
        if (it == pairs.end()) return;
        if (--it->second.touching <= 0) pairs.erase(it);
    }

    void PreSolve(b2Contact* c, const b2Manifold*) override {
        PhysicsBody* a = bodyOf(c->GetFixtureA());
        PhysicsBody* b = bodyOf(c->GetFixtureB());
        auto it = pairs.find(key(a, b));
        if ((it != pairs.end() && it->second.ignored) || !a->collidesWith(*b)) c->SetEnabled(false);
        if (owner.restitutionMix_ == PhysicsWorld::RestitutionMix::PRODUCT) {
            c->SetRestitution(c->GetFixtureA()->GetRestitution() * c->GetFixtureB()->GetRestitution());
        }
    }

    PhysicsWorld& owner;
    b2World world;
    std::map<Pair, PairState> pairs;
    std::vector<std::function<void()>> deferred;
};

// --- creation -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    // The scene is going, and with it every node its bodies moved: the bodies let go of them.
    // The Box2D world frees its own bodies when it goes.
    std::vector<RefPtr<PhysicsBody>> bodies(bodies_.begin(), bodies_.end());
    bodies_.clear();
    for (auto& b : bodies) {
        b->body_ = nullptr;
        b->world_ = nullptr;
        b->detach();
    }
}

PhysicsWorld* PhysicsWorld::attach(Scene* scene) {
    if (!scene) return nullptr;
    if (PhysicsWorld* existing = of(scene)) return existing;
    auto* w = new PhysicsWorld();
    w->init(scene);
    scene->setPhysicsHolder(w);
    w->release();  // the scene holds it
    return w;
}

PhysicsWorld* PhysicsWorld::of(const Scene* scene) {
    return scene ? static_cast<PhysicsWorld*>(scene->getPhysicsHolder()) : nullptr;
}

bool PhysicsWorld::init(Scene* scene) {
    scene_ = scene;
    impl_ = std::make_unique<Impl>(*this);
    // The scene owns the world and its timers go with it, so the timer may hold a plain pointer.
    scene->schedule([this](float dt) { step(dt); }, kStepTimerKey);
    return true;
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    gravity_ = gravity;
    impl_->world.SetGravity(toMetres(gravity));
}

bool PhysicsWorld::isLocked() const { return impl_->world.IsLocked(); }

// --- stepping -----------------------------------------------------------------

void PhysicsWorld::step(double dt) {
    if (stepping_ || dt <= 0) return;
    stepping_ = true;
    retain();

    accumulator_ += dt;
    int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / kTimeStep));
    if (steps > kMaxStepsPerFrame) {
        steps = kMaxStepsPerFrame;
        accumulator_ = 0;
    } else {
        accumulator_ = std::max(0.0, accumulator_ - steps * kTimeStep);
    }

    refreshMembership();
    if (steps > 0) {
        pushNodePoses(steps * kTimeStep);
        for (int i = 0; i < steps; ++i) {
            impl_->world.Step(static_cast<float>(kTimeStep), kVelocityIterations, kPositionIterations);
            runDeferred();
        }
        pullBodyPoses();
    }
    PhysicsBody::releaseOrphans();

    stepping_ = false;
    release();
}

void PhysicsWorld::refreshMembership() {
    // Over a copy: adding and removing bodies may release nodes.
    std::vector<RefPtr<PhysicsBody>> all(PhysicsBody::attached().begin(), PhysicsBody::attached().end());
    for (auto& ref : all) {
        PhysicsBody* b = ref.get();
        if (b->world_ && b->world_ != this) continue;
        Node* node = b->node_;
        bool belongs = node && node->isRunning() && node->getScene() == scene_;
        if (b->world_ == this && !belongs) {
            removeBody(b);
        } else if (!b->world_ && belongs) {
            addBody(b);
        }
    }
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    Node* node = body->node_;
    if (!node || body->world_) return;
    const Pose pose = worldPose(*node);

    b2BodyDef def;
    def.type = body->dynamic_ ? b2_dynamicBody : b2_kinematicBody;
    def.position = toMetres(pose.position);
    def.angle = pose.angle;
    def.fixedRotation = !body->rotationEnabled_;
    def.gravityScale = body->gravityEnabled_ ? 1.0f : 0.0f;
    def.linearVelocity = toMetres(body->velocity_);
    def.angularVelocity = body->angularVelocity_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    b2Body* b = impl_->world.CreateBody(&def);

    // Shapes are in the node's points: the node's world scale at joining sizes them.
    const float sx = pose.scaleX, sy = pose.scaleY;
    const float s = 0.5f * (sx + sy);
    auto local = [&](Vec2 p) { return b2Vec2(p.x * sx / kPtm, p.y * sy / kPtm); };
    for (const PhysicsShape& shape : body->shapes_) {
        b2FixtureDef fd;
        fd.density = shape.getMaterial().density;
        fd.friction = shape.getMaterial().friction;
        fd.restitution = shape.getMaterial().restitution;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(body);
        switch (shape.getType()) {
            case PhysicsShape::Type::CIRCLE: {
                if (shape.getRadius() * s <= 0) break;
                b2CircleShape c;
                c.m_p = local(shape.getCentre());
                c.m_radius = shape.getRadius() * s / kPtm;
                fd.shape = &c;
                b->CreateFixture(&fd);
                break;
            }
            case PhysicsShape::Type::BOX: {
                float hw = shape.getSize().width * 0.5f * sx / kPtm,
                      hh = shape.getSize().height * 0.5f * sy / kPtm;
                if (hw < b2_linearSlop || hh < b2_linearSlop) break;  // Box2D rejects degenerate boxes
                b2PolygonShape p;
                p.SetAsBox(hw, hh, local(shape.getCentre()), 0);
                fd.shape = &p;
                b->CreateFixture(&fd);
                break;
            }
            default: {
                // Separate two-sided edges: Box2D's chains collide from one side only.
                const float radius = std::max(b2_polygonRadius, shape.getBorder() * 0.5f * s / kPtm);
                for (const auto& [p1, p2] : shape.getSegments()) {
                    b2Vec2 v1 = local(p1), v2 = local(p2);
                    if (b2DistanceSquared(v1, v2) < b2_linearSlop * b2_linearSlop) continue;
                    b2EdgeShape e;
                    e.SetTwoSided(v1, v2);
                    e.m_radius = radius;
                    fd.shape = &e;
                    b->CreateFixture(&fd);
                }
                break;
            }
        }
    }
    body->body_ = b;
    body->world_ = this;
    body->applyMass(*b);
    body->syncedPosition_ = pose.position;
    body->syncedAngle_ = pose.angle;
    bodies_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (body->world_ != this) return;
    if (isLocked()) {
        RefPtr<PhysicsBody> self(body);
        defer([this, self] { removeBody(self.get()); });
        return;
    }
    if (body->body_) {
        b2Body* b = body->body_;
        // Remember what the body was doing, should its node come back.
        body->velocity_ = PhysicsWorld::toPoints(b->GetLinearVelocity().x, b->GetLinearVelocity().y);
        body->angularVelocity_ = b->GetAngularVelocity();
        impl_->world.DestroyBody(b);  // ends its contacts
    }
    body->body_ = nullptr;
    body->world_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void PhysicsWorld::pushNodePoses(double seconds) {
    const float inv = static_cast<float>(1.0 / seconds);
    for (PhysicsBody* body : bodies_) {
        if (!body->node_ || !body->body_) continue;
        b2Body& b = *body->body_;
        const Pose pose = worldPose(*body->node_);
        if (body->dynamic_) {
            // A dynamic body owns its node's pose; a node moved since means someone placed it.
            bool moved = pose.position.distance(body->syncedPosition_) > kMovedEpsilon ||
                         std::fabs(wrapAngle(pose.angle - body->syncedAngle_)) > kTurnedEpsilon;
            if (moved) b.SetTransform(toMetres(pose.position), pose.angle);
            continue;
        }
        // Followers get the velocity that lands them on their node at the end of this step.
        const Vec2 current = toPoints(b.GetPosition().x, b.GetPosition().y);
        const Vec2 delta = pose.position - current;
        const float turn = wrapAngle(pose.angle - b.GetAngle());
        if (delta.length() * inv > kMaxFollowSpeed) {
            b.SetTransform(toMetres(pose.position), pose.angle);
            b.SetLinearVelocity(b2Vec2_zero);
            b.SetAngularVelocity(0);
            continue;
        }
        b.SetLinearVelocity(toMetres(delta * inv));
        b.SetAngularVelocity(turn * inv);
    }
}

void PhysicsWorld::pullBodyPoses() {
    for (PhysicsBody* body : bodies_) {
        Node* node = body->node_;
        if (!node || !body->body_ || !body->dynamic_) continue;
        const b2Body& b = *body->body_;
        const Vec2 target = toPoints(b.GetPosition().x, b.GetPosition().y);
        Node* parent = node->getParent();
        if (body->rotationEnabled_) {
            // Node rotation is clockwise degrees relative to the parent.
            node->setRotation(radToDeg(worldAngle(parent) - b.GetAngle()));
        }
        // Place the anchor point on the body: shift the position by the anchor's miss.
        const Vec2 wanted = parent ? parent->convertToNodeSpace(target) : target;
        const Vec2 now = node->getNodeToParentTransform().apply(node->getAnchorPointInPoints());
        node->setPosition(node->getPosition() + (wanted - now));
        const Pose pose = worldPose(*node);
        body->syncedPosition_ = pose.position;
        body->syncedAngle_ = pose.angle;
    }
}

void PhysicsWorld::defer(std::function<void()> change) { impl_->deferred.push_back(std::move(change)); }

void PhysicsWorld::runDeferred() {
    // A change may queue another; take them in rounds.
    for (int round = 0; round < 8 && !impl_->deferred.empty(); ++round) {
        std::vector<std::function<void()>> batch;
        batch.swap(impl_->deferred);
        for (auto& change : batch) change();
    }
}

bool PhysicsWorld::dispatchContactBegin(PhysicsContact& contact) {
    // Over a snapshot: a listener may add or remove listeners.
    std::vector<RefPtr<EventListenerPhysicsContact>> listeners(EventListenerPhysicsContact::live().begin(),
                                                               EventListenerPhysicsContact::live().end());
    bool keep = true;
    for (auto& l : listeners) {
        if (!l->isRegistered() || !l->isEnabled() || l->isPaused() || !l->onContactBegin) continue;
        Node* node = l->getAssociatedNode();
        // Scene-graph listeners hear their own scene's world; fixed-priority ones hear every world.
        if (node && (!node->isRunning() || node->getScene() != scene_)) continue;
        if (!l->onContactBegin(contact)) keep = false;
    }
    return keep;
}

}  // namespace eng
