// Pickups and bumpers as the player sees them: an iCoin on the landing box counts at once and
// goes a second later; a power-up reacts to the ball only; the landing ring swells and settles
// once.

#include "game/scenes/templates/pickups.hpp"
#include "game/world/iCoinPickup.hpp"
#include "game/world/innerRingBumper.hpp"
#include "game/world/powerUpPickup.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "tests/support/runFixture.hpp"

#include <climits>
#include <gtest/gtest.h>

using namespace runTest;

namespace {

GameObject& placeOnRightBox(RunFixture& run, const ObjectTemplate& what, float z) {
    BoxGroup* group = run.groupAtZ(z);
    EXPECT_NE(group, nullptr) << z;
    GameObject& o = platform::instantiate(what, &group->rightBox->transform());
    // The group is told of the pickup as well as its box being given it, so the group's reference
    // and the child object are one and the same.
    group->nonObstacleObject = Ref<GameObject>(o);
    return o;
}

bool playing(GameObject& o) {
    return o.getComponent<platform::AudioSource>()->isPlaying();
}

TEST(Pickups, AnICoinOnTheLandingBoxCountsAtOnceAndGoesASecondLater) {
    // Both sound settings run through the whole test, because only the chime may differ between
    // them: the count, the burst and the hiding must be the same.
    for (int soundStatus : {1, 0}) {
        RunFixture run;
        // The balance is written before the run loads, so the counter starts from 41 and one coin
        // must make it 42 in the store and on the label.
        run.game.store().setInt(keys::iCoinsAvailable, 41);
        run.game.store().setInt(keys::soundStatus, soundStatus);
        run.load();
        run.startGroups();
        GameObject& coin = placeOnRightBox(run, makeICoinTemplate(), 6.f);
        GameObject& burst = coin.transform().find("Burst")->gameObject();
        EXPECT_FALSE(burst.activeSelf());

        // Waiting on the stored value, not on the counter, shows that the coin is saved when it is
        // touched and not at the end of the run.
        ASSERT_TRUE(
            run.game.stepUntil([&] { return run.game.store().getInt(keys::iCoinsAvailable) != 41; }, 1.f));
        EXPECT_EQ(run.game.store().getInt(keys::iCoinsAvailable), 42);
        EXPECT_EQ(run.game.find("Canvas/HUD/iCoins")->getComponent<platform::Text>()->text, "42");
        EXPECT_TRUE(burst.activeSelf());
        EXPECT_FALSE(coin.transform().find("Coin Body")->gameObject().activeSelf());
        EXPECT_EQ(playing(coin), soundStatus == 1) << "the chime follows the stored setting";
        EXPECT_TRUE(coin.activeSelf());
        // The waits of 0.95 s and then 0.1 s put the checks at about 0.95 and 1.05 s after the
        // touch, on either side of the one second.
        run.game.stepSeconds(0.95f);
        EXPECT_TRUE(coin.activeSelf());
        run.game.stepSeconds(0.1f);
        EXPECT_FALSE(coin.activeSelf());
        run.game.stepSeconds(1.f);
        EXPECT_EQ(run.game.store().getInt(keys::iCoinsAvailable), 42) << "one coin, one iCoin";
    }
}

TEST(Pickups, AnICoinCountsWithinTheBankWhateverBalanceWasSaved) {
    struct Case {
        int saved;
        int counted;
        const char* label;
    };
    // A saved -3 counts as an empty bank, so one coin gives 1 and not -2. INT_MAX has no room for
    // another coin, as adding one would overflow an int, so the count is held at the bank's limit.
    for (const Case& c : {Case{-3, 1, "1"}, Case{INT_MAX, ScoreCounter::iCoinBankLimit, "999.9K"}}) {
        SCOPED_TRACE(c.saved);
        RunFixture run;
        run.game.store().setInt(keys::iCoinsAvailable, c.saved);
        run.load();
        run.startGroups();
        GameObject& coin = placeOnRightBox(run, makeICoinTemplate(), 6.f);
        GameObject& burst = coin.transform().find("Burst")->gameObject();
        // The burst marks the touch here, because the stored balance may rightly stay as it was
        // saved and waiting for it to change could time out.
        ASSERT_TRUE(run.game.stepUntil([&] { return burst.activeSelf(); }, 1.f));
        EXPECT_EQ(run.counter().iCoinCount, c.counted);
        EXPECT_EQ(run.game.find("Canvas/HUD/iCoins")->getComponent<platform::Text>()->text, c.label);
        const int stored = run.game.store().getInt(keys::iCoinsAvailable);
        EXPECT_TRUE(stored == c.counted || stored == c.saved) << "nothing else is ever saved: " << stored;
    }
}

TEST(Pickups, APowerUpIgnoresAnythingButTheBallAndKeepsSpinning) {
    RunFixture run;
    run.load();
    run.startGroups();
    // This group lies well past the first landing box at 6, so the touches that matter here are
    // the two handed to onTriggerEnter below.
    GameObject& powerUp = placeOnRightBox(run, makePowerUpTemplate(), 30.f);
    EXPECT_EQ(powerUp.tag(), "Power up");
    GameObject& stranger = platform::createGameObject("Stranger");
    auto& touch = stranger.addComponent<platform::SphereCollider>(0.5f);
    run.game.step();
    // The rotation is copied before the stranger's touch, so the later comparison shows that the
    // gem went on turning after it.
    const glm::quat before = powerUp.transform().find("Gem Spin")->localRotation();
    powerUp.getComponent<PowerUpPickup>()->onTriggerEnter(touch);
    run.game.stepSeconds(0.5f);
    EXPECT_TRUE(powerUp.getComponent<platform::Collider>()->enabled());
    EXPECT_TRUE(powerUp.transform().find("Gem Spin")->gameObject().activeSelf());
    EXPECT_FALSE(platform::approximately(powerUp.transform().find("Gem Spin")->localRotation(), before));
    EXPECT_FALSE(powerUp.transform().find("Burst")->gameObject().activeSelf());

    powerUp.getComponent<PowerUpPickup>()->onTriggerEnter(*run.ball().getComponent<platform::Collider>());
    EXPECT_FALSE(powerUp.getComponent<platform::Collider>()->enabled());
    EXPECT_FALSE(powerUp.transform().find("Gem Spin")->gameObject().activeSelf());
    EXPECT_FALSE(powerUp.transform().find("Glow")->gameObject().activeSelf());
    EXPECT_TRUE(powerUp.transform().find("Burst")->gameObject().activeSelf());
    // The checks fall at about 1.95 and 2.05 s after the touch, on either side of the two seconds.
    run.game.stepSeconds(1.95f);
    EXPECT_TRUE(powerUp.activeSelf());
    run.game.stepSeconds(0.1f);
    EXPECT_FALSE(powerUp.activeSelf()) << "hidden 2 s after the ball took it";
}

TEST(Pickups, TheRingSwellsAtItsSpeedSettlesAtAQuarterOfItAndBumpsOnlyOnce) {
    testSupport::TestGame game;
    game.loadScene([](platform::Scene& scene) {
        GameObject& ring = scene.createGameObject("Ring");
        auto& bumper = ring.addComponent<InnerRingBumper>();
        bumper.sizeIncrease = 1.2f;
        bumper.speed = 4.f;
    });
    // The times below are read from the game clock as a whole, so no frame may be stepped between
    // loading the scene and starting the bump.
    InnerRingBumper& ring = *game.find("Ring")->getComponent<InnerRingBumper>();
    const glm::vec3 top(1.2f);
    ring.doBumpAnimation();
    // Up by a fifth on each axis: |(0.2, 0.2, 0.2)| = 0.346 at 4 per second.
    const float upSeconds = glm::length(top - glm::vec3(1.f)) / 4.f;
    // The scale must equal the top exactly: a swell that overshot or stopped just short would run
    // into the one second limit. The way up takes 0.346 / 4 = 0.087 s, a little over five frames.
    ASSERT_TRUE(game.stepUntil([&] { return ring.transform().localScale() == top; }, 1.f));
    EXPECT_NEAR(platform::Time::time(), upSeconds, 1.5f / 60.f);
    ASSERT_TRUE(game.stepUntil([&] { return !ring.startBumpAnimation; }, 2.f));
    EXPECT_EQ(ring.transform().localScale(), glm::vec3(1.f));
    // Settling covers the same 0.346 at a quarter of the speed and so takes four times as long,
    // which makes five times upSeconds, or 0.433 s, in all. The tolerance is a frame wider than
    // before, as each of the two phases ends on a whole frame.
    EXPECT_NEAR(platform::Time::time(), upSeconds * 5.f, 2.5f / 60.f) << "settling at 1 per second";

    ring.doBumpAnimation();
    game.step();
    EXPECT_FALSE(ring.startBumpAnimation);
    EXPECT_EQ(ring.transform().localScale(), glm::vec3(1.f)) << "a second landing shows no bump";
}

TEST(Pickups, ALandingBumpsTheRingAndLightsTheBoxUnlessTheGroupCarriesABoxObstacle) {
    for (const SpawnableObstacle carried : {SpawnableObstacle::nothing, spawnableObstacle(boxObstacleKind)}) {
        const bool welcome = carried == SpawnableObstacle::nothing;
        SCOPED_TRACE(welcome ? "a plain group" : "a group with a box obstacle");
        RunFixture run;
        run.load();
        run.startGroups();
        BoxGroup& group = *run.groupAtZ(6.f);
        // Only the group's record changes and no obstacle object is placed, so the landing goes
        // the same way in both cases and the record alone decides the bump and the glow.
        group.spawnedObstacle = carried; // on the other box: the ball lands safely
        LandingBox& box = *group.rightBox;
        InnerRingBumper& ring = *box.innerRingBumper;
        ASSERT_TRUE(run.land());
        ASSERT_TRUE(run.manager().gameStarted);
        EXPECT_EQ(ring.startBumpAnimation, welcome);
        EXPECT_EQ(box.transform().find("Touch Glow")->gameObject().activeSelf(), welcome);
        run.game.step(3);
        // Three frames are enough for the scale to have begun to grow; the comparison must come
        // out true for the plain group and false for the other.
        EXPECT_EQ(ring.transform().localScale().x > ring.initialScale.x, welcome);
    }
}

} // namespace
