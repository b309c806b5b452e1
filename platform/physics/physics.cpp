/*
 * Answers ray and sphere queries by walking the tracked colliders, dropping those that are not
 * live or not in the mask before the costlier shape test. Shapes come from worldShape(), so a
 * query sees objects where they stand now, not where the last physics step left them.
 */
#include "platform/physics/physics.hpp"

#include "platform/core/tracked.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/shapeQueries.hpp"

#include <glm/geometric.hpp>

namespace platform {

bool Physics::isLive(const Collider& collider) {
    return collider.isActiveAndEnabled();
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      RaycastHit* hit) {
    const float length = glm::length(direction);
    // Also refuses NaN distances, which would compare as "not beyond" every hit.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    // Unit length makes distances world units: direction (0, 0, 2) with maxDistance 5 reaches 5
    // units, not 10.
    const Ray ray{origin, direction / length, maxDistance};
    Collider* nearest = nullptr;
    RayIntersection best{maxDistance, glm::vec3(0.0f)};
    for (Collider* collider : Tracked<Collider>::all()) {
        if (!isLive(*collider) || !LayerMask::contains(layerMask, collider->layer())) continue;
        const auto intersection = intersect(ray, collider->worldShape());
        // best starts at maxDistance, so the null check lets a first hit at exactly that distance
        // count. On a tie the collider found earlier stays.
        if (!intersection || (nearest != nullptr && intersection->distance >= best.distance)) continue;
        nearest = collider;
        best = *intersection;
    }
    if (nearest == nullptr) return false;
    if (hit != nullptr)
        *hit = RaycastHit{Ref<Collider>(nearest), ray.origin + ray.direction * best.distance, best.normal,
                          best.distance};
    return true;
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 centre, float radius, int layerMask) {
    std::vector<Collider*> found;
    // Written as a negation so that a NaN radius is refused along with negative ones; zero is
    // allowed.
    if (!(radius >= 0.0f)) return found;
    const Sphere region{centre, radius};
    for (Collider* collider : Tracked<Collider>::all()) {
        if (!isLive(*collider) || !LayerMask::contains(layerMask, collider->layer())) continue;
        if (overlaps(region, collider->worldShape())) found.push_back(collider);
    }
    return found;
}

} // namespace platform
