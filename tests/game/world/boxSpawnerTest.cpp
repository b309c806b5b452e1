// The file of box groups: what a player sees laid ahead, how it changes as the score grows, and
// how a continue makes it safe.

#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using namespace runTest;

namespace {

// Checks the group spawner inside a loaded run, either laying groups by hand or letting the ball
// play for a few seconds. Obstacles are random, so a test that wants them swaps in the marker
// template after loading and sets the static flag that allows them. A newly laid group decides
// what it carries in its first frame, so a step must come between laying a group and reading it.
// Results are read from the groups' records as well as from the objects themselves.
bool shows(const Ref<LandingBox>& box) {
    return box && box->gameObject().activeSelf();
}

bool carriesSomething(const BoxGroup& g) {
    return g.obstacleGameObject || g.nonObstacleObject;
}

// A plain stand-in for the box obstacle template, so the rolls show without the real obstacle.
GameObject& markerObstacle(Scene& scene) {
    return scene.createGameObject("Test Obstacle");
}

TEST(boxSpawner, LaysFifteenGroupsSixApartAndTheFirstElevenAreSafe) {
    // Layouts are random, so five seeds are tried; with a single one the starters could be clear
    // by luck.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        RunFixture run;
        platform::Random::setSeed(seed);
        run.load();
        run.spawner().obstacleTemplate(boxObstacleKind) = markerObstacle;
        BoxSpawner::canSpawnBoxObstacle = true; // even then the starters stay clear
        run.startGroups();

        std::vector<BoxGroup*> groups = run.groups();
        ASSERT_EQ(groups.size(), 15u);
        // Sorted by z, so that index i is a group's place on the track whatever order the fixture
        // returns them in.
        std::sort(groups.begin(), groups.end(),
                  [](auto* a, auto* b) { return a->transform().position().z < b->transform().position().z; });
        for (size_t i = 0; i < groups.size(); ++i) {
            const BoxGroup& g = *groups[i];
            // Index 3 must lie at z 18 and the last, index 14, at z 84.
            EXPECT_FLOAT_EQ(g.transform().position().z, 6.f * static_cast<float>(i));
            EXPECT_EQ(g.boxGroupBeforeThis.get(), i ? groups[i - 1] : nullptr);
            EXPECT_EQ(g.boxGroupAfterThis.get(), i + 1 < groups.size() ? groups[i + 1] : nullptr);
            // Indexes 0 to 10 are the starters, up to z 60. The four groups beyond them are
            // random, so only their place and links are checked.
            if (i < 11) {
                EXPECT_TRUE(shows(g.leftBox) && shows(g.rightBox)) << "starter group " << i;
                EXPECT_EQ(g.boxGroupState, BoxGroupState::bothSidesOn);
                EXPECT_FALSE(carriesSomething(g));
            }
        }
    }
}

TEST(boxSpawner, ObstaclesOnlyOnTheObstacleSideOfTwoBoxGroupsAndTheRecordSaysSo) {
    RunFixture run;
    run.load();
    run.spawner().obstacleTemplate(boxObstacleKind) = markerObstacle;
    run.startGroups();
    // Set directly, so the rolls can place obstacles without the score having to pass 40 first.
    BoxSpawner::canSpawnBoxObstacle = true;

    int withObstacle = 0;
    for (int i = 0; i < 300; ++i) {
        run.spawner().spawnBoxGroup(false);
        run.game.step(); // the new group starts
        auto* newest = run.spawner().newBoxGroupObject->getComponent<BoxGroup>();
        const bool obstacle = static_cast<bool>(newest->obstacleGameObject);
        EXPECT_EQ(newest->spawnedObstacle == spawnableObstacle(boxObstacleKind), obstacle);
        // A group showing one box must leave it clear, or there would be nowhere to land.
        if (newest->boxGroupState != BoxGroupState::bothSidesOn) {
            EXPECT_FALSE(obstacle);
        }
        if (obstacle) {
            ++withObstacle;
            // One obstacle side and one pickup side: the obstacle never shares its box with a pickup.
            EXPECT_NE(newest->obstacleGameObject->transform().parent(),
                      newest->nonObstacleObject ? newest->nonObstacleObject->transform().parent() : nullptr);
        }
    }
    // Two-box groups are a third; half of their obstacle rolls place one.
    EXPECT_NEAR(withObstacle / 300.0, 1.0 / 6.0, 0.06);
}

TEST(boxSpawner, BoxObstaclesAreAllowedOnceAGroupIsLaidAboveFortyPoints) {
    RunFixture run;
    run.load();
    run.startGroups();
    EXPECT_FALSE(BoxSpawner::canSpawnBoxObstacle);
    run.counter().countedScore = 40;
    run.spawner().spawnBoxGroup(false);
    EXPECT_FALSE(BoxSpawner::canSpawnBoxObstacle);
    // The limit is strict: a group laid at 40 leaves the flag off, and one laid at 41 turns it on.
    run.counter().countedScore = 41;
    run.spawner().spawnBoxGroup(false);
    EXPECT_TRUE(BoxSpawner::canSpawnBoxObstacle);
}

TEST(boxSpawner, GroupsFallingBehindAreReplacedSoFifteenStayAhead) {
    RunFixture run;
    run.load();
    run.game.stepSeconds(3.f);
    // Shows that the ball really moved on; in a stalled run the count of fifteen would prove
    // nothing.
    ASSERT_GE(run.counter().countedScore, 4);
    EXPECT_EQ(run.groups().size(), 15u);
    const float ballZ = run.ball().transform().position().z;
    // A group behind the ball gives a negative difference. At 6 apart, one 12 behind may still be
    // there, but one 18 behind must have been replaced.
    for (BoxGroup* g : run.groups())
        EXPECT_GE(g->transform().position().z - ballZ, -15.f);
}

TEST(boxSpawner, MakingSafeShowsBothBoxesAndHidesObstaclesButKeepsPickups) {
    RunFixture run;
    run.load();
    run.spawner().obstacleTemplate(boxObstacleKind) = markerObstacle;
    run.startGroups();
    BoxSpawner::canSpawnBoxObstacle = true;
    for (int i = 0; i < 60; ++i)
        run.spawner().spawnBoxGroup(false);
    run.game.step();

    // Gathered before the continuation in the test's own references, so the last check works
    // whether or not a group still names its obstacle.
    std::vector<Ref<GameObject>> obstacles;
    for (BoxGroup* g : run.groups())
        if (g->obstacleGameObject) obstacles.push_back(g->obstacleGameObject);
    // With no obstacle placed, the closing loop would pass without checking anything. Sixty groups
    // at about one in six should give around ten.
    ASSERT_FALSE(obstacles.empty());

    run.manager().prepareGameForContinuation();
    for (BoxGroup* g : run.groups()) {
        EXPECT_TRUE(shows(g->leftBox) && shows(g->rightBox));
        EXPECT_EQ(g->spawnedObstacle, SpawnableObstacle::nothing);
    }
    for (const Ref<GameObject>& o : obstacles)
        EXPECT_FALSE(o->activeSelf());
}

TEST(boxSpawner, ThePowerUpLandingClearingAlsoHidesThePickup) {
    RunFixture run;
    run.load();
    run.startGroups();
    BoxGroup& g = *run.groups().front();
    // Hung on the group by hand, since chance decides which groups carry a pickup.
    GameObject& pickup = platform::createGameObject("Pickup", &g.transform());
    g.nonObstacleObject = Ref<GameObject>(pickup);
    g.prepareForBallPowerupLanding();
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(g.boxGroupState, BoxGroupState::bothSidesOn);
}

TEST(boxSpawner, TutorialAsksForARightThenALeftGroup) {
    RunFixture run;
    run.load();
    run.startGroups();
    BoxSpawner& s = run.spawner();
    // The first step wants the right side, so a left group is refused and the count stays at 0.
    EXPECT_FALSE(s.completedTutorialStep(BoxGroupState::leftSideOn));
    EXPECT_EQ(s.tutorialStepsDoneCount(), 0);
    EXPECT_TRUE(s.completedTutorialStep(BoxGroupState::rightSideOn));
    EXPECT_EQ(s.currentTutorialChallenge(), BoxGroupState::leftSideOn);
    EXPECT_FALSE(s.completedTutorialStep(BoxGroupState::rightSideOn));
    // This is the side asked for, yet the last step returns false just as a wrong side does. Only
    // the count, now 2, tells the two apart.
    EXPECT_FALSE(s.completedTutorialStep(BoxGroupState::leftSideOn));
    EXPECT_EQ(s.tutorialStepsDoneCount(), 2);
}

} // namespace
