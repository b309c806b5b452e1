/*
 * Box questions are answered in the box's own frame: dot products with its axes turn a point or
 * ray into three separate one-dimensional problems. Contact functions return a result even for
 * shapes that are apart, so callers must look at the sign of the depth before acting on it. The
 * WorldShape overloads only pick the right pair of forms and pass the work on. Nothing here keeps
 * state between calls.
 */
#include "platform/physics/shapeQueries.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace platform {
namespace {

// A ray whose direction along a box axis is smaller than this counts as parallel to that pair of
// faces, which avoids dividing by almost nothing.
constexpr float kParallel = 1e-9f;
// Edge-edge axes win only when clearly shallower than a face axis; otherwise a box resting
// flat on another could be pushed sideways by rounding.
constexpr float kFacePreference = 1e-4f;

// Half the length of the box's shadow on `axis`, which must be unit length. The absolute values
// pick the furthest corner without visiting all eight.
float projectedRadius(const OrientedBox& box, const glm::vec3& axis) {
    return std::abs(glm::dot(box.axes[0], axis)) * box.halfExtents.x +
           std::abs(glm::dot(box.axes[1], axis)) * box.halfExtents.y +
           std::abs(glm::dot(box.axes[2], axis)) * box.halfExtents.z;
}

// The centre of the feature of `box` that reaches furthest along `direction` (a face, an edge
// or a corner): where a box resting on something touches it.
glm::vec3 deepestFeature(const OrientedBox& box, const glm::vec3& direction) {
    glm::vec3 sum(0.0f);
    float best = -std::numeric_limits<float>::infinity();
    int count = 0;
    // Corners this close to the furthest one count as level with it, so rounding does not turn a
    // resting face into a single corner. The margin grows with the box: half extents of 0.5 give
    // 1e-4 * 2.5 = 0.00025.
    const float tolerance = 1e-4f * (1.0f + box.halfExtents.x + box.halfExtents.y + box.halfExtents.z);
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = box.center;
        for (int axis = 0; axis < 3; ++axis) {
            // The three bits of i choose the signs: i = 5 (binary 101) is the corner at +x, -y,
            // +z.
            const float sign = (i >> axis) & 1 ? 1.0f : -1.0f;
            corners[i] += box.axes[axis] * (sign * box.halfExtents[axis]);
        }
        best = std::max(best, glm::dot(corners[i], direction));
    }
    // A second pass, because the furthest reach is known only once all corners are placed. Four
    // level corners average to a face centre, two to an edge's middle, one to itself.
    for (const glm::vec3& corner : corners) {
        if (glm::dot(corner, direction) >= best - tolerance) {
            sum += corner;
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

} // namespace

OrientedBox orientedBoxFrom(const glm::mat4& localToWorld, const glm::vec3& localCenter,
                            const glm::vec3& localSize) {
    OrientedBox box;
    box.center = glm::vec3(localToWorld * glm::vec4(localCenter, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(localToWorld[i]);
        const float length = glm::length(column);
        // A zero scale flattens the box; keep a valid axis so the slab and SAT code stay finite.
        if (length > 0.0f) box.axes[i] = column / length;
        // Scale 2 and size 3 give a half extent of 3. A mirrored scale shows up in the axis
        // direction instead, and abs covers a negative size.
        box.halfExtents[i] = std::abs(length * localSize[i] * 0.5f);
    }
    return box;
}

Aabb boundsOf(const OrientedBox& box) {
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i)
        extent += glm::abs(box.axes[i]) * box.halfExtents[i];
    return {box.center - extent, box.center + extent};
}

Aabb boundsOf(const Sphere& sphere) {
    const glm::vec3 extent(sphere.radius);
    return {sphere.center - extent, sphere.center + extent};
}

std::optional<RayIntersection> intersect(const Ray& ray, const OrientedBox& box) {
    // Slab test in the box's own frame.
    const glm::vec3 offset = ray.origin - box.center;
    // The stretch of ray inside all slabs so far. It starts unbounded, and each axis can only
    // shorten it.
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 entryNormal(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float origin = glm::dot(offset, box.axes[i]);
        const float direction = glm::dot(ray.direction, box.axes[i]);
        const float half = box.halfExtents[i];
        // Such a ray never crosses these two faces: it misses if it starts outside them, otherwise
        // this axis sets no limit.
        if (std::abs(direction) < kParallel) {
            if (std::abs(origin) > half) return std::nullopt;
            continue;
        }
        float near = (-half - origin) / direction;
        float far = (half - origin) / direction;
        if (near > far) std::swap(near, far);
        // The last slab entered is where the ray meets the box, so its face gives the normal,
        // turned against the ray. From z = -5 along +z, a box at the origin with half extent 1
        // gives near 4, far 6 and normal -z.
        if (near > entry) {
            entry = near;
            entryNormal = direction > 0.0f ? -box.axes[i] : box.axes[i];
        }
        exit = std::min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    // A negative entry means the ray starts inside the box or has already passed it.
    if (entry < 0.0f || entry > ray.maxDistance) return std::nullopt;
    return RayIntersection{entry, entryNormal};
}

std::optional<RayIntersection> intersect(const Ray& ray, const Sphere& sphere) {
    const glm::vec3 offset = ray.origin - sphere.center;
    const float along = glm::dot(offset, ray.direction);
    // Negative inside the sphere, zero on its surface, positive outside.
    const float outside = glm::dot(offset, offset) - sphere.radius * sphere.radius;
    if (outside < 0.0f) return std::nullopt;
    if (along > 0.0f) return std::nullopt;
    // This short form of the quadratic holds only for a unit direction. Head on from 5 away at
    // radius 1: along = -5, outside = 24, discriminant = 1, distance = 5 - 1 = 4.
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) return std::nullopt;
    const float distance = std::max(0.0f, -along - std::sqrt(discriminant));
    if (distance > ray.maxDistance) return std::nullopt;
    const glm::vec3 point = ray.origin + ray.direction * distance;
    // A sphere of zero radius has no surface direction, so the normal faces back along the ray
    // rather than dividing by zero.
    const glm::vec3 normal = sphere.radius > 0.0f ? (point - sphere.center) / sphere.radius : -ray.direction;
    return RayIntersection{distance, normal};
}

glm::vec3 closestPointOn(const OrientedBox& box, const glm::vec3& point) {
    const glm::vec3 offset = point - box.center;
    glm::vec3 result = box.center;
    for (int i = 0; i < 3; ++i) {
        // Clamping each coordinate leaves a point inside the box where it is. Half extents must
        // not be negative, since std::clamp needs its bounds in order.
        const float along =
            std::clamp(glm::dot(offset, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
        result += box.axes[i] * along;
    }
    return result;
}

ShapeContact contactBetween(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes: the three face normals of each box and the nine edge-edge crossings.
    // The axis of least overlap is the way out.
    const glm::vec3 between = a.center - b.center;
    ShapeContact best;
    best.depth = std::numeric_limits<float>::infinity();
    bool bestIsFace = true;
    auto tryAxis = [&](glm::vec3 axis, bool isFace) {
        const float length = glm::length(axis);
        // Crossing two parallel edges gives a vector with no usable direction; the face axes
        // already cover that case.
        if (length < 1e-6f) return;
        axis /= length;
        const float distance = glm::dot(between, axis);
        // Two cubes with half extents 0.5 and centres 0.9 apart along x overlap by 0.5 + 0.5 - 0.9
        // = 0.1 on that axis. At 1.2 apart the result is -0.2, a gap.
        const float depth = projectedRadius(a, axis) + projectedRadius(b, axis) - std::abs(distance);
        const bool better = isFace || !bestIsFace ? depth < best.depth : depth < best.depth - kFacePreference;
        if (!better) return;
        best.depth = depth;
        // Flipped where needed so that the normal leads from b to a.
        best.normal = distance < 0.0f ? -axis : axis;
        bestIsFace = isFace;
    };
    // Faces must come before edge crossings: the margin protects only a face that is already the
    // best. On an exact tie the earlier axis stays, so a's faces win over b's.
    for (const glm::vec3& axis : a.axes)
        tryAxis(axis, true);
    for (const glm::vec3& axis : b.axes)
        tryAxis(axis, true);
    for (const glm::vec3& axisA : a.axes)
        for (const glm::vec3& axisB : b.axes)
            tryAxis(glm::cross(axisA, axisB), false);
    // Lift a's deepest feature back onto b's surface: the point where they meet.
    best.point = closestPointOn(b, deepestFeature(a, -best.normal) + best.normal * best.depth);
    return best;
}

ShapeContact contactBetween(const Sphere& a, const OrientedBox& b) {
    const glm::vec3 offset = a.center - b.center;
    glm::vec3 local;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        local[i] = glm::dot(offset, b.axes[i]);
        // A centre exactly on the surface counts as inside, which keeps it away from the division
        // by distance further down.
        if (std::abs(local[i]) > b.halfExtents[i]) inside = false;
    }
    ShapeContact contact;
    if (inside) {
        // The centre is in the box: leave through the nearest face.
        int face = 0;
        float room = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            const float gap = b.halfExtents[i] - std::abs(local[i]);
            if (gap < room) {
                room = gap;
                face = i;
            }
        }
        const float sign = local[face] < 0.0f ? -1.0f : 1.0f;
        contact.normal = b.axes[face] * sign;
        // The centre has to reach the face and then go one radius beyond it. With radius 0.5 and
        // the centre 0.2 below the top, the depth is 0.7.
        contact.depth = a.radius + room;
        contact.point = a.center + contact.normal * room;
        return contact;
    }
    const glm::vec3 closest = closestPointOn(b, a.center);
    const glm::vec3 away = a.center - closest;
    const float distance = glm::length(away);
    contact.normal = away / distance;
    contact.depth = a.radius - distance;
    contact.point = closest;
    return contact;
}

ShapeContact contactBetween(const OrientedBox& a, const Sphere& b) {
    ShapeContact contact = contactBetween(b, a);
    // Depth and point do not depend on the order of the shapes; only the normal does.
    contact.normal = -contact.normal;
    return contact;
}

ShapeContact contactBetween(const Sphere& a, const Sphere& b) {
    const glm::vec3 away = a.center - b.center;
    const float distance = glm::length(away);
    ShapeContact contact;
    // Concentric spheres have no preferred way out; up is as good as any and keeps things finite.
    contact.normal = distance > 0.0f ? away / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    // Radii 1 and 2 with centres 2.5 apart overlap by 0.5.
    contact.depth = a.radius + b.radius - distance;
    contact.point = b.center + contact.normal * b.radius;
    return contact;
}

Aabb boundsOf(const WorldShape& shape) {
    return shape.kind == WorldShape::Kind::box ? boundsOf(shape.box) : boundsOf(shape.sphere);
}

std::optional<RayIntersection> intersect(const Ray& ray, const WorldShape& shape) {
    return shape.kind == WorldShape::Kind::box ? intersect(ray, shape.box) : intersect(ray, shape.sphere);
}

ShapeContact contactBetween(const WorldShape& a, const WorldShape& b) {
    const bool aBox = a.kind == WorldShape::Kind::box;
    const bool bBox = b.kind == WorldShape::Kind::box;
    if (aBox && bBox) return contactBetween(a.box, b.box);
    if (aBox) return contactBetween(a.box, b.sphere);
    if (bBox) return contactBetween(a.sphere, b.box);
    return contactBetween(a.sphere, b.sphere);
}

bool overlaps(const Sphere& region, const WorldShape& shape) {
    if (shape.kind == WorldShape::Kind::sphere) {
        const glm::vec3 between = shape.sphere.center - region.center;
        const float reach = shape.sphere.radius + region.radius;
        // Comparing squares gives the same answer without a square root.
        return glm::dot(between, between) <= reach * reach;
    }
    // A region centred inside the box is its own nearest point, so the distance is zero and it
    // overlaps.
    const glm::vec3 nearest = closestPointOn(shape.box, region.center);
    const glm::vec3 between = nearest - region.center;
    return glm::dot(between, between) <= region.radius * region.radius;
}

void translate(WorldShape& shape, const glm::vec3& offset) {
    // Both forms move whatever the kind; the one not in use is not read by the kind-based
    // functions.
    shape.box.center += offset;
    shape.sphere.center += offset;
}

} // namespace platform
