// The power-up flight as far as the ball carries it: the take-off scores 10 and clears the
// landing area 60 units ahead, the flight ignores steering, and its landing scores 1.

#include "game/ball/ballEnergyAura.hpp"
#include "game/scenes/templates/pickups.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;
using platform::Time;

namespace {

// The numbers follow one run: the landing at z = 6 scores 1, the ball is charged on its way to z =
// 12, and that landing takes off for z = 12 + 60 = 72.
TEST(PowerUpFlight, TakeOffScoresTenClearsThreeGroupsAheadAndLandsForOne) {
    RunFixture run;
    run.load();
    run.startGroups();
    ASSERT_TRUE(run.land()); // first landing at z = 6, score 1
    ASSERT_TRUE(run.flyTo(0.3f));
    run.pickUpPowerUp();
    EXPECT_TRUE(run.ball().poweredUpModeActive());
    // A raw pointer is kept because the ball gives up its own reference when the flight ends,
    // while the closing burst is still checked on the aura after that.
    BallEnergyAura* aura = run.ball().instantiatedPowerUpEffectAura.get();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(&aura->transform().parent()->gameObject(), &run.ball().gameObject()) << "the ball wears it";
    EXPECT_TRUE(aura->energyAura1->isPlaying());
    EXPECT_FALSE(aura->energyAura2->isPlaying());
    // Called on the ball itself and not through a button, so the refusal has to come from the
    // ball.
    run.ball().moveBallLeftClicked();
    EXPECT_FALSE(run.track().pointsAreTransitioning()) << "no steering while powered up";

    // The three groups are made one-sided by hand, box and state together. A group that already
    // had both sides on would pass the later check without having been cleared.
    for (float z : {72.f, 78.f, 84.f}) { // 60 units beyond the coming landing at z = 12
        BoxGroup* g = run.groupAtZ(z);
        ASSERT_NE(g, nullptr) << z;
        g->leftBox->gameObject().setActive(false);
        g->boxGroupState = BoxGroupState::rightSideOn;
    }
    // This group stands one step of 6 before the landing at 72, so it shows that the clearing does
    // not begin too early.
    run.groupAtZ(66.f)->leftBox->gameObject().setActive(false);

    ASSERT_TRUE(run.land());
    EXPECT_EQ(run.counter().countedScore, 1 + 10);
    EXPECT_TRUE(run.ball().startedPowerUp);
    EXPECT_TRUE(aura->energyAura2->isPlaying()) << "the stronger aura from the powered landing on";
    for (float z : {72.f, 78.f, 84.f})
        EXPECT_EQ(run.groupAtZ(z)->boxGroupState, BoxGroupState::bothSidesOn) << z;
    EXPECT_FALSE(run.groupAtZ(66.f)->leftBox->gameObject().activeSelf())
        << "groups before them keep their layout";

    // The clock starts once the ball can bounce again, so a wait between the touch-down and the
    // take-off is not counted as flight time.
    ASSERT_TRUE(run.game.stepUntil([&] { return run.ball().canBounce; }, 1.f));
    const float takeOff = Time::time();
    ASSERT_TRUE(run.land());
    // The tolerance is two sixtieths of a second either way, so about 2.57 to 2.63 seconds pass.
    EXPECT_NEAR(Time::time() - takeOff, 2.6f, 2.f / 60.f);
    EXPECT_FLOAT_EQ(run.ball().transform().position().z, 72.f);
    EXPECT_EQ(run.counter().countedScore, 12);
    EXPECT_FALSE(run.ball().poweredUpModeActive());
    // Left at the power-up's length, this would stretch the ordinary flights that follow.
    EXPECT_FLOAT_EQ(run.ball().bounceDurationInUse, run.ball().bounceDuration);
    EXPECT_FALSE(run.ball().instantiatedPowerUpEffectAura);
    EXPECT_TRUE(aura->energyAura3->isPlaying()) << "the closing burst";
    EXPECT_FALSE(aura->energyAura1->isEmitting());
    run.game.stepSeconds(1.05f);
    EXPECT_EQ(run.game.find("Ball/Energy Aura"), nullptr) << "gone a second after the landing";
}

TEST(PowerUpFlight, APowerUpOnTheLandingBoxChargesTheBallAndThatLandingTakesOff) {
    RunFixture run;
    run.load();
    run.startGroups();
    BoxGroup* group = run.groupAtZ(6.f);
    // The power-up hangs on the right box because the first flights keep to the right, so the ball
    // meets the pick-up and the box in one landing.
    GameObject& powerUp = platform::instantiate(makePowerUpTemplate(), &group->rightBox->transform());
    ASSERT_TRUE(run.land());
    // The pick-up has to count before the landing is scored: the other order would give 1, and
    // scoring both ways would give 11.
    EXPECT_EQ(run.counter().countedScore, 10);
    EXPECT_TRUE(run.ball().startedPowerUp);
    // Only the collider goes off; the object stays, since its burst is a child that has to be
    // seen.
    EXPECT_FALSE(powerUp.getComponent<platform::Collider>()->enabled()) << "taken once";
    EXPECT_TRUE(powerUp.transform().find("Burst")->gameObject().activeSelf());
}

TEST(PowerUpFlight, AContinueAfterALossInChargedModeFliesANormalFlight) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.flyTo(0.3f));
    run.pickUpPowerUp();
    ASSERT_TRUE(run.manager().gameStarted);
    // The ball is lost while charged but before the landing that would have taken off, so the
    // charge is still unspent when the run continues.
    run.manager().ballDestroyed();
    run.manager().stopAllRoutines(); // the continuation offer would be open now
    run.manager().prepareGameForContinuation();
    run.manager().startGamePlayPhase();
    EXPECT_FALSE(run.ball().poweredUpModeActive());
    EXPECT_FALSE(run.ball().instantiatedPowerUpEffect) << "the aura ends with power-up mode";
    ASSERT_TRUE(run.flyTo(0.f)) << "off after the ready beat";
    ASSERT_TRUE(run.land());
    // Nothing was scored before the loss, so a charge that survived the continuation would show
    // here as 10.
    EXPECT_EQ(run.counter().countedScore, 1);
    EXPECT_FALSE(run.ball().startedPowerUp);
}

TEST(PowerUpFlight, TheNextPowerUpWearsTheLastOnesAuraAgainAsItWasBuilt) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.flyTo(0.3f));
    run.pickUpPowerUp();
    const Ref<BallEnergyAura> aura = run.ball().instantiatedPowerUpEffectAura;
    ASSERT_TRUE(aura);
    // The aura is moved on by hand from its first look, and its volume lowered, so that wearing it
    // again has something to undo.
    aura->inPoweredUpMode();
    aura->audioSource->setVolume(0.1f); // where the hum's fade leaves it
    run.manager().ballDestroyed();
    run.manager().stopAllRoutines();
    run.manager().prepareGameForContinuation();
    run.manager().startGamePlayPhase();
    run.game.stepSeconds(1.05f);
    ASSERT_TRUE(aura) << "put away, not destroyed";
    EXPECT_FALSE(aura->gameObject().activeSelf());

    ASSERT_TRUE(run.flyTo(0.3f));
    run.pickUpPowerUp();
    EXPECT_EQ(run.ball().instantiatedPowerUpEffectAura, aura);
    // The equality above would still hold if a second aura had been built beside the first, so
    // they are counted too.
    EXPECT_EQ(platform::findObjectsOfType<BallEnergyAura>().size(), 1u);
    EXPECT_EQ(&aura->transform().parent()->gameObject(), &run.ball().gameObject());
    EXPECT_FLOAT_EQ(aura->audioSource->volume(), 0.7f);
    EXPECT_TRUE(aura->audioSource->isPlaying());
    EXPECT_TRUE(aura->energyAura1->isPlaying());
    EXPECT_FALSE(aura->energyAura2->isPlaying());
    // Particles are counted because some can outlive the moment an effect stops playing.
    EXPECT_EQ(aura->energyAura3->particleCount(), 0u) << "no closing burst left over";
}

} // namespace
