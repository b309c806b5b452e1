// The home menu's self-running behaviours: the camera's sway and settle, the flicker, the
// endless bouncer, the scrolling pattern, the loading icon and the screenshot key.

#include "game/effects/imageFlicker.hpp"
#include "game/effects/loadingIconSpin.hpp"
#include "game/effects/screenCapture.hpp"
#include "game/effects/textureScroll.hpp"
#include "game/effects/wallBouncer.hpp"
#include "game/homeScenery/homeCameraArrival.hpp"
#include "game/homeScenery/homeCameraSway.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/physics/boxCollider.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/meshRenderer.hpp"
#include "tests/support/testGame.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace game;
using testSupport::TestGame;

// Fetches a component from the scene that is running. The scene must already contain a T, because
// the search result is dereferenced as it comes.
template <class T>
T& only() {
    return *platform::Engine::current().findObjectOfType<T>();
}

// The offsets are relative to where the rig starts: from x = 1 with offsets -0.5 and 0.5, it must
// swing between 0.5 and 1.5 while y stays at 2.
TEST(HomeCameraSway, RunsBackAndForthBetweenItsTwoOffsets) {
    TestGame game;
    game.loadScene([](Scene& scene) {
        GameObject& rig = scene.createGameObject("Rig");
        rig.transform().setPosition({1.f, 2.f, 3.f});
        auto& sway = rig.addComponent<HomeCameraSway>();
        sway.xDelta1 = -0.5f;
        sway.xDelta2 = 0.5f;
        sway.smoothSpeed = 1.f;
    });
    auto& sway = only<HomeCameraSway>();
    // Both start beyond any place the rig can reach, so the first frame replaces them.
    float lowest = 10.f, highest = -10.f;
    for (int frame = 0; frame < 240; ++frame) {
        game.step();
        const glm::vec3 p = sway.transform().position();
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
        EXPECT_FLOAT_EQ(p.y, 2.f);
    }
    // The tight tolerance shows that the rig gets to each end, neither turning early nor
    // overshooting.
    EXPECT_NEAR(lowest, 0.5f, 1e-5f);
    EXPECT_NEAR(highest, 1.5f, 1e-5f);
}

// With both offsets at 0 every goal is reached as soon as it is set, so the goal number changes on
// each frame: 2, 1, 2, 1. The position must stay exactly at the origin, with no drift or invalid
// number from a path of zero length.
TEST(HomeCameraSway, EqualOffsetsFlipTheGoalEveryFrameWithoutMoving) {
    TestGame game;
    game.loadScene([](Scene& scene) {
        auto& sway = scene.createGameObject("Rig").addComponent<HomeCameraSway>();
        sway.xDelta1 = sway.xDelta2 = 0.f;
    });
    auto& sway = only<HomeCameraSway>();
    for (int expected : {2, 1, 2, 1}) {
        game.step();
        EXPECT_EQ(sway.posId, expected);
        EXPECT_EQ(sway.transform().position(), glm::vec3(0.f));
    }
}

TEST(HomeCameraSettle, StartsPulledInAndGlidesToItsRest) {
    TestGame game;
    game.loadScene([](Scene& scene) {
        GameObject& camera = scene.createGameObject("Camera");
        camera.transform().setLocalPosition({0.5f, 1.f, -6.f});
        auto& settle = camera.addComponent<HomeCameraArrival>();
        // The rest is the very place the camera is created at, so the pulled-in start has to come
        // from the component and not from the scene.
        settle.finalCamLocalPosition = {0.5f, 1.f, -6.f};
        settle.positionAdaptSmooth = 30.f; // half a second at 60 frames a second
    });
    auto& settle = only<HomeCameraArrival>();
    game.step();
    // The start itself is not visible after a step, so the first frame is checked by range:
    // already below 2.1, but still far from the rest at -6.
    const float firstZ = settle.transform().localPosition().z;
    EXPECT_GT(firstZ, 1.5f) << "from z = 2.1, one frame into the glide";
    EXPECT_LT(firstZ, 2.1f);
    game.stepSeconds(3.f);
    EXPECT_NEAR(settle.transform().localPosition().z, -6.f, 1e-3f);
}

// The fade runs from 0.8 down to 0.2, a distance of 0.6, which at speed 3 takes 0.2 s each way.
// With the 0.4 s rest, one cycle lasts 0.8 s.
TEST(ImageFlicker, OneFlickerABurstThenARestAtTheImagesOwnAlpha) {
    TestGame game;
    game.loadScene([](Scene& scene) {
        GameObject& canvas = ui::canvas(scene, "Canvas", 0);
        Image& image =
            ui::panel(canvas.transform(), "Glow", ui::centered({100.f, 100.f}), {1.f, 0.5f, 0.f, 0.8f});
        auto& flicker = image.gameObject().addComponent<ImageFlicker>();
        flicker.objectImage = Ref<Image>(image);
        flicker.lowestFade = 0.2f;
        flicker.fadeSpeed = 3.f; // 0.2 s down, 0.2 s up
        // Equal limits leave nothing to chance: each burst has exactly one flicker.
        flicker.minimumFlickerCount = flicker.maximumFlickerCount = 1;
        flicker.flickerInterval = 0.4f;
    });
    auto& flicker = only<ImageFlicker>();
    // Alpha of the image sampled every frame over two cycles of 0.8 s.
    std::vector<float> alpha;
    // 96 frames at 60 a second are 1.6 s, two full cycles.
    for (int frame = 0; frame < 96; ++frame) {
        game.step();
        alpha.push_back(flicker.objectImage->color.a);
    }
    EXPECT_FLOAT_EQ(*std::min_element(alpha.begin(), alpha.end()), 0.2f);
    EXPECT_FLOAT_EQ(*std::max_element(alpha.begin(), alpha.end()), 0.8f);
    // Only the alpha may change; the colour stays as the panel was made.
    EXPECT_EQ(flicker.objectImage->color.r, 1.f);
    // Count the dips: one per burst, two bursts in 1.6 s.
    int dips = 0;
    // A dip is counted on the frame that enters the lowest alpha, so staying there for several
    // frames counts once. The exact comparison relies on the fade stopping right at its limit.
    for (size_t i = 1; i < alpha.size(); ++i)
        dips += alpha[i] == 0.2f && alpha[i - 1] != 0.2f;
    EXPECT_EQ(dips, 2);
    // The rest: a run of about 0.4 s at the full alpha between the two dips.
    int longestRest = 0, run = 0;
    for (float a : alpha) {
        // Any frame below full alpha ends the run, so the longest run is the rest between bursts.
        run = a == 0.8f ? run + 1 : 0;
        longestRest = std::max(longestRest, run);
    }
    // 0.4 s at 60 frames a second is 24 frames; two either way allow for the frames where a fade
    // ends or begins.
    EXPECT_NEAR(longestRest, 24, 2);
}

// The minimum speed is 10: an arrival at 4 is raised to it, while an arrival at 12 keeps its 12.
TEST(WallBouncer, LeavesAWallMirroredAtItsSpeedButNeverBelowTheMinimum) {
    struct Case {
        float speedIn, speedOut;
    };
    for (const Case& c : {Case{4.f, 10.f}, Case{12.f, 12.f}}) {
        SCOPED_TRACE(c.speedIn);
        TestGame game;
        game.loadScene([speed = c.speedIn](Scene& scene) {
            GameObject& wall = scene.createGameObject("Wall");
            wall.transform().setPosition({3.f, 0.f, 0.f});
            // The wall is 1 thick and centred on x = 3, so its near face is at 2.5 and the ball,
            // of radius 0.5, touches it with its centre at x = 2. At speed 4 that takes half a
            // second, well inside the 2 s limit below.
            wall.addComponent<BoxCollider>(glm::vec3(1.f, 10.f, 10.f));
            GameObject& ball = scene.createGameObject("Ball");
            auto& body = ball.addComponent<Rigidbody>();
            // Gravity would add a downward speed and spoil the check that y stays 0.
            body.setUseGravity(false);
            ball.addComponent<SphereCollider>(0.5f);
            auto& bouncer = ball.addComponent<WallBouncer>();
            bouncer.initialVelocity = {speed, 0.f, 0.f};
        });
        auto& bouncer = only<WallBouncer>();
        // A negative x velocity is the first sign of the rebound, so stepping stops before
        // anything else can change it.
        ASSERT_TRUE(game.stepUntil([&] { return bouncer.rb->velocity().x < 0.f; }, 2.f));
        EXPECT_NEAR(bouncer.rb->velocity().x, -c.speedOut, 1e-4f);
        EXPECT_NEAR(bouncer.rb->velocity().y, 0.f, 1e-4f);
        EXPECT_TRUE(game.logged(platform::LogLevel::info, "Out Direction: "));
    }
}

// No initial velocity is given, so there is no incoming direction to mirror. The contact normal,
// straight up from the floor, has to serve instead.
TEST(WallBouncer, ABodyThatHadNotMovedLeavesAlongTheNormalAtTheMinimum) {
    TestGame game;
    game.loadScene([](Scene& scene) {
        scene.createGameObject("Floor").addComponent<BoxCollider>(glm::vec3(10.f, 1.f, 10.f));
        GameObject& ball = scene.createGameObject("Ball");
        // The ball's lowest point is at 0.4, just under the floor's top at 0.5, so contact comes
        // without any movement.
        ball.transform().setPosition({0.f, 0.9f, 0.f}); // already touching the floor's top
        ball.addComponent<Rigidbody>().setUseGravity(false);
        ball.addComponent<SphereCollider>(0.5f);
        ball.addComponent<WallBouncer>();
    });
    auto& bouncer = only<WallBouncer>();
    ASSERT_TRUE(game.stepUntil([&] { return bouncer.rb->velocity().y > 0.f; }, 1.f));
    // The length of the difference checks direction and speed together, sideways drift included.
    EXPECT_NEAR(glm::length(bouncer.rb->velocity() - glm::vec3(0.f, 10.f, 0.f)), 0.f, 1e-4f);
}

TEST(TextureScroll, FollowsTheGameClockFromTheStartOfTheProcess) {
    TestGame game;
    game.loadScene([](Scene&) {});
    // This second moves the clock on before the strip exists. A scroll counted from the strip's
    // own scene would fall short of the offsets expected below.
    game.stepSeconds(1.f); // an earlier scene
    game.loadScene([](Scene& scene) {
        GameObject& strip = scene.createGameObject("Strip");
        strip.addComponent<MeshRenderer>();
        auto& scroll = strip.addComponent<TextureScroll>();
        scroll.scrollX = 0.5f;
        scroll.scrollY = -0.25f;
    });
    game.step();
    // Read after the step with no further frame in between, so it is the time the scroll used.
    const float t = Time::time();
    EXPECT_GT(t, 1.f);
    const glm::vec2 offset = only<MeshRenderer>().material().textureOffset;
    EXPECT_FLOAT_EQ(offset.x, t * 0.5f);
    EXPECT_FLOAT_EQ(offset.y, t * -0.25f);
}

TEST(LoadingIcon, TurnsSeventyDegreesASecondAboutItsOwnZ) {
    TestGame game;
    game.loadScene([](Scene& scene) {
        GameObject& canvas = ui::canvas(scene, "Canvas", 0);
        ui::icon(canvas.transform(), "Spinner", ui::icons::refresh, ui::centered({80.f, 80.f}))
            .gameObject()
            .addComponent<LoadingIconSpin>();
    });
    auto& spinner = only<LoadingIconSpin>();
    // The first frame is left out of the measurement, which then covers one second of turning
    // whatever angle the icon started from.
    game.step();
    const float before = spinner.transform().localEulerAngles().z;
    game.stepSeconds(1.f);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z - before, 70.f, 1e-2f);
    EXPECT_NEAR(spinner.transform().localEulerAngles().x, 0.f, 1e-3f);
}

TEST(ScreenCapture, UpArrowSavesAPictureAtTwiceTheScreenNamedByTheGameTime) {
    // The time is written without trailing zeros: 12.5 stays as it is and 3.0 becomes 3.
    EXPECT_EQ(ScreenCapture::fileNameFor(12.5f), "promotional screenshot 12.5.png");
    EXPECT_EQ(ScreenCapture::fileNameFor(3.f), "promotional screenshot 3.png");
    TestGame game;
    game.loadScene([](Scene& scene) { scene.createGameObject("Capture").addComponent<ScreenCapture>(); });
    // Frames without the key must not ask for a picture, so neither the success nor the failure
    // message may appear.
    game.step(3);
    EXPECT_FALSE(game.logged(platform::LogLevel::warning, "screenshot"));
    EXPECT_FALSE(game.logged(platform::LogLevel::info, "screenshot"));
    game.pushKey(platform::Key::UpArrow);
    game.step();
    // The headless device may or may not write the file; either way the picture of this frame
    // was asked for under the frame's game time.
    const std::string name = ScreenCapture::fileNameFor(Time::time());
    EXPECT_TRUE(game.logged(platform::LogLevel::info, name) ||
                game.logged(platform::LogLevel::warning, name));
    // Removes the picture if one was written; if there is none, the call merely fails and its
    // result is ignored.
    std::remove(name.c_str());
}

} // namespace
