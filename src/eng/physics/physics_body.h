#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/physics/physics_shape.h"

class b2Body;

namespace eng {

class Node;
class PhysicsWorld;

// A rigid body that moves a node, or follows it. Attach it to a node; it joins the physics world
// of the node's scene on that world's next step while the node is in the scene, and leaves it when
// the node leaves. A dynamic body moves its node; any other body follows its node (moved by
// actions, say) with the velocity that brings it there in one step, so what rests on it is
// carried along. Lengths are points, speeds points per second, angles radians counter-clockwise.
// Changes made while the world steps (from a contact listener) are applied right after the step.
class PhysicsBody : public Ref {
  public:
    static constexpr uint32_t kAllBits = 0xFFFFFFFFu;

    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {}, Vec2 offset = {});
    // Edge bodies start static: lines have no mass to fall with.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = {},
                                      float border = 1, Vec2 offset = {});
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                          float border = 1, Vec2 offset = {});
    static PhysicsBody* createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                        float border = 1, Vec2 offset = {});
    bool init() { return true; }
    ~PhysicsBody() override;

    // Shapes added while the body is in a world take effect on the next step.
    void addShape(const PhysicsShape& shape);
    const std::vector<PhysicsShape>& getShapes() const { return shapes_; }

    // --- node -------------------------------------------------------------
    // Gives the node this body (replacing any body it had). The body keeps the node alive while
    // attached.
    void attachTo(Node* node);
    // Leaves the node and the world.
    void detach();
    Node* getNode() const { return node_; }
    // The body attached to `node`, or nullptr.
    static PhysicsBody* of(const Node* node);
    PhysicsWorld* getWorld() const { return world_; }

    // --- motion -----------------------------------------------------------
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }
    // An explicit mass replaces the one the shapes' densities give.
    void setMass(float mass);
    float getMass() const;
    void setVelocity(const Vec2& pointsPerSecond);
    Vec2 getVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;

    // --- material (every shape) -------------------------------------------
    void setRestitution(float restitution);
    float getRestitution() const;
    void setFriction(float friction);
    float getFriction() const;

    // --- masks ------------------------------------------------------------
    // Two bodies collide when each one's collision mask shares a bit with the other's category;
    // their contact is reported when each one's contact-test mask does.
    void setCategoryBitmask(uint32_t bits);
    uint32_t getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(uint32_t bits);
    uint32_t getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(uint32_t bits);
    uint32_t getContactTestBitmask() const { return contactTest_; }
    bool collidesWith(const PhysicsBody& other) const;
    bool testsContactWith(const PhysicsBody& other) const;

  protected:
    friend class Factory;
    PhysicsBody() = default;

  private:
    friend class PhysicsWorld;
    // Runs `change` on the Box2D body now, or after the step when the world is stepping.
    void apply(std::function<void(b2Body&)> change);
    void applyMass(b2Body& body) const;
    void setOnEveryShape(float PhysicsMaterial::*field, float value);

    // Bodies attached to nodes, in order of attachment (the order the world adds them).
    static std::vector<PhysicsBody*>& attached();
    // Drops bodies that nothing but themselves keeps alive (their node left every tree).
    static void releaseOrphans();

    std::vector<PhysicsShape> shapes_;
    Node* node_ = nullptr;  // retained while attached
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;

    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;
    float mass_ = -1;  // < 0: from the densities
    Vec2 velocity_;
    float angularVelocity_ = 0;
    uint32_t category_ = kAllBits, collision_ = kAllBits, contactTest_ = 0;

    // The node's world pose when the body last wrote it or took it over; a node moved away from it
    // was moved by someone else and the body jumps there.
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
};

}  // namespace eng
