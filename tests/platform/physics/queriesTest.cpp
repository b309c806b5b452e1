// Ray casts and sphere overlaps over the live colliders, through layer masks.

#include "platform/core/log.hpp"
#include "platform/physics/layerMask.hpp"
#include "platform/physics/physics.hpp"
#include "tests/support/physicsFixture.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kBoxLayer = 8;
constexpr int kGroupLayer = 9;

class QueryTest : public PhysicsTest {
  protected:
    QueryTest() {
        // Layer names are static and outlive the fixture. They must be set before a test asks
        // getMask() for them.
        LayerMask::setLayerName(kBoxLayer, "boxPlatformMask");
        LayerMask::setLayerName(kGroupLayer, "boxPlatformGroupMask");

        // A plank stretched to 4 x 1 x 1 under a parent turned 45 degrees about y, at z = 10.
        GameObject& turn = engine.createGameObject("Turn");
        turn.transform().setPosition({0, 0, 10});
        turn.transform().rotate({0, 1, 0}, 45.0f);
        // The scale sits on the child and the turn on the parent, so the box is stretched along
        // its own x and then turned. Its collider must take both from the transform chain.
        plank = &engine.createGameObject("Plank", &turn.transform());
        plank->transform().setLocalScale({4, 1, 1});
        plank->setLayer(kBoxLayer);
        plank->addComponent<BoxCollider>(glm::vec3(1.0f));

        // A trigger roof above it on the default layer.
        roof = &boxAt("Roof", {0, 3, 10}, {20, 0.2f, 20}, true);

        // A sphere of radius 0.5 scaled by (1, -3, 2): radius 1.5 from its largest scale axis.
        orb = &engine.createGameObject("Orb");
        // The roof covers this spot too, so the orb is also reached through it.
        orb->transform().setPosition({5, 0, 10});
        orb->transform().setLocalScale({1, -3, 2});
        orb->setLayer(kGroupLayer);
        orb->addComponent<SphereCollider>(0.5f);
    }

    GameObject* plank;
    GameObject* roof;
    GameObject* orb;
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    const glm::vec3 plankCentre(0, 0, 10);
    // A unit direction, so multiples of it measure distance from the plank's centre; the plank
    // ends at 2.
    const glm::vec3 plankLength = plank->transform().right(); // the stretched axis, turned
    const glm::vec3 high(0, 10, 0);
    const glm::vec3 down(0, -1, 0);
    const int boxes = LayerMask::getMask("boxPlatformMask");
    const int groups = LayerMask::getMask("boxPlatformGroupMask");
    struct Case {
        const char* what;
        glm::vec3 origin;
        float maxDistance;
        int mask;
        const GameObject* expected; // null: no hit
        // Rays start at y = 10, so this is 10 minus the height of the surface hit: roof top 3.1
        // gives 6.9, plank top 0.5 gives 9.5, orb top 1.5 gives 8.5.
        float distance;
    };
    // The offset (1.9, 0, 0) proves the turn is respected. Seen from the plank it is about 1.34
    // along and 1.34 across, beyond the half width of 0.5, though an unturned plank would reach
    // it.
    const Case cases[] = {
        {"every layer: the trigger roof comes first", plankCentre + high, 20, LayerMask::kEverything, roof,
         6.9f},
        {"boxes only: through the roof to the plank", plankCentre + high, 20, boxes, plank, 9.5f},
        {"near the end of the turned plank", plankCentre + high + plankLength * 1.9f, 20, boxes, plank, 9.5f},
        {"past the end of the turned plank", plankCentre + high + plankLength * 2.1f, 20, boxes, nullptr, 0},
        {"where an unturned plank would be", plankCentre + high + glm::vec3(1.9f, 0, 0), 20, boxes, nullptr,
         0},
        {"too short", plankCentre + high, 9.4f, boxes, nullptr, 0},
        {"groups only: nothing over the plank", plankCentre + high, 20, groups, nullptr, 0},
        {"groups only: the scaled orb", glm::vec3(5, 10, 10), 20, groups, orb, 8.5f},
        {"both masks at once", glm::vec3(5, 10, 10), 20, boxes | groups, orb, 8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::raycast(c.origin, down, c.maxDistance, c.mask, &hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(&hit.collider->gameObject(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Holds because the rays go straight down; for the same reason each surface hit here is a
        // top with an upward normal.
        EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
}

TEST_F(QueryTest, QueriesSkipCollidersThatAreNotLive) {
    const glm::vec3 above(0, 10, 10);
    RaycastHit hit;
    // Deactivating the whole object takes its collider out of the queries, so the ray goes on to
    // the plank.
    roof->setActive(false);
    ASSERT_TRUE(Physics::raycast(above, {0, -1, 0}, 20, LayerMask::kEverything, &hit));
    EXPECT_EQ(&hit.collider->gameObject(), plank);

    // Here the object stays active and just the component is switched off. With the roof gone as
    // well, nothing is left on this ray, as the orb lies off to the side at x = 5.
    plank->getComponent<Collider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast(above, {0, -1, 0}, 20, LayerMask::kEverything, &hit));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 10}, 0.2f).empty());
}

TEST_F(QueryTest, RaycastRefusesDegenerateRays) {
    EXPECT_FALSE(Physics::raycast({0, 10, 10}, glm::vec3(0.0f), 20));
    // NaN fails every ordered comparison, so a check such as maxDistance < 0 would not catch it
    // and it needs its own case.
    EXPECT_FALSE(Physics::raycast({0, 10, 10}, {0, -1, 0}, std::nanf("")));
    EXPECT_FALSE(Physics::raycast({0, 10, 10}, {0, -1, 0}, -1.0f));
    // The direction need not be unit length.
    EXPECT_TRUE(Physics::raycast({0, 10, 10}, {0, -7, 0}, 20));
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnTheMaskedLayers) {
    // Sorted so that the comparisons do not depend on the order in which colliders are reported.
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (const Collider* c : colliders)
            out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    const glm::vec3 plankEnd = glm::vec3(0, 0, 10) + plank->transform().right() * 2.0f;
    // The plank's top is at 0.5, so a sphere of radius 0.5 touches it from 0.9 (gap 0.4) but not
    // from 1.1 (gap 0.6).
    EXPECT_EQ(names(Physics::overlapSphere(plankEnd + glm::vec3(0, 0.9f, 0), 0.5f)), Names{"Plank"});
    EXPECT_EQ(names(Physics::overlapSphere(plankEnd + glm::vec3(0, 1.1f, 0), 0.5f)), Names{});
    // The sphere reaches from 0.4 to 4.6, just into the plank's top at 0.5 and through the roof.
    // Triggers count in overlaps too.
    EXPECT_EQ(names(Physics::overlapSphere({0, 2.5f, 10}, 2.1f)), (Names{"Plank", "Roof"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 2.5f, 10}, 2.1f, LayerMask::getMask("boxPlatformMask"))),
              Names{"Plank"});
    // The orb's centre is 2.2 away and the radii add up to 1.5 + 0.75 = 2.25. Taking the orb's
    // radius from a smaller scale axis would miss. The roof's underside at 2.9 is 0.7 away.
    EXPECT_EQ(names(Physics::overlapSphere({5, 2.2f, 10}, 0.75f)), (Names{"Orb", "Roof"}));
}

TEST(LayerMaskNames, NamesAndMasks) {
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("UI"), 5);
    LayerMask::setLayerName(8, "boxPlatformMask");
    LayerMask::setLayerName(31, "last");
    EXPECT_EQ(LayerMask::nameToLayer("boxPlatformMask"), 8);
    EXPECT_EQ(LayerMask::layerToName(8), "boxPlatformMask");
    // Built from unsigned ones because layer 31 is the sign bit of an int. Such a mask is
    // negative, so test masks with & and not with > 0.
    EXPECT_EQ(LayerMask::getMask("Default", "boxPlatformMask", "last"), int(1u | 1u << 8 | 1u << 31));

    // A misspelt name adds nothing, so a query on it finds nothing, and it is logged.
    EXPECT_EQ(LayerMask::nameToLayer("boxPlatfromMask"), -1);
    EXPECT_EQ(LayerMask::getMask("boxPlatfromMask"), 0);
    EXPECT_TRUE(Log::contains(LogLevel::warning, "boxPlatfromMask"));
    // A mask has one bit per layer, 0 to 31, which makes 32 the first number out of range.
    LayerMask::setLayerName(32, "beyond");
    EXPECT_TRUE(Log::contains(LogLevel::error, "out of range"));
}

} // namespace
} // namespace platform
