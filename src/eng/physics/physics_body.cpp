/*
 * Keeps a body's settings in its own fields and mirrors them onto a Box2D body while there is one.
 * Setters store the value first, then hand the change to apply, which runs it at once, queues it
 * while the world is locked, or drops it when no Box2D body exists. Attached bodies sit in one
 * static list; attachTo and detach keep that list, the node pointer and the reference counts in
 * step, while joining and leaving a world goes through PhysicsWorld.
 */
#include "eng/physics/physics_body.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "eng/physics/physics_world.h"
#include "eng/scene/node.h"

namespace eng {

namespace {

// The new body is in no world yet, so both calls only record state.
PhysicsBody* withShape(const PhysicsShape& shape, bool dynamic) {
    PhysicsBody* body = PhysicsBody::create();
    body->addShape(shape);
    body->setDynamic(dynamic);
    return body;
}

}  // namespace

// --- creation -----------------------------------------------------------------

PhysicsBody* PhysicsBody::create() { return createAndInit<PhysicsBody>(); }

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, Vec2 offset) {
    return withShape(PhysicsShape::circle(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, Vec2 offset) {
    return withShape(PhysicsShape::box(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        Vec2 offset) {
    return withShape(PhysicsShape::edgeBox(size, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border, Vec2 offset) {
    return withShape(PhysicsShape::edgePolygon(points, count, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material,
                                          float border, Vec2 offset) {
    return withShape(PhysicsShape::edgeChain(points, count, material, border, offset), false);
}

PhysicsBody::~PhysicsBody() {
    // Normally gone already: an attached body is kept alive by its attachment.
    if (world_) world_->removeBody(this);
}

void PhysicsBody::addShape(const PhysicsShape& shape) {
    shapes_.push_back(shape);
    if (world_) {
        // Rebuilt from the shapes on the next step.
        PhysicsWorld* w = world_;
        RefPtr<PhysicsBody> self(this);
        // The queued call holds a reference, so the body outlives the wait, and it does nothing if
        // the body has changed worlds by then. Outside a step the queue is run at once.
        w->defer([w, self] {
            if (self->world_ != w) return;
            w->removeBody(self.get());
            w->addBody(self.get());
        });
        if (!w->isLocked()) w->runDeferred();
    }
}

// --- node ---------------------------------------------------------------------

std::vector<PhysicsBody*>& PhysicsBody::attached() {
    // Never destroyed: bodies still waiting for their nodes at exit are not leaks.
    static auto* bodies = new std::vector<PhysicsBody*>();
    return *bodies;
}

// A linear search through the attached bodies. There is at most one match, because attachTo
// detaches a node's previous body before adding the new one.
PhysicsBody* PhysicsBody::of(const Node* node) {
    if (!node) return nullptr;
    for (PhysicsBody* b : attached()) {
        if (b->node_ == node) return b;
    }
    return nullptr;
}

// Passing null just detaches. Attaching to the current node again changes nothing.
void PhysicsBody::attachTo(Node* node) {
    if (node == node_) return;
    retain();  // across the detach below
    detach();
    if (node) {
        if (PhysicsBody* previous = of(node)) previous->detach();
        // Runs before this body enters the list, so the sweep cannot pick the body being attached.
        releaseOrphans();
        node_ = node;
        node_->retain();
        retain();  // the attachment's own reference
        attached().push_back(this);
    }
    release();
}

void PhysicsBody::detach() {
    if (!node_) return;
    if (world_) {
        PhysicsWorld* w = world_;
        if (w->isLocked()) {
            // The Box2D body cannot go while the world steps; it goes right after.
            RefPtr<PhysicsBody> self(this);
            // The node is checked again after the step: a body given a new node in the meantime
            // stays in the world.
            w->defer([w, self] {
                if (self->world_ == w && !self->node_) w->removeBody(self.get());
            });
        } else {
            w->removeBody(this);
        }
    }
    auto& list = attached();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The list entry and node_ are cleared before anything is released, so code run by the node's
    // destruction no longer finds this attachment. The last release may delete this body, so no
    // member may be touched after it.
    Node* node = node_;
    node_ = nullptr;
    node->release();
    release();
}

void PhysicsBody::releaseOrphans() {
    // The attachment is the only owner left when the node's count is 1 (ours) and no world holds
    // the body; releasing may free nodes, so collect first.
    std::vector<PhysicsBody*> orphans;
    for (PhysicsBody* b : attached()) {
        if (!b->world_ && b->node_->getReferenceCount() == 1) orphans.push_back(b);
    }
    // Each detach erases from attached(), which would break the loop above if done there.
    for (PhysicsBody* b : orphans) b->detach();
}

// --- changes ------------------------------------------------------------------

void PhysicsBody::apply(std::function<void(b2Body&)> change) {
    if (!body_) return;  // applied from the stored state when the body joins a world
    if (world_->isLocked()) {
        RefPtr<PhysicsBody> self(this);
        // The reference keeps the body alive until the change runs, which also covers changes that
        // capture a raw this. body_ is tested again because the body may have left the world by
        // then.
        world_->defer([self, change = std::move(change)] {
            if (self->body_) change(*self->body_);
        });
        return;
    }
    change(*body_);
}

// Does nothing without an explicit mass or for a body that isn't dynamic. With shapes giving mass
// 2 and inertia 6, an explicit mass of 5 gives inertia 6 * 5 / 2 = 15. A computed mass of 0 gives
// inertia 0 instead of a division by zero.
void PhysicsBody::applyMass(b2Body& body) const {
    if (mass_ < 0 || !dynamic_) return;
    b2MassData data;
    body.GetMassData(&data);
    // Keep the shape's mass distribution: the inertia scales with the mass.
    data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : 0;
    data.mass = mass_;
    body.SetMassData(&data);
}

void PhysicsBody::setDynamic(bool dynamic) {
    dynamic_ = dynamic;
    // The change reads dynamic_ when it runs, so after several calls during one step the last
    // value counts. A kinematic body would keep its old velocity and drift on, hence the zeroing.
    // SetType recomputes the mass from the fixtures, so an explicit mass has to be put back after
    // it.
    apply([this](b2Body& b) {
        b.SetType(dynamic_ ? b2_dynamicBody : b2_kinematicBody);
        if (!dynamic_) {
            b.SetLinearVelocity(b2Vec2_zero);
            b.SetAngularVelocity(0);
        }
        applyMass(b);
    });
}

void PhysicsBody::setGravityEnable(bool enable) {
    gravityEnabled_ = enable;
    apply([enable](b2Body& b) {
        b.SetGravityScale(enable ? 1.0f : 0.0f);
        // A sleeping body isn't simulated, so without waking it the new gravity scale would show
        // no effect.
        b.SetAwake(true);
    });
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    apply([this, enable](b2Body& b) {
        b.SetFixedRotation(!enable);  // resets the mass data
        applyMass(b);
    });
}

void PhysicsBody::setMass(float mass) {
    // Zero or a negative mass goes back to the mass given by the densities.
    mass_ = mass > 0 ? mass : -1;
    apply([this](b2Body& b) {
        if (mass_ < 0) {
            b.ResetMassData();
        } else {
            applyMass(b);
        }
    });
}

// Without a Box2D body a mass that comes from the densities is unknown here and reads as 0.
float PhysicsBody::getMass() const {
    if (body_) return body_->GetMass();
    return mass_ > 0 ? mass_ : 0;
}

void PhysicsBody::setVelocity(const Vec2& v) {
    velocity_ = v;
    apply([v](b2Body& b) {
        // Box2D works in metres, so points per second are divided by the scale; getVelocity
        // converts back.
        b.SetLinearVelocity(b2Vec2(v.x / PhysicsWorld::kPointsPerMetre, v.y / PhysicsWorld::kPointsPerMetre));
    });
}

// Reads the simulated velocity while there is a Box2D body, otherwise the stored one.
Vec2 PhysicsBody::getVelocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return PhysicsWorld::toPoints(v.x, v.y);
}

void PhysicsBody::setAngularVelocity(float w) {
    angularVelocity_ = w;
    apply([w](b2Body& b) { b.SetAngularVelocity(w); });
}

float PhysicsBody::getAngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() : angularVelocity_;
}

// Updates the stored shapes, so a Box2D body built from them later gets the value too. The callers
// change the live fixtures separately.
void PhysicsBody::setOnEveryShape(float PhysicsMaterial::*field, float value) {
    for (auto& s : shapes_) {
        PhysicsMaterial m = s.getMaterial();
        m.*field = value;
        s.setMaterial(m);
    }
}

void PhysicsBody::setRestitution(float restitution) {
    setOnEveryShape(&PhysicsMaterial::restitution, restitution);
    apply([restitution](b2Body& b) {
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->SetRestitution(restitution);
        // Contacts mix restitution when they begin; touching ones must hear of the change.
        for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->contact->ResetRestitution();
    });
}

float PhysicsBody::getRestitution() const {
    return shapes_.empty() ? 0 : shapes_.front().getMaterial().restitution;
}

void PhysicsBody::setFriction(float friction) {
    setOnEveryShape(&PhysicsMaterial::friction, friction);
    apply([friction](b2Body& b) {
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->SetFriction(friction);
        // A contact keeps the friction it mixed when it began, so touching pairs are told to mix
        // it again.
        for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->contact->ResetFriction();
    });
}

// Reports the first shape only; shapes added with different materials may differ from it.
float PhysicsBody::getFriction() const {
    return shapes_.empty() ? 0 : shapes_.front().getMaterial().friction;
}

// --- masks --------------------------------------------------------------------

namespace {
// Makes Box2D decide again which pairs may touch; contacts that already exist would otherwise keep
// the earlier decision.
void refilter(b2Body& b) {
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}
}  // namespace

void PhysicsBody::setCategoryBitmask(uint32_t bits) {
    category_ = bits;
    apply(refilter);
}

void PhysicsBody::setCollisionBitmask(uint32_t bits) {
    collision_ = bits;
    apply(refilter);
}

void PhysicsBody::setContactTestBitmask(uint32_t bits) {
    contactTest_ = bits;
    apply(refilter);
}

// Both directions must match. Category 1 with collision mask 2 meets category 2 with mask 1; if
// either mask becomes 0, they pass through each other.
bool PhysicsBody::collidesWith(const PhysicsBody& o) const {
    return (category_ & o.collision_) != 0 && (o.category_ & collision_) != 0;
}

// Contact-test masks start at 0, so a pair tests false until both bodies have set one.
bool PhysicsBody::testsContactWith(const PhysicsBody& o) const {
    return (category_ & o.contactTest_) != 0 && (o.category_ & contactTest_) != 0;
}

}  // namespace eng
