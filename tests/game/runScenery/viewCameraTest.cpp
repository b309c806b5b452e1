// The run's camera as the player sees it: it follows the ball from behind and above, looking down
// the middle of the track, leans and pulls back for a power-up flight, moves back with the world
// in the very frame of a world reset, and its shakes freeze under the pause.

#include "game/runScenery/backgroundArtManager.hpp"
#include "game/runScenery/backgroundPiece.hpp"
#include "game/runScenery/cameraShaker.hpp"
#include "game/runScenery/runCamera.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace runTest;

namespace {

RunCamera& rig(RunFixture& run) {
    return *run.component<RunCamera>("Game Camera");
}
// Sits on the child of the object that follows the ball. Shakes are read from its local position,
// so the tests can tell them apart from the follow movement of the parent.
CameraShaker& shaker(RunFixture& run) {
    return *run.component<CameraShaker>("Game Camera/Main Camera");
}

TEST(ViewCamera, FollowsTheBallFromBehindAndAboveAndHoldsStillWhileTheRunIsStopped) {
    RunFixture run;
    run.load();
    run.game.step();
    const glm::vec3 offset = rig(run).offset;
    EXPECT_EQ(offset.x, 0.f);
    EXPECT_GT(offset.y, 4.f);
    EXPECT_LT(offset.z, -6.f);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(run.land());
    const glm::vec3 gap = rig(run).transform().position() - run.ball().transform().position();
    EXPECT_NEAR(gap.z, offset.z, 1.f) << "z follows closely";
    EXPECT_NEAR(rig(run).transform().position().x, 0.f, 0.01f) << "down the middle, whichever box";
    EXPECT_GT(gap.y, 4.f) << "above the ball";

    // The frames go on and just the run counts as stopped, so exact equality shows that the follow
    // itself has ended, with no last bit of gliding.
    run.manager().gameStarted = false;
    const glm::vec3 held = rig(run).transform().position();
    run.game.stepSeconds(0.5f);
    EXPECT_EQ(rig(run).transform().position(), held);
}

TEST(ViewCamera, APowerUpFlightLeansAndPullsTheViewBackAndItGlidesBackAfterward) {
    RunFixture run;
    run.load();
    run.startGroups();
    ASSERT_TRUE(run.land());
    RunCamera& camera = rig(run);
    // The camera's own x is enough here, because it rests at 0 whichever box the ball is on. The
    // gap in z has to be measured from the ball, which keeps moving.
    auto gapX = [&] { return camera.transform().position().x; };
    auto gapZ = [&] { return camera.transform().position().z - run.ball().transform().position().z; };
    ASSERT_NEAR(gapX(), 0.f, 0.05f);
    const float restZ = gapZ();
    run.pickUpPowerUp();
    ASSERT_TRUE(run.game.stepUntil([&] { return run.ball().startedPowerUp; }, 2.f));
    EXPECT_FLOAT_EQ(camera.magnitude, 0.1f) << "the long power-up shake";
    run.game.stepSeconds(1.5f);
    EXPECT_NEAR(gapX(), -1.4f, 0.1f);
    // The gap is negative behind the ball, so a smaller value means farther back: from a rest of
    // -7 it has to fall below -10.
    EXPECT_LT(gapZ(), restZ - 3.f) << "pulled back over the long arc";

    ASSERT_TRUE(run.game.stepUntil([&] { return !run.ball().poweredUpModeActive(); }, 3.f));
    EXPECT_FLOAT_EQ(camera.magnitude, 0.16f) << "the landing's strong shake";
    float previous = gapX();
    // The lean of about -1.4 has to fade over many frames. Snapping back to 0 in one frame would
    // be a step of 1.4, far over the 0.2 allowed.
    for (int frame = 0; frame < 60; ++frame) {
        run.game.step();
        EXPECT_LT(std::abs(gapX() - previous), 0.2f) << "no jump, frame " << frame;
        previous = gapX();
    }
    EXPECT_NEAR(gapX(), 0.f, 0.1f);
    EXPECT_NEAR(gapZ(), restZ, 1.f) << "back behind the ball";
}

TEST(ViewCamera, AWorldResetMovesCameraAndBackgroundBackInTheSameFrame) {
    RunFixture run;
    run.load();
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(run.land());
    RunCamera& camera = rig(run);
    // Needed so the later checks mean something: if the camera were already at rest, finding its
    // velocity at zero after the reset would not show that the reset cleared it.
    ASSERT_NE(camera.zVelocity, glm::vec3(0.f)) << "the camera is catching up with the ball";
    const glm::vec3 cameraBefore = camera.transform().position();
    const glm::vec3 ballBefore = run.ball().transform().position();
    // Keeps each piece with its own z from before the reset, so every one is compared with itself
    // and not with a sorted list.
    std::vector<std::pair<BackgroundPiece*, float>> pieces;
    for (BackgroundPiece* piece : platform::Engine::current().findObjectsOfType<BackgroundPiece>())
        pieces.emplace_back(piece, piece->transform().position().z);
    ASSERT_FALSE(pieces.empty());

    // No frame is stepped between this call and the checks below, so camera, ball and pieces must
    // all have moved within the call. If one of them followed a frame later, the view would show
    // the jump.
    run.manager().worldIsAtFarthestPoint(600.f);

    const glm::vec3 cameraAfter = camera.transform().position();
    EXPECT_FLOAT_EQ(cameraAfter.z, cameraBefore.z - 600.f);
    EXPECT_EQ(cameraAfter.x, cameraBefore.x);
    EXPECT_EQ(cameraAfter.y, cameraBefore.y);
    // Both velocities start again from zero, so speed gathered before the reset does not carry the
    // camera past its new place.
    EXPECT_EQ(camera.xyVelocity, glm::vec3(0.f));
    EXPECT_EQ(camera.zVelocity, glm::vec3(0.f));
    EXPECT_FLOAT_EQ(run.ball().transform().position().z, ballBefore.z - 600.f);
    for (auto [piece, z] : pieces)
        EXPECT_FLOAT_EQ(piece->transform().position().z, z - 600.f);

    // The view does not jump: the next frames carry on from the same place relative to the ball.
    run.game.step();
    const glm::vec3 gap = camera.transform().position() - run.ball().transform().position();
    EXPECT_NEAR(gap.z, (cameraBefore - ballBefore).z, 0.5f);
}

TEST(ViewCamera, AShakeStaysWithinItsMagnitudeFreezesUnderThePauseAndEndsAtRest) {
    RunFixture run;
    run.load();
    run.game.step(2);
    CameraShaker& camera = shaker(run);
    const glm::vec3 rest = camera.transform().localPosition();
    rig(run).doGameOverCameraShake(); // 0.2 for 0.1 + 1 + 0.2 s
    // Half a second in, the 0.1-second fade-in is over and the 1-second peak is running, so the
    // offset should be clearly off rest yet within 0.2 on each axis.
    run.game.stepSeconds(0.5f);
    const glm::vec3 shaken = camera.transform().localPosition();
    EXPECT_NE(shaken, rest);
    EXPECT_LE(std::abs(shaken.x), 0.2f);
    EXPECT_LE(std::abs(shaken.y), 0.2f);

    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    const glm::vec3 frozen = camera.transform().localPosition();
    run.game.stepSeconds(3.f);
    EXPECT_EQ(camera.transform().localPosition(), frozen) << "the offset stays put while paused";

    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    // Resume leads to a countdown, so the shake's clock starts again only when the time scale
    // leaves 0.
    ASSERT_TRUE(run.game.stepUntil([] { return platform::Time::timeScale() > 0.f; }, 4.f));
    run.game.stepSeconds(0.3f);
    EXPECT_NE(camera.transform().localPosition(), frozen) << "the shake goes on after the pause";
    // The shake lasts 1.3 seconds. It had 0.5 before the pause and 0.3 after it, so another 0.6
    // makes 1.4, just past the end, and the camera has to be exactly at rest.
    run.game.stepSeconds(0.6f);
    EXPECT_EQ(camera.transform().localPosition(), rest) << "0.8 s were left after the pause";
}

TEST(ViewCamera, AShakeWithoutFadeInNeverMovesAndStillRestores) {
    RunFixture run;
    run.load();
    run.game.step(2);
    CameraShaker& camera = shaker(run);
    const glm::vec3 rest = camera.transform().localPosition();
    camera.customShake(0.3f, 0.f, 0.4f, 0.1f);
    // The shake takes 0 + 0.4 + 0.1 = 0.5 seconds, about 30 frames at 60 a second. Forty frames
    // cover all of it and the restore after it.
    for (int frame = 0; frame < 40; ++frame) {
        run.game.step();
        EXPECT_TRUE(approximately(camera.transform().localPosition(), rest)) << "frame " << frame;
    }
}

TEST(ViewCamera, TheBallsStrongMomentsAskForTheirPresets) {
    RunFixture run;
    run.load();
    run.game.step(2);
    run.ball().doEnergyBlastClicked();
    EXPECT_FLOAT_EQ(rig(run).magnitude, 0.16f);
    // The magnitude of 0.16 is also what a power-up landing asks for, so the peak time is checked
    // as well.
    EXPECT_FLOAT_EQ(rig(run).peakStayTime, 0.6f);
}

} // namespace

namespace {

// The steering buttons never sit over the boxes the ball is about to land on, nor the ones it
// stands on, on any screen shape: tall and short phones, a 3:4 tablet and the desktop's window.
// Boxes the ball has left may slide under them as the view moves on.
TEST(ViewCamera, TheSteeringButtonsStayClearOfTheBoxesAheadOnEveryScreenShape) {
    for (const glm::ivec2 screen :
         {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1536, 2048), glm::ivec2(540, 960)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        testSupport::TestGame game({.screenSize = screen});
        writeFirstRunValues(game.store());
        // Both settings are needed to have the buttons on screen from the start: swipe steering
        // hides them, and a tutorial run holds them back until its first lesson.
        game.store().setInt(keys::controlType, 1);
        game.store().setString(keys::tutorialMode, savedFalse);
        game.loadScene("GameScene");
        const auto* camera = game.find("Game Camera/Main Camera")->getComponent<platform::Camera>();
        auto* ball = game.find("Ball")->getComponent<BallBounceController>();
        struct Circle {
            glm::vec2 centre;
            float radius;
        };
        std::vector<Circle> buttons;
        // Pixels per canvas unit on this screen. Button sizes are multiplied by it to compare with
        // projected boxes, and the gap is divided by it again for the printout.
        const float scale =
            game.find("Canvas")->getComponent<platform::Canvas>()->scaleFactorFor(glm::vec2(screen));
        for (const char* path : {"Canvas/HUD/Left Button", "Canvas/HUD/Right Button"}) {
            game.step();
            const auto centre = game.screenCenterOf(path);
            ASSERT_TRUE(centre.has_value()) << path;
            // Treats the button as a circle as wide as its rect: a width of 200 units at scale 0.5
            // gives a radius of 50 pixels.
            buttons.push_back({*centre, game.find(path)->transform().sizeDelta.x * 0.5f * scale});
        }
        float closest = 1e9f;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            game.step();
            const float ballZ = ball->transform().position().z;
            for (BoxGroup* group : platform::findObjectsOfType<BoxGroup>()) {
                // The half unit of slack keeps the group the ball stands on in the check, even
                // when the ball is a little past its centre.
                if (group->transform().position().z < ballZ - 0.5f) continue; // left behind
                for (const Ref<LandingBox>& box : {group->leftBox, group->rightBox}) {
                    // A group may lack a box or have it switched off, and then there is nothing
                    // for a button to hide on that side.
                    if (!box || !box->gameObject().activeInHierarchy()) continue;
                    // Starts inside out, so the first projected corner sets both limits.
                    glm::vec2 lo(1e9f), hi(-1e9f);
                    // The three bits of the number pick the signs for x, y and z. Corner 5 has
                    // bits 1 and 4 set, which gives +1.1, -0.3, +1.1.
                    for (int corner = 0; corner < 8; ++corner) {
                        const glm::vec3 p = box->transform().position() +
                                            glm::vec3(corner & 1 ? 1.1f : -1.1f, corner & 2 ? 0.3f : -0.3f,
                                                      corner & 4 ? 1.1f : -1.1f);
                        const glm::vec3 s = camera->worldToScreenPoint(p, screen);
                        // Grows an upright rectangle around all eight projected corners. It can be
                        // larger than the box looks on screen, so the test is strict rather than
                        // lenient.
                        lo = glm::min(lo, glm::vec2(s));
                        hi = glm::max(hi, glm::vec2(s));
                    }
                    for (const Circle& c : buttons) {
                        // Clamping the centre to the rectangle gives its nearest point. For a
                        // centre at (100, 100) and a nearest corner at (160, 180) the distance is
                        // 100, so a radius of 60 leaves a gap of 40. A centre inside the rectangle
                        // has distance 0 and the gap comes out as minus the radius.
                        const float gap = glm::length(glm::clamp(c.centre, lo, hi) - c.centre) - c.radius;
                        closest = std::min(closest, gap / scale);
                        ASSERT_GT(gap, 0.f) << "a button covers the box at (" << box->transform().position().x
                                            << ", " << box->transform().position().z << "), frame " << frame;
                    }
                }
            }
        }
        // Reports the smallest gap seen in canvas units, so the figures for different screens can
        // be compared. A failed assertion above ends the test before this line.
        std::printf("Steering buttons, %d x %d: closest box ahead %.0f canvas units clear\n", screen.x,
                    screen.y, closest);
    }
}

} // namespace
