// The ball's power effects and the small world effects: the aura's hum follows the pause and
// fades out, the blast field grows and goes, the ball's body spins in game time, a box glow
// fades in and out, and timed clean-up hides or removes its object.

#include "game/ball/ballEnergyAura.hpp"
#include "game/ball/ballSpin.hpp"
#include "game/effects/timedRemoval.hpp"
#include "game/scenes/templates/effects.hpp"
#include "game/world/boxGlow.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/meshRenderer.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;
using platform::Time;

namespace {

// Steps the ball and box effects frame by frame, either in a full run, where pause, pickups and
// settings matter, or alone in an empty scene. Durations are checked as frame counts or as
// differences in game time, mostly with a slack of one and a half frames. An object that should
// remove itself is watched through a reference that turns false once it is gone. Components get
// their fields before the next step, because that is when they start and begin to act on them.
struct BareScene {
    testSupport::TestGame game;
    explicit BareScene(const testSupport::TestGameConfig& config = {}) : game(config) {
        // Stored before the scene loads, so a component that reads a setting as it starts finds a
        // value there.
        writeFirstRunValues(game.store());
        game.loadScene([](platform::Scene&) {});
    }
};

TEST(BallEffects, TheAurasHumPausesWithTheGameAndPlaysAgainOnResume) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.revealed()); // the pause button is under the curtain until then
    ASSERT_TRUE(run.flyTo(0.2f));
    run.pickUpPowerUp();
    platform::AudioSource& hum = *run.ball().instantiatedPowerUpEffectAura->audioSource;
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_TRUE(hum.loop());

    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    EXPECT_FALSE(hum.isPlaying()) << "paused in the pause's frame";
    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    // Resuming does not lift the pause in the same frame, so the test waits for the flag and then
    // gives the hum one more frame to follow it.
    ASSERT_TRUE(run.game.stepUntil([] { return !RunManager::gameIsPaused; }, 5.f));
    run.game.step();
    EXPECT_TRUE(hum.isPlaying());
}

TEST(BallEffects, WithSoundOffTheAuraStaysSilent) {
    RunFixture run;
    // Stored before loading, so the run starts with sound already off.
    run.game.store().setInt(keys::soundStatus, 0);
    run.load();
    ASSERT_TRUE(run.flyTo(0.2f));
    run.pickUpPowerUp();
    BallEnergyAura& aura = *run.ball().instantiatedPowerUpEffectAura;
    EXPECT_FALSE(aura.audioSource->isPlaying());
    aura.leavingPoweredUpMode();
    run.game.step(5);
    // Compared exactly: five frames of fading would have moved the volume off 0.7.
    EXPECT_EQ(aura.audioSource->volume(), 0.7f) << "no fade without sound";
}

TEST(BallEffects, ASecondPickupBeforeThePowerIsSpentEndsTheFirstAura) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.flyTo(0.2f));
    run.pickUpPowerUp();
    // Copied before the second pickup, which puts a new aura in the ball's field; without the copy
    // the first could no longer be watched.
    const Ref<BallEnergyAura> first = run.ball().instantiatedPowerUpEffectAura;
    run.pickUpPowerUp();
    ASSERT_NE(run.ball().instantiatedPowerUpEffectAura, first);
    // The first aura is not cut off at once: it plays a closing effect and must be gone 1.05 s
    // later.
    EXPECT_TRUE(first->energyAura3->isPlaying());
    run.game.stepSeconds(1.05f);
    EXPECT_FALSE(first) << "its hum does not loop on for the rest of the run";
    EXPECT_TRUE(run.ball().instantiatedPowerUpEffectAura);
}

TEST(BallEffects, AFadeOfTwoPerSecondSilencesTheHumInHalfASecond) {
    BareScene scene;
    GameObject& auraObject = platform::instantiate(makeAuraTemplate());
    BallEnergyAura& aura = *auraObject.getComponent<BallEnergyAura>();
    // Rate and volume are set to round numbers before the fade begins: 1.0 at 2 per second falls
    // by about 0.033 a frame and reaches zero after 30 frames.
    aura.audioReductionRateOverTime = 2.f;
    aura.audioSource->setVolume(1.f);
    aura.leavingPoweredUpMode();
    int frames = 0;
    // The limit of 120 frames ends the loop if the fade never runs, and the check below then
    // fails.
    while (aura.audioSource->volume() > 0.f && frames < 120) {
        scene.game.step();
        ++frames;
    }
    // The slack lets 29 to 31 frames pass.
    EXPECT_NEAR(frames / 60.f, 0.5f, 1.5f / 60.f);
}

TEST(BallEffects, TheBlastFieldGrowsFromNothingToItsSizeAndTheBlastGoesAfterItsDelay) {
    BareScene scene;
    const ObjectTemplate blastTemplate = makeBlastTemplate();
    GameObject& blast = platform::instantiate(blastTemplate);
    GameObject& field = blast.transform().find("Forcefield")->gameObject();
    // Read before the first step, because starting the field shrinks it to almost nothing and the
    // full size could not be read afterwards.
    const glm::vec3 full = field.transform().localScale();
    EXPECT_FALSE(field.activeSelf()) << "hidden until it starts";
    EXPECT_EQ(field.tag(), "Ball Blast Forcefield");
    const Ref<GameObject> alive(blast);

    scene.game.step();
    ASSERT_TRUE(field.activeSelf());
    EXPECT_LT(field.transform().localScale().x, full.x * 0.1f) << "it starts from nothing";
    const float started = Time::time();
    // Exact equality is meant: the growth has to finish on the full scale, not merely near it.
    ASSERT_TRUE(scene.game.stepUntil([&] { return field.transform().localScale() == full; }, 1.f));
    // The scale travels at 40 units a second along the straight line from zero. A full scale of
    // (8, 8, 8), for example, is 13.86 long and would take about 0.35 s.
    EXPECT_NEAR(Time::time() - started, glm::length(full) / 40.f, 1.5f / 60.f);
    // Steps only what is left after the growth, up to 0.95 s from the first frame. The next 0.1 s
    // leads to 1.05 s, so the removal must fall between the two.
    scene.game.stepSeconds(0.95f - (Time::time() - started));
    EXPECT_TRUE(alive);
    scene.game.stepSeconds(0.1f);
    EXPECT_FALSE(alive) << "gone a second after it appeared";
}

TEST(BallEffects, TheBallsBodyTurns560DegreesASecondOfPlayAndNotWhileFrozen) {
    BareScene scene;
    GameObject& body = platform::createGameObject("Ball Model");
    body.addComponent<BallSpin>();
    float turned = 0.f;
    for (int i = 0; i < 60; ++i) {
        const glm::quat before = body.transform().localRotation();
        scene.game.step();
        // Added up frame by frame, about 9.3 degrees each, because the angle between two rotations
        // is at most 180. Comparing only start and end would read 560 degrees as 160.
        turned += platform::angleBetween(before, body.transform().localRotation());
        const glm::vec3 axis = body.transform().localRotation() * glm::vec3(1.f, 0.f, 0.f);
        // A turn about x leaves the x axis where it was, so any drift here means the body is
        // tilting.
        EXPECT_LT(glm::length(axis - glm::vec3(1.f, 0.f, 0.f)), 1e-4f) << "about its own x axis";
    }
    EXPECT_NEAR(turned, 560.f, 0.5f);
    // Frames go on but game time stands still, so ten of them must not turn the body at all.
    Time::setTimeScale(0.f);
    const glm::quat frozen = body.transform().localRotation();
    scene.game.step(10);
    EXPECT_EQ(body.transform().localRotation(), frozen);
}

// A box with just what the glow handler needs: a touch glow with its own material and a sign, both
// hidden. The references are set before the step that starts the handler, and that start takes the
// glow's alpha from 1 to 0.
struct GlowFixture {
    BareScene scene;
    BoxGlow* handler = nullptr;
    GameObject* glow = nullptr;
    GameObject* sign = nullptr;

    explicit GlowFixture(const testSupport::TestGameConfig& config = {}) : scene(config) {
        GameObject& box = platform::createGameObject("Box");
        glow = &platform::createGameObject("Touch Glow", &box.transform());
        platform::Material look;
        look.color = {0.3f, 0.6f, 0.9f, 1.f}; // off the 8-bit grid on purpose
        glow->addComponent<platform::MeshRenderer>(nullptr, look);
        glow->setActive(false);
        sign = &platform::createGameObject("Collision Sign", &box.transform());
        sign->setActive(false);
        handler = &box.addComponent<BoxGlow>();
        handler->boxTouchGlow = Ref<GameObject>(*glow);
        handler->collisionSignGraphicTransform = Ref<platform::Transform>(sign->transform());
        scene.game.step();
    }
    platform::Color colour() const { return glow->getComponent<platform::MeshRenderer>()->material().color; }
};

TEST(BoxGlow, AShownGlowFadesInThenOutToExactlyNothingAndHidesKeepingItsColour) {
    GlowFixture f;
    EXPECT_EQ(f.colour().a, 0.f) << "invisible until shown";
    f.handler->showTouchedGlow();
    int inFrames = 0;
    while (f.handler->fadeInActivated && inFrames < 100) {
        f.scene.game.step();
        ++inFrames;
        // Rounding to bytes would show here: 0.3 is 76.5 of 255, so it would come back about 0.002
        // off, far more than the tolerance.
        EXPECT_NEAR(f.colour().r, 0.3f, 1e-6f);
    }
    EXPECT_EQ(inFrames, 27) << "0.45 s at 60 frames per second";
    EXPECT_GE(f.colour().a, 0.94f);
    // Nothing asks for the fade-out; it follows the fade-in by itself and ends by hiding the glow.
    ASSERT_TRUE(f.scene.game.stepUntil([&] { return !f.glow->activeSelf(); }, 3.f));
    EXPECT_FALSE(f.handler->fadeOutActivated);
    EXPECT_EQ(f.colour(), platform::Color(0.3f, 0.6f, 0.9f, 0.f));
}

TEST(BoxGlow, TheCollisionSignIsGoneAfterSixFramesAtAnyFrameRate) {
    // Six frames last 0.1 s at the first rate and 0.3 s at the second, so a sign timed in seconds
    // could not pass both.
    for (float frameTime : {1.f / 60.f, 1.f / 20.f}) {
        testSupport::TestGameConfig config;
        config.frameTime = frameTime;
        GlowFixture f(config);
        f.handler->showCollisionSignGraphic();
        f.scene.game.step(5);
        EXPECT_TRUE(f.sign->activeSelf()) << frameTime;
        f.scene.game.step();
        EXPECT_FALSE(f.sign->activeSelf()) << frameTime;
        EXPECT_EQ(f.sign->transform().localScale(), glm::vec3(0.f));
    }
}

TEST(TimedCleanUp, HidesOrRemovesItsObjectAsItIsSetUp) {
    struct Case {
        const char* what;
        bool deactivating, oneTime, clickToDestroy;
        bool hiddenAfterFirst, hiddenAfterSecondShowing, destroyed;
    };
    // The first three flags are the set-up, the last three the expected outcome. The one-time
    // pop-up hides once and then stays up when shown again, while the window ignores its lifespan
    // and waits for its close call.
    const Case cases[] = {
        {"reusable pop-up", true, false, false, true, true, false},
        {"one-time pop-up", true, true, false, true, false, false},
        {"short effect", false, false, false, false, false, true},
        {"one-time window", false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        BareScene scene;
        GameObject& o = platform::createGameObject(c.what);
        auto& cleanUp = o.addComponent<TimedRemoval>();
        cleanUp.isForDeactivating = c.deactivating;
        cleanUp.isOneTime = c.oneTime;
        cleanUp.clickToDestroyType = c.clickToDestroy;
        cleanUp.lifespan = 2.f;
        const Ref<GameObject> alive(o);
        // 1.9 s and then 0.2 s more put the checks on either side of the 2 s lifespan.
        scene.game.stepSeconds(1.9f);
        EXPECT_TRUE(alive && o.activeSelf()) << c.what;
        scene.game.stepSeconds(0.2f);
        EXPECT_EQ(!alive, c.destroyed) << c.what;
        // A destroyed object must not be touched again, so the plain reference is used below only
        // while the watching one still holds.
        if (!alive) continue;
        EXPECT_EQ(!o.activeSelf(), c.hiddenAfterFirst) << c.what;
        // Showing a hidden pop-up again gives a reusable one a fresh lifespan, which 2.1 s
        // outlasts. For the window, still visible, this changes nothing.
        o.setActive(true);
        scene.game.stepSeconds(2.1f);
        EXPECT_EQ(!o.activeSelf(), c.hiddenAfterSecondShowing) << c.what;
        if (c.clickToDestroy) {
            cleanUp.destroyWindow();
            scene.game.step();
            EXPECT_FALSE(alive) << "the close button removes it at once";
        }
    }
}

} // namespace
