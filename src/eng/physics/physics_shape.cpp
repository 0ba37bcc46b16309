/*
 * Builds plain descriptions of body outlines, which the physics world turns into Box2D fixtures
 * when a body joins. The edge factories stack: edgeBox calls edgePolygon, which calls edgeChain,
 * and each outer one overwrites the type set by the inner one. Edge shapes keep vertices that
 * getSegments pairs into lines; circles and boxes keep only dimensions and a centre.
 */
#include "eng/physics/physics_shape.h"

#include <algorithm>

namespace eng {

PhysicsShape PhysicsShape::circle(float radius, const PhysicsMaterial& material, Vec2 offset) {
    PhysicsShape s;
    s.type_ = Type::CIRCLE;
    s.material_ = material;
    s.radius_ = radius;
    s.centre_ = offset;
    return s;
}

PhysicsShape PhysicsShape::box(const Size& size, const PhysicsMaterial& material, Vec2 offset) {
    PhysicsShape s;
    s.type_ = Type::BOX;
    s.material_ = material;
    s.size_ = size;
    s.centre_ = offset;
    return s;
}

PhysicsShape PhysicsShape::edgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                   Vec2 offset) {
    const float hw = size.width * 0.5f, hh = size.height * 0.5f;
    // Neighbouring corners must follow each other, or the outline would cross itself; a 4 by 2
    // size gives (-2,-1), (2,-1), (2,1), (-2,1).
    const Vec2 corners[] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    PhysicsShape s = edgePolygon(corners, 4, material, border, offset);
    s.type_ = Type::EDGE_BOX;
    s.size_ = size;
    s.centre_ = offset;
    return s;
}

PhysicsShape PhysicsShape::edgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                       float border, Vec2 offset) {
    PhysicsShape s = edgeChain(points, count, material, border, offset);
    s.type_ = Type::EDGE_POLYGON;
    s.closed_ = true;
    return s;
}

PhysicsShape PhysicsShape::edgeChain(const Vec2* points, int count, const PhysicsMaterial& material,
                                     float border, Vec2 offset) {
    PhysicsShape s;
    s.type_ = Type::EDGE_CHAIN;
    s.material_ = material;
    s.border_ = border;
    s.centre_ = offset;
    if (points && count > 0) {
        s.points_.reserve(static_cast<size_t>(count));
        // The offset goes into the vertices here, so adding centre_ to the segments later would
        // shift them twice.
        for (int i = 0; i < count; ++i) s.points_.push_back(points[i] + offset);
    }
    return s;
}

std::vector<std::pair<Vec2, Vec2>> PhysicsShape::getSegments(float minLength) const {
    std::vector<std::pair<Vec2, Vec2>> out;
    if (!isEdge() || points_.size() < 2) return out;
    const size_t n = points_.size();
    // Four points give four segments when closed, the modulo joining the last to the first, and
    // three when open.
    const size_t segments = closed_ ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec2 a = points_[i], b = points_[(i + 1) % n];
        // A polygon written with its first point repeated at the end closes only once.
        if (a.distance(b) <= minLength) continue;
        out.emplace_back(a, b);
    }
    return out;
}

}  // namespace eng
