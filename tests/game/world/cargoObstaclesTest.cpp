// Obstacles as the player meets them: the box obstacle slides onto its box as the ball nears and
// ends the run when touched; glass shatters on the blast or on the ball (which it kills); the
// plasma box buzzes only with the sound setting on.

#include "game/scenes/templates/obstacles.hpp"
#include "game/world/boxObstacle.hpp"
#include "game/world/glassBox.hpp"
#include "game/world/innerRingBumper.hpp"
#include "game/world/plasmaBox.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;

namespace {

// Puts a copy of the template on the right box of the group at z, as the box group places what a
// box carries; the ball's first flights land on the right boxes.
GameObject& placeOnRightBox(RunFixture& run, const ObjectTemplate& what, float z) {
    // The copy becomes a child of the right box's transform, and z only chooses the group. The
    // group's own record is left as it was, so a test whose landing must know of the obstacle has
    // to fill in obstacleGameObject and spawnedObstacle itself.
    BoxGroup* group = run.groupAtZ(z);
    EXPECT_NE(group, nullptr) << z;
    return platform::instantiate(what, &group->rightBox->transform());
}

// The object must carry its AudioSource itself, since the component is used without a null check.
bool playing(GameObject& o) {
    return o.getComponent<platform::AudioSource>()->isPlaying();
}

// A bare scene with a ball standing at the origin (and no run around it).
struct StillBallScene {
    testSupport::TestGame game;
    StillBallScene(bool withBall = true) {
        // The settings go into the store before the scene loads, so whatever reads them during
        // loading finds the first-run values. A test that wants another setting writes it after
        // this constructor and before it instantiates the object under test.
        writeFirstRunValues(game.store());
        game.loadScene([withBall](platform::Scene& scene) {
            if (!withBall) return;
            GameObject& ball = scene.createGameObject("Ball");
            ball.setTag("Player");
        });
    }
};

TEST(Obstacles, TheSlidingBoxShowsAtThirteenUnitsAndSlidesToTheMiddleOnceFromEitherSide) {
    StillBallScene scene;
    const ObjectTemplate obstacle = makeBoxObstacleTemplate();
    int fromLeft = 0;
    std::vector<GameObject*> roots;
    // The side is picked per copy, so one copy could not show that both occur. With even odds, 40
    // copies give 20 from the left on average with a standard deviation of about 3.2; the accepted
    // 9 to 31 reaches about 3.5 deviations each way, and a one-sided pick fails.
    for (int i = 0; i < 40; ++i)
        roots.push_back(&platform::instantiate(obstacle, {0.f, 0.f, 13.01f}, glm::quat(1.f, 0.f, 0.f, 0.f)));
    // With the ball at the origin, this copy stands exactly on the limit and the forty others a
    // hundredth beyond it. Together they pin the distance down and show that 13 itself counts as
    // near.
    GameObject& near = platform::instantiate(obstacle, {0.f, 0.f, 13.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    for (GameObject* root : roots) {
        const float x = root->transform().getChild(0)->localPosition().x;
        ASSERT_TRUE(x == 6.f || x == -6.f) << x;
        fromLeft += x < 0.f;
    }
    EXPECT_GT(fromLeft, 8);
    EXPECT_LT(fromLeft, 32);

    scene.game.step();
    GameObject& sliding = near.transform().getChild(0)->gameObject();
    GameObject& spark = near.transform().find("Slide Spark")->gameObject();
    EXPECT_TRUE(sliding.activeSelf()) << "13.0 ahead shows it";
    for (GameObject* root : roots)
        EXPECT_FALSE(root->transform().getChild(0)->gameObject().activeSelf()) << "13.01 does not yet";

    // At 30 units a second a frame of 1/60 s moves the box 0.5, so 6 units take 12 frames, or 0.2
    // s. The tolerance lets 11 to 13 frames pass. The loop's limit of 60 keeps a box that never
    // arrives from hanging the test, and the 1 s it then reports fails the check.
    int slideFrames = 1; // it moved in the frame it was shown
    // The comparison with zero is exact, so the slide has to end on the middle itself and not
    // merely close to it.
    while (sliding.transform().localPosition().x != 0.f && slideFrames < 60) {
        EXPECT_FALSE(spark.activeSelf());
        EXPECT_FALSE(playing(sliding));
        scene.game.step();
        ++slideFrames;
    }
    EXPECT_NEAR(slideFrames / 60.f, 0.2f, 1.5f / 60.f) << "6 units at 30 units/s";
    EXPECT_TRUE(playing(sliding)) << "the arrival sounds";
    scene.game.step(); // the root sees the box in the middle on its next frame
    EXPECT_TRUE(spark.activeSelf());
    // The sound is stopped by hand so that, if it plays again within the next five frames, it can
    // only have been started anew.
    sliding.getComponent<platform::AudioSource>()->stop();
    scene.game.step(5);
    EXPECT_FALSE(playing(sliding)) << "once, not every frame";
}

TEST(Obstacles, WithoutABallTheSlidingBoxComesAtOnceAndTheSoundSettingSilencesIt) {
    StillBallScene scene(false);
    scene.game.store().setInt(keys::soundStatus, 0);
    GameObject& far =
        platform::instantiate(makeBoxObstacleTemplate(), {0.f, 0.f, 100.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    scene.game.step();
    GameObject& sliding = far.transform().getChild(0)->gameObject();
    EXPECT_TRUE(sliding.activeSelf());
    // Half a second is well over the 0.2 s slide. The box stands 100 units off, far outside the 13
    // unit limit, so its arrival shows that the distance is not waited for when there is no ball.
    scene.game.stepSeconds(0.5f);
    EXPECT_EQ(sliding.transform().localPosition().x, 0.f);
    EXPECT_FALSE(playing(sliding));
}

TEST(Obstacles, ABoxObstacleOnTheLandingBoxEndsTheRunAndItsRingDoesNotBump) {
    RunFixture run;
    run.load();
    run.startGroups();
    BoxGroup* group = run.groupAtZ(6.f);
    group->obstacleGameObject =
        Ref<GameObject>(placeOnRightBox(run, run.spawner().obstacleTemplate(boxObstacleKind), 6.f));
    // The ring's bump depends on this record and not on the object placed above, so both are
    // needed to match a group that really carries the obstacle.
    group->spawnedObstacle = spawnableObstacle(boxObstacleKind);
    InnerRingBumper* ring = group->rightBox->innerRingBumper.get();
    ASSERT_NE(ring, nullptr);

    ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 1.f));
    EXPECT_FALSE(run.game.find("Ball/Ball Model")->activeSelf()) << "the ball burst";
    // Ten more frames give a late bump time to show, either in the flag or in the scale.
    run.game.step(10);
    EXPECT_FALSE(ring->startBumpAnimation);
    EXPECT_EQ(ring->transform().localScale(), ring->initialScale);
}

TEST(Obstacles, GlassShattersOnTheBlastAndTheBallFliesThroughWhereItStood) {
    RunFixture run;
    run.load();
    run.startGroups();
    GameObject& glass = placeOnRightBox(run, run.spawner().obstacleTemplate(glassBoxKind), 6.f);
    GameObject& broken = glass.transform().find("Broken Glass")->gameObject();
    // The blast has to be set off before the ball lands. Without it the same glass on the same box
    // ends the run, as the next test shows.
    run.ball().doEnergyBlastClicked();
    ASSERT_TRUE(run.land());
    EXPECT_TRUE(run.manager().gameStarted) << "the blast got there first";
    EXPECT_EQ(run.counter().countedScore, 1);
    EXPECT_FALSE(glass.getComponent<platform::Collider>()->enabled());
    EXPECT_FALSE(glass.transform().find("Smooth Glass")->gameObject().activeSelf());
    ASSERT_TRUE(broken.activeSelf());
    for (platform::Transform* shard : broken.transform().children()) {
        EXPECT_FALSE(shard->gameObject().getComponent<platform::Collider>()->enabled());
        // Only the length of the velocity is checked, not its direction.
        EXPECT_GT(glm::length(shard->gameObject().getComponent<platform::Rigidbody>()->velocity()), 1.f)
            << "pushed outwards";
    }
}

TEST(Obstacles, GlassTouchedByTheBallShattersAndEndsTheRunAndASecondTouchDoesNothing) {
    RunFixture run;
    run.load();
    run.startGroups();
    GameObject& glass = placeOnRightBox(run, run.spawner().obstacleTemplate(glassBoxKind), 6.f);
    ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 1.f));
    EXPECT_TRUE(glass.transform().find("Broken Glass")->gameObject().activeSelf());
    EXPECT_TRUE(playing(glass)) << "the breaking sound";
    glass.getComponent<platform::AudioSource>()->stop();
    GameObject& second = platform::createGameObject("Second Ball");
    second.setTag("Player");
    // The second ball is kinematic, so it stays where it is put, one unit above the glass's
    // position, while physics runs for five frames.
    second.transform().setPosition(glass.transform().position() + glm::vec3(0.f, 1.f, 0.f));
    second.addComponent<platform::SphereCollider>(0.5f);
    second.addComponent<platform::Rigidbody>().setKinematic(true);
    run.game.step(5);
    EXPECT_FALSE(playing(glass)) << "broken glass is not touched again";
}

TEST(Obstacles, ThePlasmaBoxBuzzesAtTheBallOnlyWithTheStoredSoundOn) {
    struct Case {
        int soundStatus;
        const char* toucher;
        bool buzzes;
    };
    // The first case is the one that buzzes; each of the others changes a single thing from it,
    // the setting or the tag, so a failure points to the condition that broke.
    for (const Case& c : {Case{1, "Player", true}, Case{0, "Player", false}, Case{1, "Untagged", false}}) {
        StillBallScene scene;
        scene.game.store().setInt(keys::soundStatus, c.soundStatus);
        GameObject& plasma = platform::instantiate(makePlasmaBoxTemplate());
        GameObject& toucher = platform::createGameObject("Toucher");
        toucher.setTag(c.toucher);
        auto& collider = toucher.addComponent<platform::SphereCollider>(0.5f);
        scene.game.step();
        // The handler is called directly, so the result does not depend on the two colliders
        // overlapping.
        plasma.getComponent<PlasmaBox>()->onTriggerEnter(collider);
        EXPECT_EQ(playing(plasma), c.buzzes) << c.soundStatus << " " << c.toucher;
        EXPECT_EQ(plasma.tag(), "Super Destroyer field");
    }
}

} // namespace
