/*
 * Runs a RenderModule through engine ticks and checks the draw list it leaves in lastFrame(),
 * using devices that only count or record what they are asked to do. A test fills a scene through
 * loadSceneNow, ticks the engine, then reads the list. A list describes the latest tick, so
 * anything to be compared across frames must be copied out first. The device has a say as well:
 * when it consumes no frames, the list stays empty unless a screenshot is pending. The random seed
 * and RenderSettings are global, so the fixture resets both before a scene is built.
 */
#include "platform/render/renderModule.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"
#include "platform/render/renderSettings.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float frame = 1.f / 60;

// Each vertex is a position, a normal and a texture coordinate. The triangle reaches only one unit
// from its origin, so the position of its object alone decides whether it is in view.
MeshPtr tinyMesh() {
    MeshData data;
    data.name = "tri";
    data.vertices = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0}}, {{1, 0, 0}, {0, 0, 1}, {1, 0}}, {{0, 1, 0}, {0, 0, 1}, {0, 1}}};
    data.indices = {0, 1, 2};
    return makeMesh(std::move(data));
}

// The device is declared before the module because the module is constructed from it; members are
// built in this order and destroyed in reverse, so the device outlives the module.
struct RenderFixture : ::testing::Test {
    NullRenderDevice device{{1080, 1920}};
    Engine engine;
    RenderModule module{device};

    RenderFixture() {
        // Seed and settings would otherwise carry over from an earlier test in the same process.
        Random::setSeed(7);
        RenderSettings::reset();
        engine.addModule(&module);
    }

    // Returns the component so that a caller can still turn it or set its colours. Callers that
    // don't turn it put it at a negative z with their objects near the origin, so the tests rely
    // on an unrotated camera looking along +z.
    Camera& addCamera(Scene& scene, glm::vec3 position) {
        GameObject& object = scene.createGameObject("Main Camera");
        object.setTag("MainCamera");
        object.transform().setPosition(position);
        return object.addComponent<Camera>();
    }
};

} // namespace

TEST_F(RenderFixture, CameraPutsPointsWhereThePlayerExpectsThem) {
    Camera* camera = nullptr;
    // The scene is filled before loadSceneNow returns, which is why the captured pointer can be
    // used straight afterwards without a tick.
    engine.loadSceneNow([&](Scene& scene) {
        camera = &addCamera(scene, {0, 5.5f, -8});
        camera->transform().lookAt({0, 0, 4});
    });
    const glm::ivec2 screen{1080, 1920};
    struct Case {
        glm::vec3 point;
        int side;  // -1 left of centre, 0 centre, +1 right
        int above; // -1 below, 0 centre, +1 above
    };
    const Case cases[] = {
        {{0, 0, 4}, 0, 0},   // the point it looks at
        {{2, 0, 4}, +1, 0},  // the right-hand box
        {{-2, 0, 4}, -1, 0}, // the left-hand box
        {{0, 3, 4}, 0, +1},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = camera->worldToScreenPoint(c.point, screen);
        // Offsets from the middle of the screen, (540, 960) in pixels. A point above the centre
        // must give a positive dy, so screen y grows upwards here.
        const float dx = p.x - screen.x / 2.f, dy = p.y - screen.y / 2.f;
        EXPECT_GT(p.z, 0.f);
        // Off-centre points are compared by sign only, which keeps the test independent of the
        // field of view.
        if (c.side == 0)
            EXPECT_NEAR(dx, 0.f, 0.5f);
        else
            EXPECT_EQ(dx > 0, c.side > 0) << c.point.x;
        if (c.above == 0)
            EXPECT_NEAR(dy, 0.f, 1.f);
        else
            EXPECT_EQ(dy > 0, c.above > 0) << c.point.y;
    }
    // The point is 12 units back from the camera at z = -8, and a negative z in the result is how
    // a caller can tell that it must not be drawn on screen.
    EXPECT_LT(camera->worldToScreenPoint({0, 5.5f, -20}, screen).z, 0.f); // behind

    engine.tick(frame);
    const FrameDrawList& list = module.lastFrame();
    ASSERT_TRUE(list.hasCamera);
    // The matrices in the list must agree with worldToScreenPoint: the looked-at point has to land
    // on the middle of clip space, which is 0 in x and y after the division by w.
    const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(0, 0, 4, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 0.f, 1e-4f);
    EXPECT_EQ(list.screenSize, screen);
    EXPECT_EQ(device.framesRendered, 1);
}

TEST_F(RenderFixture, OnlyEnabledRenderersOfActiveObjectsInViewAreDrawn) {
    const MeshPtr mesh = tinyMesh();
    engine.loadSceneNow([&](Scene& scene) {
        addCamera(scene, {0, 0, -10});
        // The red value serves as the object's identity, so the one surviving draw can be
        // recognised by 0.1. The explicit reference return type matters: without it the lambda
        // would return by value, and the calls chained onto it would not act on the object in the
        // scene.
        auto add = [&](const char* name, Transform* parent, float red) -> GameObject& {
            GameObject& object = scene.createGameObject(name, parent);
            Material material;
            material.color = {red, 0, 0, 1};
            object.addComponent<MeshRenderer>(mesh, material);
            return object;
        };
        add("shown", nullptr, 0.1f);
        add("disabled", nullptr, 0.2f).getComponent<MeshRenderer>()->setEnabled(false);
        add("hidden", nullptr, 0.3f).setActive(false);
        // The child stays active itself and must vanish only because its parent is switched off.
        GameObject& hiddenParent = add("hidden parent", nullptr, 0.4f);
        add("child of hidden", &hiddenParent.transform(), 0.5f);
        hiddenParent.setActive(false);
        // A renderer without a mesh has to be passed over, not listed with a null mesh.
        scene.createGameObject("no mesh").addComponent<MeshRenderer>();
        // The camera stands at z = -10, so this object is 20 units behind it and the next one 2010
        // units in front.
        add("behind the camera", nullptr, 0.6f).transform().setPosition({0, 0, -30});
        add("past the far plane", nullptr, 0.7f).transform().setPosition({0, 0, 2000});
    });
    engine.tick(frame);
    const auto& meshes = module.lastFrame().meshes;
    // An assertion that stops the test, because the next lines read element 0.
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_FLOAT_EQ(meshes[0].material.color.r, 0.1f);
    EXPECT_EQ(meshes[0].mesh, mesh.get());

    // With the last visible object gone the list must come out empty, not keep the draw of the
    // previous tick.
    GameObject::find("shown")->setActive(false);
    engine.tick(frame);
    EXPECT_TRUE(module.lastFrame().meshes.empty());
}

TEST_F(RenderFixture, MaterialInstancesArePerRendererAndTheListKeepsItsStorage) {
    const MeshPtr mesh = tinyMesh();
    Material shared;
    shared.color = {1, 1, 1, 1};
    MeshRenderer *a = nullptr, *b = nullptr;
    engine.loadSceneNow([&](Scene& scene) {
        addCamera(scene, {0, 0, -10});
        a = &scene.createGameObject("a").addComponent<MeshRenderer>(mesh, shared);
        b = &scene.createGameObject("b").addComponent<MeshRenderer>(mesh, shared);
    });
    // Both renderers were built from the same Material value. Writing through one renderer's
    // material() must leave the other's colour and offset as they were.
    a->material().color = {1, 0, 0, 0.5f};
    a->setTextureOffset({0.25f, 0});
    EXPECT_EQ(b->material().color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(b->material().textureOffset, glm::vec2(0));

    engine.tick(frame);
    // The address is taken after the first tick, when the list already has room for both draws.
    // The same address five ticks later shows that the vector is refilled in place and not
    // allocated anew each frame.
    const auto* storage = module.lastFrame().meshes.data();
    int reds = 0;
    // Matching draws are counted instead of indexed, so the test does not depend on the order of
    // the list.
    for (const MeshDraw& draw : module.lastFrame().meshes)
        reds += draw.material.color == glm::vec4(1, 0, 0, 0.5f);
    EXPECT_EQ(reds, 1);
    for (int i = 0; i < 5; ++i)
        engine.tick(frame);
    EXPECT_EQ(module.lastFrame().meshes.data(), storage);
}

TEST_F(RenderFixture, ParticlesFreezeAtTimeScaleZeroAndMoveAtOne) {
    ParticleSystem* system = nullptr;
    engine.loadSceneNow([&](Scene& scene) {
        addCamera(scene, {0, 0, -10});
        ParticleSettings settings;
        // No steady emission and a single burst of five at time zero, each living exactly five
        // seconds. The test runs for about half a second in all, so the count can't change through
        // births or deaths.
        settings.rateOverTime = 0.f;
        settings.bursts = {{0.f, 5}};
        settings.lifetime = {5.f, 5.f};
        settings.startSpeed = {1.f, 2.f};
        system = &scene.createGameObject("sparks").addComponent<ParticleSystem>(settings);
    });
    engine.tick(frame);
    ASSERT_TRUE(system->isPlaying()); // played on awake
    ASSERT_EQ(module.lastFrame().billboards.size(), 5u);
    // Returns copies, since the billboards in the list are replaced by the next tick.
    auto positions = [&] {
        std::vector<glm::vec3> out;
        for (const Billboard& b : module.lastFrame().billboards)
            out.push_back(b.position);
        return out;
    };
    const auto before = positions();

    // Thirty ticks are half a second of real time, yet no position may change by even a rounding
    // error.
    Time::setTimeScale(0.f);
    for (int i = 0; i < 30; ++i)
        engine.tick(frame);
    EXPECT_EQ(positions(), before);

    Time::setTimeScale(1.f);
    engine.tick(frame);
    // At 1 to 2 units per second, one tick moves a particle by roughly 0.017 to 0.033 units,
    // enough to differ from the frozen positions.
    EXPECT_NE(positions(), before);
    EXPECT_EQ(positions().size(), 5u);

    system->gameObject().setActive(false);
    engine.tick(frame);
    EXPECT_TRUE(module.lastFrame().billboards.empty());
    // Deactivating the object discards its particles and does not merely hide them.
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(RenderFixture, SkyFogLightAndFullScreenPassReachTheList) {
    engine.loadSceneNow([&](Scene& scene) {
        Camera& camera = addCamera(scene, {0, 0, -10});
        camera.backgroundColor = {1, 0.5f, 0.4f, 1};
        camera.backgroundTopColor = {0.2f, 0.3f, 0.9f, 1};
        camera.fullScreenPass.enabled = true;
        camera.fullScreenPass.vignette = 0.3f;
        GameObject& sun = scene.createGameObject("sun");
        sun.transform().lookAt({0, -1, 0}); // straight down
        sun.addComponent<Light>().intensity = 0.8f;
    });
    // Set after the scene is loaded and before the tick: the list must carry the settings as they
    // stand when the frame is built.
    RenderSettings::fog = {true, {0.9f, 0.6f, 0.5f}, 20.f, 80.f};
    RenderSettings::ambientLight = glm::vec3(0.5f);
    engine.tick(frame);

    const FrameDrawList& list = module.lastFrame();
    EXPECT_EQ(list.camera.background, glm::vec4(1, 0.5f, 0.4f, 1));
    EXPECT_EQ(list.camera.backgroundTop, glm::vec4(0.2f, 0.3f, 0.9f, 1));
    EXPECT_TRUE(list.fullScreen.enabled);
    EXPECT_FLOAT_EQ(list.fullScreen.vignette, 0.3f);
    EXPECT_TRUE(list.fog.enabled);
    EXPECT_FLOAT_EQ(list.fog.end, 80.f);
    EXPECT_EQ(list.light.ambient, glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(list.light.intensity, 0.8f);
    // The direction is derived from the object's rotation, hence the small tolerance.
    EXPECT_NEAR(list.light.direction.y, -1.f, 1e-5f);
}

namespace {

// Records what the module asks of it, in order.
struct RecordingDevice final : RenderDevice {
    std::vector<std::string> calls;
    glm::ivec2 drawableSize() const override { return {200, 100}; }
    void render(const FrameDrawList&) override { calls.push_back("render"); }
    bool saveScreenshot(const FrameDrawList& frame, const std::string& path, float scale) override {
        // std::to_string prints a float with six decimals, so a scale of 2 appears as 2.000000.
        // The number after it is the frame's width, which shows that the list took its size from
        // drawableSize().
        calls.push_back("save " + path + " " + std::to_string(scale) + " " +
                        std::to_string(frame.screenSize.x));
        return true;
    }
};

} // namespace

TEST(RenderModuleScreenshot, IsSavedOnceRightAfterTheNextFrameIsDrawn) {
    RecordingDevice device;
    Engine engine;
    RenderModule module(device);
    engine.addModule(&module);
    EXPECT_EQ(RenderModule::current(), &module);
    module.requestScreenshot("shot.png", 2.f);
    EXPECT_TRUE(module.screenshotPending());
    engine.tick(frame);
    engine.tick(frame);
    // One request over two ticks: the first tick renders and then saves, the second only renders,
    // because serving the request used it up.
    const std::vector<std::string> expected{"render", "save shot.png 2.000000 200", "render"};
    EXPECT_EQ(device.calls, expected);
    EXPECT_FALSE(module.screenshotPending());
    EXPECT_TRUE(module.lastScreenshotSaved());
}

TEST_F(RenderFixture, ADeviceThatDrawsNothingGetsNoDrawListUnlessAScreenshotWantsOne) {
    engine.loadSceneNow([&](Scene& scene) {
        addCamera(scene, {0, 0, -5});
        scene.createGameObject("tri").addComponent<MeshRenderer>(tinyMesh(), Material{});
    });
    // The device still gets its render call on every tick, but the module skips the work of
    // collecting the scene.
    device.setConsumesFrames(false);
    engine.tick(frame);
    EXPECT_EQ(device.framesRendered, 1);
    EXPECT_FALSE(module.lastFrame().hasCamera);
    EXPECT_TRUE(module.lastFrame().meshes.empty());

    // A pending screenshot needs real content, so the list is built for this tick even though the
    // device still consumes no frames.
    module.requestScreenshot("shot.png");
    engine.tick(frame);
    EXPECT_TRUE(module.lastFrame().hasCamera) << "a screenshot's frame is built";
    EXPECT_EQ(module.lastFrame().meshes.size(), 1u);

    device.setConsumesFrames(true);
    engine.tick(frame);
    EXPECT_EQ(module.lastFrame().meshes.size(), 1u);
    // Three ticks, three render calls, whether or not a list was built.
    EXPECT_EQ(device.framesRendered, 3);
}
