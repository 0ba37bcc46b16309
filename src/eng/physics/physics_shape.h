#pragma once

#include <utility>
#include <vector>

#include "eng/base/geometry.h"

namespace eng {

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};

// The outline of a body or of part of one, in the node's points relative to the body's origin
// (the node's anchor point). Edge shapes are lines `border` points thick that collide from both
// sides, so a wall stops a ball whichever way it comes.
class PhysicsShape {
  public:
    enum class Type { CIRCLE, BOX, EDGE_BOX, EDGE_POLYGON, EDGE_CHAIN };

    static PhysicsShape circle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
    static PhysicsShape box(const Size& size, const PhysicsMaterial& material = {}, Vec2 offset = {});
    // The outline of a rectangle.
    static PhysicsShape edgeBox(const Size& size, const PhysicsMaterial& material = {}, float border = 1,
                                Vec2 offset = {});
    // A closed outline: the last point joins the first.
    static PhysicsShape edgePolygon(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                    float border = 1, Vec2 offset = {});
    // An open line through the points.
    static PhysicsShape edgeChain(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                  float border = 1, Vec2 offset = {});

    Type getType() const { return type_; }
    bool isEdge() const { return type_ != Type::CIRCLE && type_ != Type::BOX; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    void setMaterial(const PhysicsMaterial& m) { material_ = m; }
    float getBorder() const { return border_; }
    // Circle: the radius and the centre; box: the size and the centre.
    float getRadius() const { return radius_; }
    const Size& getSize() const { return size_; }
    Vec2 getCentre() const { return centre_; }
    // Edge shapes: the line segments, offset applied; segments shorter than `minLength` are left out.
    std::vector<std::pair<Vec2, Vec2>> getSegments(float minLength = 0) const;

  private:
    Type type_ = Type::CIRCLE;
    PhysicsMaterial material_;
    float radius_ = 0;
    Size size_;
    Vec2 centre_;
    float border_ = 1;
    std::vector<Vec2> points_;  // edges: the vertices, offset applied
    bool closed_ = false;
};

}  // namespace eng
