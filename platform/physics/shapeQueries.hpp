#pragma once
// Exact geometry on world-space shapes: bounds for the broad phase, ray hits for queries, and
// contacts (normal, point, depth) for triggers and for pushing bodies out of what they hit.
//
// A ray that starts inside a shape does not hit that shape: the landing and look-ahead rays start
// at the ball and must find what lies below or ahead of it, not a volume the ball sits in.

#include "platform/physics/shapes.hpp"

#include <glm/mat4x4.hpp>
#include <optional>

namespace platform {

// A box collider (centre, size in local space) under an object's local-to-world matrix.
OrientedBox orientedBoxFrom(const glm::mat4& localToWorld, const glm::vec3& localCenter,
                            const glm::vec3& localSize);

Aabb boundsOf(const OrientedBox& box);
Aabb boundsOf(const Sphere& sphere);

std::optional<RayIntersection> intersect(const Ray& ray, const OrientedBox& box);
std::optional<RayIntersection> intersect(const Ray& ray, const Sphere& sphere);

// Contacts between solids; the normal points from `b` towards `a`. depth >= 0 means they touch.
ShapeContact contactBetween(const OrientedBox& a, const OrientedBox& b);
ShapeContact contactBetween(const Sphere& a, const OrientedBox& b);
ShapeContact contactBetween(const OrientedBox& a, const Sphere& b);
ShapeContact contactBetween(const Sphere& a, const Sphere& b);

// The same, for whichever form a collider has.
Aabb boundsOf(const WorldShape& shape);
std::optional<RayIntersection> intersect(const Ray& ray, const WorldShape& shape);
ShapeContact contactBetween(const WorldShape& a, const WorldShape& b);
// Whether a sphere query region touches the shape (touching counts).
bool overlaps(const Sphere& region, const WorldShape& shape);
// Moves the shape with its body.
void translate(WorldShape& shape, const glm::vec3& offset);

glm::vec3 closestPointOn(const OrientedBox& box, const glm::vec3& point);

} // namespace platform
