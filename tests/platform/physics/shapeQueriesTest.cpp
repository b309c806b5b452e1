// Exact geometry: rays and contacts against rotated, scaled boxes and spheres.

#include "platform/physics/shapeQueries.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <span>

namespace platform {
namespace {

constexpr float kTolerance = 1e-4f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// One ray against a shape: whether it hits and, when it does, where and with which normal.
struct RayCase {
    const char* what;
    Ray ray;
    bool hits;
    // Read only when a hit is expected, so the cases that miss leave this and the normal at zero.
    float distance;
    glm::vec3 normal;
};

template <class Shape>
void expectRayCases(const Shape& shape, std::span<const RayCase> cases) {
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = intersect(c.ray, shape);
        // A failure returns from this helper and skips the shape's remaining cases. Once it
        // passes, hit and expectation agree, so a miss needs no further check.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, kTolerance);
        expectNear(hit->normal, c.normal);
    }
}

// A unit box stretched to 4 x 1 x 1, turned 45 degrees about y, centred at (0, 0, 5).
OrientedBox turnedLongBox() {
    // glm multiplies each step on the right, so a point is scaled first, then turned, then moved.
    // Scaling after the turn would skew the box and its axes would no longer be at right angles.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f});
    m = glm::rotate(m, glm::radians(45.0f), {0.0f, 1.0f, 0.0f});
    m = glm::scale(m, {4.0f, 1.0f, 1.0f});
    // The last argument is the full size, not the half size: 1 scaled by 4 reaches 2 either way
    // along the long axis.
    return orientedBoxFrom(m, glm::vec3(0.0f), glm::vec3(1.0f));
}

TEST(RayAgainstOrientedBox, FollowsRotationAndScale) {
    const OrientedBox box = turnedLongBox();
    // The axes are unit vectors, with the box's size held apart from them, so longAxis * 1.9 is
    // 1.9 units from the centre.
    const glm::vec3 longAxis = box.axes[0]; // (cos 45, 0, -sin 45)
    const glm::vec3 shortAxis = box.axes[2];
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const glm::vec3 centre(0.0f, 0.0f, 5.0f);
    const glm::vec3 above(0.0f, 10.0f, 0.0f);
    // The top is at 0.5, so a ray from y = 10 travels 9.5, and one from 5 units out along the long
    // axis travels 5 - 2 = 3. The point 1.9 along world x lies about 1.34 along each horizontal
    // axis of the box, past the short half extent of 0.5. A ray that starts inside reports no hit,
    // not the face it leaves through.
    const RayCase cases[] = {
        {"centre from above", {centre + above, down, 20.0f}, true, 9.5f, {0, 1, 0}},
        {"near the end of the long axis",
         {centre + above + longAxis * 1.9f, down, 20.0f},
         true,
         9.5f,
         {0, 1, 0}},
        {"past the end of the long axis", {centre + above + longAxis * 2.1f, down, 20.0f}, false, 0, {}},
        {"past the short axis", {centre + above + shortAxis * 0.6f, down, 20.0f}, false, 0, {}},
        {"along world x, outside the turned box",
         {centre + above + glm::vec3(1.9f, 0, 0), down, 20.0f},
         false,
         0,
         {}},
        {"too short", {centre + above, down, 9.0f}, false, 0, {}},
        {"from the side", {centre + longAxis * 5.0f, -longAxis, 20.0f}, true, 3.0f, longAxis},
        {"pointing away", {centre + above, -down, 20.0f}, false, 0, {}},
        {"parallel to a face, outside it",
         {centre + glm::vec3(0, 0.6f, 0) + longAxis * 5.0f, -longAxis, 20.0f},
         false,
         0,
         {}},
        {"starting inside", {centre, down, 20.0f}, false, 0, {}},
    };
    expectRayCases(box, cases);
}

TEST(RayAgainstSphere, HitsTheNearSurface) {
    const Sphere sphere{{0.0f, 0.0f, 0.0f}, 2.0f};
    // From z = -10 the near surface at z = -2 is 8 away, which 7.9 does not reach. As with boxes,
    // a ray from inside gives no hit, even though it would leave the sphere 2 units on.
    const RayCase cases[] = {
        {"head on", {{0, 0, -10}, {0, 0, 1}, 20.0f}, true, 8.0f, {0, 0, -1}},
        {"grazing miss", {{0, 2.01f, -10}, {0, 0, 1}, 20.0f}, false, 0, {}},
        {"too short", {{0, 0, -10}, {0, 0, 1}, 7.9f}, false, 0, {}},
        {"behind the origin", {{0, 0, 10}, {0, 0, 1}, 20.0f}, false, 0, {}},
        {"starting inside", {{0, 0, 0}, {0, 0, 1}, 20.0f}, false, 0, {}},
    };
    expectRayCases(sphere, cases);
}

TEST(OrientedBoxBounds, EncloseTheTurnedCorners) {
    const Aabb bounds = boundsOf(turnedLongBox());
    // Half extents 2 and 0.5 along the diagonals: (2 + 0.5) * cos 45 either way in x and z.
    const float reach = 2.5f * std::sqrt(0.5f);
    // The reach is about 1.77. The turn is about y, so the height stays at half a unit either way,
    // and z is centred on 5.
    expectNear(bounds.min, {-reach, -0.5f, 5.0f - reach});
    expectNear(bounds.max, {reach, 0.5f, 5.0f + reach});
}

TEST(SolidContacts, NormalPointsFromTheSecondShapeToTheFirst) {
    // Its top is at y = 0.5 and its sides at x and z = 5 either way; the contact numbers below are
    // measured from these.
    const OrientedBox floor = orientedBoxFrom(glm::mat4(1.0f), glm::vec3(0.0f), {10.0f, 1.0f, 10.0f});
    auto boxAt = [](glm::vec3 position, float turnDegrees) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
        m = glm::rotate(m, glm::radians(turnDegrees), {0.0f, 1.0f, 0.0f});
        return orientedBoxFrom(m, glm::vec3(0.0f), glm::vec3(1.0f));
    };
    struct Case {
        const char* what;
        // Computed while the table is built, so each contact exists before the first check runs.
        ShapeContact contact;
        glm::vec3 normal;
        // Positive when the shapes overlap and negative when there is a gap: a unit box centred at
        // 1.5 has its bottom at 1.0, which is 0.5 above the floor, so -0.5.
        float depth;
        // Lies on the second shape's surface, except that between a box and a sphere it lies on
        // the box whichever comes first.
        glm::vec3 point;
    };
    // The normal follows the shortest way out. A sphere centred at 0.3 inside the floor is 0.2
    // below the top, so it must rise 0.2 + 0.5 = 0.7. Off the corner, the centre is (0.3, 0.4)
    // from the edge, a distance of 0.5, which gives the normal (0.6, 0.8) and depth 0.6 - 0.5 =
    // 0.1. Swapping floor and sphere flips the normal and leaves depth and point alone.
    const Case cases[] = {
        {"box sunk into the floor",
         contactBetween(boxAt({1, 0.9f, 2}, 0), floor),
         {0, 1, 0},
         0.1f,
         {1, 0.5f, 2}},
        {"turned box sunk into the floor",
         contactBetween(boxAt({1, 0.9f, 2}, 30), floor),
         {0, 1, 0},
         0.1f,
         {1, 0.5f, 2}},
        {"box beside a box",
         contactBetween(boxAt({0.8f, 0, 0}, 0), boxAt({0, 0, 0}, 0)),
         {1, 0, 0},
         0.2f,
         {0.5f, 0, 0}},
        {"box above the floor",
         contactBetween(boxAt({0, 1.5f, 0}, 0), floor),
         {0, 1, 0},
         -0.5f,
         {0, 0.5f, 0}},
        {"sphere sunk into the floor",
         contactBetween(Sphere{{3, 0.8f, 0}, 0.5f}, floor),
         {0, 1, 0},
         0.2f,
         {3, 0.5f, 0}},
        {"sphere centre inside the floor",
         contactBetween(Sphere{{3, 0.3f, 0}, 0.5f}, floor),
         {0, 1, 0},
         0.7f,
         {3, 0.5f, 0}},
        {"sphere off a corner",
         contactBetween(Sphere{{5.3f, 0.9f, 0}, 0.6f}, floor),
         {0.6f, 0.8f, 0},
         0.1f,
         {5, 0.5f, 0}},
        {"floor under a sphere",
         contactBetween(floor, Sphere{{3, 0.8f, 0}, 0.5f}),
         {0, -1, 0},
         0.2f,
         {3, 0.5f, 0}},
        {"two spheres",
         contactBetween(Sphere{{0, 0, 1.5f}, 1}, Sphere{{0, 0, 0}, 1}),
         {0, 0, 1},
         0.5f,
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(c.contact.normal, c.normal);
        EXPECT_NEAR(c.contact.depth, c.depth, kTolerance);
        expectNear(c.contact.point, c.point);
    }
}

} // namespace
} // namespace platform
