// Bodies under forces and landing on solid colliders.

#include "platform/physics/physics.hpp"
#include "tests/support/physicsFixture.hpp"

#include <cmath>

namespace platform {
namespace {

// Expected velocities and positions are scaled by this, so it must equal the time one step() of
// the fixture simulates.
constexpr float kStep = 0.02f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithLinearFallOffForOneStep) {
    const float force = 500.0f;
    const float radius = 2.0f;
    const glm::vec3 blast(0.0f, 10.0f, 0.0f);
    // Each component of a unit vector at 45 degrees, about 0.707. An offset of (0, diagonal,
    // diagonal) is therefore 1 long, half the radius.
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* what;
        glm::vec3 offset;
        // Lowers the point the push comes from, not the fall-off. With 1, the direction runs from
        // (0, 9, 0) to the body at (1, 10, 0), which is 45 degrees upwards, while the strength
        // still uses the true distance 1: 500 * 0.5 * 0.02 = 5 units/s.
        float upwardsModifier;
        glm::vec3 expectedVelocity;
    };
    // Velocity after one step = direction * force * (1 - distance / radius) * step / mass.
    const Case cases[] = {
        {"a quarter of the radius away", {0.5f, 0, 0}, 0.0f, {force * 0.75f * kStep, 0, 0}},
        {"half the radius away, diagonally",
         {0, diagonal, diagonal},
         0.0f,
         glm::vec3(0, diagonal, diagonal) * (force * 0.5f * kStep)},
        {"at the radius", {0, 0, -2.0f}, 0.0f, {0, 0, 0}},
        {"beyond the radius", {3.0f, 0, 0}, 0.0f, {0, 0, 0}},
        {"lifted by the upwards modifier",
         {1.0f, 0, 0},
         1.0f,
         glm::vec3(diagonal, diagonal, 0) * (force * 0.5f * kStep)},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody& body = *ballAt(c.what, blast + c.offset, 0.1f, false).getComponent<Rigidbody>();
        // Without gravity the explosion is the sole source of velocity. The expected values leave
        // out the mass, so they hold for a mass of 1.
        body.setUseGravity(false);
        body.addExplosionForce(force, blast, radius, c.upwardsModifier);
        bodies.push_back(&body);
    }
    step();
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        expectNear(bodies[i]->velocity(), cases[i].expectedVelocity, 1e-4f);
        // The position moves by the new velocity within the same step. In the first case 500 *
        // 0.75 * 0.02 = 7.5 units/s, so the body is already 0.15 further along x.
        expectNear(bodies[i]->position(), blast + cases[i].offset + cases[i].expectedVelocity * kStep, 1e-4f);
    }
    // A force lasts one step: the bodies then coast.
    step();
    for (size_t i = 0; i < bodies.size(); ++i)
        expectNear(bodies[i]->velocity(), cases[i].expectedVelocity, 1e-4f);
}

TEST_F(PhysicsTest, FallingBodiesLandOnAStaticBoxAndReportItOnce) {
    GameObject& floor = boxAt("Floor", {0, 0, 0}, {8, 1, 8}); // top at y = 0.5
    Collider& floorCollider = *floor.getComponent<Collider>();

    GameObject& ball = ballAt("Ball", {-2, 3, 0}, 0.5f, false);
    GameObject& crate = engine.createGameObject("Crate");
    crate.transform().setPosition({2, 3, 0});
    // A turn about y keeps the bottom face level, so the crate lands flat and the normal is still
    // straight up.
    crate.transform().rotate({0, 1, 0}, 30.0f);
    crate.addComponent<BoxCollider>(glm::vec3(1.0f));
    crate.addComponent<Rigidbody>();
    ContactLog& ballLog = ball.addComponent<ContactLog>();
    ContactLog& crateLog = crate.addComponent<ContactLog>();

    step(150); // three seconds: long enough to land and settle

    struct Case {
        const char* what;
        GameObject& object;
        ContactLog& log;
        float restingHeight;
    };
    // Both rest with their centre at 1.0: the floor's top at 0.5 plus a radius or half height of
    // 0.5.
    const Case cases[] = {{"sphere", ball, ballLog, 1.0f}, {"turned box", crate, crateLog, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.object.transform().position().y, c.restingHeight, 0.01f);
        EXPECT_NEAR(c.object.getComponent<Rigidbody>()->velocity().y, 0.0f, 0.25f);
        // The body goes on touching the floor for the rest of the 150 steps, yet the enter
        // callback must have come once.
        ASSERT_EQ(c.log.collisions.size(), 1u);
        const Collision& landing = c.log.collisions[0];
        EXPECT_EQ(landing.collider, &floorCollider);
        expectNear(landing.contact.normal, {0, 1, 0}, 1e-4f);
        EXPECT_NEAR(landing.contact.point.y, 0.5f, 0.01f);
        // This is the velocity from before the landing was resolved; the body's own has dropped to
        // about zero by now. With gravity near 9.8, a drop from 3 to 1 gives sqrt(2 * 9.8 * 2),
        // about 6.3 units/s.
        EXPECT_LT(landing.relativeVelocity.y, -5.0f); // fell about 2 units
    }
}

TEST_F(PhysicsTest, BodyHittingAWallKeepsOnlyItsSlidingVelocity) {
    boxAt("Wall", {2, 0, 0}, {1, 10, 10}); // face at x = 1.5
    GameObject& ball = ballAt("Ball", {0, 0, 0}, 0.5f, false);
    Rigidbody& body = *ball.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({5, 0, 1});
    ContactLog& log = ball.addComponent<ContactLog>();

    // The centre can reach x = 1.0, the face less the radius. At 0.1 units a step that takes ten
    // steps, and the other ten show the ball sliding along the wall.
    step(20);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.01f);
    // The part going into the wall is removed and the z part is kept whole, so contacts apply no
    // friction.
    expectNear(body.velocity(), {0, 0, 1}, 1e-4f);
    ASSERT_EQ(log.collisions.size(), 1u);
    expectNear(log.collisions[0].contact.normal, {-1, 0, 0}, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveOnlyWhenMoved) {
    GameObject& ball = ballAt("Ball", {0, 3, 0}, 0.5f, true);
    Rigidbody& body = *ball.getComponent<Rigidbody>();
    body.setVelocity({1, 0, 0});
    body.addForce({0, 100, 0});
    boxAt("Floor", {0, 3, 0}, glm::vec3(4.0f)); // overlapping: a kinematic body is not pushed out
    step(10);
    // An exact comparison works because the position is never integrated: velocity, force and
    // overlap all leave it untouched.
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 3, 0));

    // Made dynamic later, it falls from where it is, without the force from while it was kinematic.
    body.setKinematic(false);
    // Cleared so that the velocity checked below can come from gravity alone.
    body.setVelocity(glm::vec3(0.0f));
    // Takes the ball out of the box, which reaches to x = 2; a dynamic body would be pushed out of
    // it.
    ball.transform().setPosition({10, 3, 0});
    step();
    // Had the earlier force of 100 been kept, it would add 100 * 0.02 = 2 units/s upwards here.
    expectNear(body.velocity(), Physics::gravity() * kStep, 1e-5f);
}

TEST_F(PhysicsTest, TwoMovingBodiesBothHearOfTheirMeeting) {
    GameObject& left = ballAt("Left", {-2, 0, 0}, 0.5f, false);
    GameObject& right = ballAt("Right", {2, 0, 0}, 0.5f, false);
    Rigidbody& leftBody = *left.getComponent<Rigidbody>();
    Rigidbody& rightBody = *right.getComponent<Rigidbody>();
    for (Rigidbody* body : {&leftBody, &rightBody})
        body->setUseGravity(false);
    leftBody.setVelocity({5, 0, 0});
    rightBody.setVelocity({-5, 0, 0});
    ContactLog& leftLog = left.addComponent<ContactLog>();
    ContactLog& rightLog = right.addComponent<ContactLog>();

    // The surfaces start 3 units apart and close at 10 units/s, so they meet after 0.3 s, or 15
    // steps. The other 15 would reveal a second report or a body passing through.
    step(30);
    ASSERT_EQ(leftLog.collisions.size(), 1u);
    ASSERT_EQ(rightLog.collisions.size(), 1u);
    EXPECT_EQ(leftLog.collisions[0].collider, right.getComponent<Collider>());
    EXPECT_EQ(leftLog.collisions[0].rigidbody, &rightBody);
    // Each body gets the contact from its own side: the normal points from the other body towards
    // it, and the relative velocity is its own minus the other's, 5 - (-5) = 10 for the left one.
    expectNear(leftLog.collisions[0].contact.normal, {-1, 0, 0}, 1e-4f);
    expectNear(rightLog.collisions[0].contact.normal, {1, 0, 0}, 1e-4f);
    expectNear(leftLog.collisions[0].relativeVelocity, {10, 0, 0}, 1e-4f);
    expectNear(rightLog.collisions[0].relativeVelocity, {-10, 0, 0}, 1e-4f);
    // Head on, they stop against each other, neither passing through.
    expectNear(leftBody.velocity(), {0, 0, 0}, 1e-4f);
    expectNear(rightBody.velocity(), {0, 0, 0}, 1e-4f);
    // The centres may come no closer than the two radii together, 1.0, less a little slack.
    EXPECT_GE(right.transform().position().x - left.transform().position().x, 1.0f - 1e-3f);
}

// A handler that turns the body round on each hit (as a bouncing ball in a box would): every hit
// on a wall is a new contact, each reported once, with the wall's own normal.
class Bouncer : public ContactLog {
  public:
    void onCollisionEnter(const Collision& collision) override {
        ContactLog::onCollisionEnter(collision);
        Rigidbody& body = *getComponent<Rigidbody>();
        // Holds the velocity from before the hit. The walls stand still, so it equals the ball's
        // own velocity.
        const glm::vec3 incoming = collision.relativeVelocity;
        const glm::vec3 normal = collision.getContact(0).normal;
        // Mirrors the velocity about the wall. For (10, 0, 0) and normal (-1, 0, 0) the dot
        // product is -10, so x becomes 10 - 20 = -10. The speed is unchanged, which the test
        // checks at the end.
        body.setVelocity(incoming - 2.0f * glm::dot(incoming, normal) * normal);
    }
};

TEST_F(PhysicsTest, EveryNewHitIsReportedAgain) {
    boxAt("Left", {-3, 0, 0}, {1, 10, 10}); // inner face at x = -2.5
    boxAt("Right", {3, 0, 0}, {1, 10, 10}); // inner face at x = 2.5
    GameObject& ball = ballAt("Ball", {0, 0, 0}, 0.5f, false);
    Rigidbody& body = *ball.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({10, 0, 0});
    Bouncer& bouncer = ball.addComponent<Bouncer>();

    // The centre travels between x = -2 and 2. The first hit comes after 0.2 s and the next ones
    // 0.4 s apart, at 0.6, 1.0, 1.4 and 1.8 s; a sixth would need 2.2 s.
    step(100); // 2 s at 10 units/s across a 4-unit gap: five hits
    ASSERT_EQ(bouncer.collisions.size(), 5u);
    for (size_t i = 0; i < bouncer.collisions.size(); ++i) {
        SCOPED_TRACE(i);
        const Collision& hit = bouncer.collisions[i];
        // The ball sets out to the right, so even hits are on the right wall.
        EXPECT_EQ(hit.collider->gameObject().name(), i % 2 == 0 ? "Right" : "Left");
        expectNear(hit.contact.normal, {i % 2 == 0 ? -1.0f : 1.0f, 0, 0}, 1e-4f);
    }
    EXPECT_NEAR(glm::length(body.velocity()), 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, SpinTurnsTheBodyAboutAWorldAxis) {
    GameObject& shard = ballAt("Shard", {0, 0, 0}, 0.1f, false);
    shard.transform().rotate({1, 0, 0}, 90.0f); // its own axes no longer match the world's
    Rigidbody& body = *shard.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setAngularVelocity({0, glm::radians(90.0f), 0}); // a quarter turn a second about world y
    const glm::vec3 forwardBefore = shard.transform().forward();
    // Fifty steps make one second, hence the quarter turn. A spin applied in the body's own frame
    // would use its y axis, which now lies along world z, and end up elsewhere.
    step(50);
    const glm::vec3 expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * forwardBefore;
    expectNear(shard.transform().forward(), expected, 1e-3f);
}

} // namespace
} // namespace platform
