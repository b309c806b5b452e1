// The ball reads on any box: its contact shadow lies on the box it is over and grows darker and
// wider as it comes down, and goes when no box is under it; and no obstacle shares a hue with
// any ball skin, nor with any world's boxes, rings, scenery or sky.

#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballContactShadow.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/templates/obstacles.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/meshRenderer.hpp"
#include "tests/support/colourVision.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace runTest;

namespace {

// Checks that the ball can be told apart from what surrounds it, by reading transforms and
// materials out of the running scene and colours out of the catalogue. The shadow helpers serve
// the first test, which compares the shadow high in a flight with the shadow at the landing. The
// colour tests set the obstacles' hues, and then the skins and the ring round the ball, against
// the worlds' palettes. The last test plays a run with the Autoplayer and measures on screen,
// frame by frame, how near the arches come to the ball. Position and scale sit on the shadow's
// root, its material on the first child.
platform::Transform& shadow(RunFixture& run) {
    return run.game.find("Ball Shadow")->transform();
}
// The strength of the shadow is the alpha of the child's material, so a larger value means a
// darker shadow.
float shadowAlpha(RunFixture& run) {
    return shadow(run).getChild(0)->gameObject().getComponent<platform::MeshRenderer>()->material().color.a;
}
// Showing and hiding is read from the child, not from the root that carries the position.
bool shadowShown(RunFixture& run) {
    return shadow(run).getChild(0)->gameObject().activeSelf();
}

TEST(BallReadability, TheShadowLiesOnTheBoxUnderTheBallAndGrowsAsItComesDown) {
    RunFixture run;
    run.load();
    run.startGroups();
    ASSERT_TRUE(run.land());
    // Groups stand 6 apart, so from a landing at z 6 a t of 0.45 puts the ball near z 8.7, between
    // the boxes at 6 and 12.
    ASSERT_TRUE(run.flyTo(0.45f));
    run.game.step();
    EXPECT_FALSE(shadowShown(run)) << "between two groups there is no box under the ball";
    // At 0.8 the ball is near z 10.8, already over the box ahead but still well above it.
    ASSERT_TRUE(run.flyTo(0.8f));
    run.game.step();
    ASSERT_TRUE(shadowShown(run)) << "over the box ahead";
    const float highScale = shadow(run).localScale().x;
    const float highAlpha = shadowAlpha(run);
    ASSERT_TRUE(run.land());
    run.game.step();
    // Compared with the sample at 0.8 of the flight, so the shadow has to grow clearly on the way
    // down and not just differ.
    EXPECT_GT(shadow(run).localScale().x, highScale * 1.5f);
    EXPECT_GT(shadowAlpha(run), highAlpha * 1.7f);
    const glm::vec3 at = shadow(run).position();
    const glm::vec3 ball = run.ball().transform().position();
    EXPECT_NEAR(at.x, ball.x, 0.01f);
    EXPECT_NEAR(at.z, ball.z, 0.01f);
    // The ball's radius is 0.5, so at a landing the box's top lies about that far below its
    // centre; 0.4 to 0.6 leaves room for the shadow's own offset.
    EXPECT_LT(at.y, ball.y - 0.4f) << "on the box's top, under the ball";
    EXPECT_GT(at.y, ball.y - 0.6f);

    // No box under the next flight: the shadow goes as the ball leaves the last one.
    const float next = std::round(ball.z / 6.f) * 6.f + 6.f;
    // Rounding finds the group the ball is at even when it is slightly past it: z 12.1 gives 12,
    // and the next group is at 18.
    BoxGroup* group = run.groupAtZ(next);
    ASSERT_NE(group, nullptr);
    // Both boxes go, so there is nothing on either side that could catch the ball or its shadow.
    group->leftBox->gameObject().setActive(false);
    group->rightBox->gameObject().setActive(false);
    ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 3.f));
    run.game.step();
    EXPECT_FALSE(shadowShown(run));
}

// Gives the hue of a colour in degrees, from 0 up to 360, by the usual rule of the strongest
// channel. Red can come out negative and is wrapped: (1, 0, 0.5) gives -30, so 330. A grey has no
// hue and returns 0, the same as pure red, so callers have to sort greys out with saturated()
// first.
float hueDegrees(glm::vec3 c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    if (d <= 0.f) return 0.f;
    float h = hi == c.r   ? std::fmod((c.g - c.b) / d, 6.f)
              : hi == c.g ? (c.b - c.r) / d + 2.f
                          : (c.r - c.g) / d + 4.f;
    h *= 60.f;
    return h < 0.f ? h + 360.f : h;
}
// Tells whether a colour has enough hue to compare: the spread of its channels must be over 0.3 of
// the strongest one. (1, 0.6, 0.6) has 0.4 and counts, (1, 0.8, 0.8) has 0.2 and does not. The
// test for hi > 0 keeps black from dividing by zero.
bool saturated(glm::vec3 c) {
    const float hi = std::max({c.r, c.g, c.b});
    return hi > 0.f && (hi - std::min({c.r, c.g, c.b})) / hi > 0.3f;
}

TEST(BallReadability, NoObstacleSharesAHueWithAnyBallSkinOrWorldPalette) {
    RunFixture run;
    run.load();
    std::vector<std::pair<std::string, glm::vec3>> skinColours;
    for (const catalogue::BallSkin& skin : catalogue::ballSkins()) {
        skinColours.emplace_back("skin " + std::string(skin.name), glm::vec3(skin.look.color));
        // A secondary colour is only seen where a pattern draws it, so a plain skin's is left out;
        // the same goes for the boxes below.
        if (skin.look.pattern != platform::SurfacePattern::none)
            skinColours.emplace_back("skin " + std::string(skin.name), glm::vec3(skin.look.secondaryColor));
    }
    for (const catalogue::WorldType& world : catalogue::worldTypes()) {
        const std::string name = "world " + std::string(world.name);
        for (const platform::Color c :
             {world.skyTop, world.skyHorizon, world.boxLook.color, world.ringColor, world.sceneryColor})
            skinColours.emplace_back(name, glm::vec3(c));
        if (world.boxLook.pattern != platform::SurfacePattern::none)
            skinColours.emplace_back(name + " (box pattern)", glm::vec3(world.boxLook.secondaryColor));
        // A zero emission means no glow, and would otherwise enter the list as black.
        if (glm::length(world.boxLook.emission) > 0.f)
            skinColours.emplace_back(name + " (box glow)", world.boxLook.emission);
    }
    const std::pair<const char*, ObjectTemplate> obstacles[] = {{"box obstacle", makeBoxObstacleTemplate()},
                                                                {"glass box", makeGlassBoxTemplate()},
                                                                {"plasma box", makePlasmaBoxTemplate()}};
    for (const auto& [name, make] : obstacles) {
        GameObject& o = platform::instantiate(make);
        int looked = 0;
        // A std::function, because the lambda has to call itself to reach children at any depth.
        std::function<void(platform::Transform&)> walk = [&](platform::Transform& t) {
            if (const auto* renderer = t.gameObject().getComponent<platform::MeshRenderer>()) {
                const glm::vec3 c = renderer->material().color;
                ++looked;
                // This must hold before the hues are compared, since a grey would be measured as
                // red. On failure only this call of walk returns.
                ASSERT_TRUE(saturated(c)) << name << ": a grey obstacle reads as a white or black skin";
                for (const auto& [whose, skin] : skinColours) {
                    // White, grey and black skins have no hue to clash with; the saturation
                    // demanded of the obstacle keeps it apart from them.
                    if (!saturated(skin)) continue;
                    float gap = std::abs(hueDegrees(c) - hueDegrees(skin));
                    // Hues lie on a circle, so the shorter way round counts: 350 and 10 differ by
                    // 340 one way and by 20 the other, and 20 is the gap.
                    gap = std::min(gap, 360.f - gap);
                    EXPECT_GT(gap, 30.f) << name << " (" << hueDegrees(c) << " degrees) is close to " << whose
                                         << "'s " << hueDegrees(skin);
                }
            }
            for (int i = 0; i < t.childCount(); ++i)
                walk(*t.getChild(i));
        };
        walk(o.transform());
        // Without a single renderer the walk would check nothing and pass.
        EXPECT_GT(looked, 0) << name;
    }
}

} // namespace

namespace {

// The ring is a sphere under the "Ball Outline" object; the parent carries its position and scale,
// the child the material.
const platform::GameObject& outlineSphere(RunFixture& run) {
    return run.game.find("Ball Outline")->transform().getChild(0)->gameObject();
}

// Every skin on every world: the ball's edge stands off whatever it is seen against (the world's
// sky from top to horizon, its boxes and their pattern, its scenery) at 3:1 or better, through the
// skin's own colour or through the ring round it. The ring is centred on the ball on screen, a
// little wider than it, drawn behind it, and goes with the ball's model.
TEST(BallReadability, EverySkinsEdgeStandsOffEveryWorldAtThreeToOne) {
    const auto worlds = catalogue::worldTypes();
    const auto skins = catalogue::ballSkins();
    for (size_t w = 0; w < worlds.size(); ++w) {
        const catalogue::WorldType& world = worlds[w];
        SCOPED_TRACE(std::string(world.name));
        RunFixture run;
        // Stored before load(), so that the scene is built in this world.
        run.game.store().setInt(keys::currentWorldType, static_cast<int>(w));
        run.load();
        run.startGroups();
        ASSERT_TRUE(run.flyTo(0.3f));
        run.game.step();

        const platform::GameObject& sphere = outlineSphere(run);
        // activeInHierarchy also covers the parents, so a hidden outline root would fail here too.
        ASSERT_TRUE(sphere.activeInHierarchy()) << "the ring shows with the ball";
        const auto* ink = sphere.getComponent<platform::MeshRenderer>();
        ASSERT_NE(ink, nullptr);
        EXPECT_TRUE(ink->material().unlit) << "the same colour in light and shade";
        // As the material is unlit, its colour is the one seen on screen and can go into the
        // contrast as it is.
        const glm::vec3 ring = glm::vec3(ink->material().color);

        const auto* camera = run.game.find("Game Camera/Main Camera")->getComponent<platform::Camera>();
        const glm::ivec2 screen(run.game.screenSize());
        const glm::vec3 ball = run.ball().transform().position();
        const glm::vec3 ringAt = run.game.find("Ball Outline")->transform().position();
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 up = camera->transform().up();
        const float ringRadius = 0.5f * run.game.find("Ball Outline")->transform().localScale().x;
        const glm::vec3 ballCentre = camera->worldToScreenPoint(ball, screen);
        const glm::vec3 ringCentre = camera->worldToScreenPoint(ringAt, screen);
        // Half a unit along the camera's up direction is the ball's radius seen square on, so the
        // distance between the two projected points is its radius in pixels.
        const float ballOnScreen = glm::length(
            glm::vec2(camera->worldToScreenPoint(ball + up * 0.5f, screen)) - glm::vec2(ballCentre));
        const float ringOnScreen = glm::length(
            glm::vec2(camera->worldToScreenPoint(ringAt + up * ringRadius, screen)) - glm::vec2(ringCentre));
        EXPECT_LT(glm::length(glm::vec2(ringCentre) - glm::vec2(ballCentre)), 1.5f) << "centred on the ball";
        EXPECT_GT(ringOnScreen, ballOnScreen * 1.08f) << "a ring shows round the ball";
        EXPECT_LT(ringOnScreen, ballOnScreen * 1.25f) << "and stays a thin one";
        // Compares the points nearest to the eye. With the ball at distance 10 its front is at
        // 9.5; a ring sphere of radius 0.65 at 10.8 has its front at 10.15, so the ball covers the
        // middle and only the rim remains.
        EXPECT_GT(glm::length(ringAt - eye) - ringRadius, glm::length(ball - eye) - 0.5f)
            << "the ball draws over its ring";

        // The middle of the sky is included because a colour darker than one end and lighter than
        // the other can vanish in between while standing off both.
        std::vector<glm::vec3> grounds{glm::vec3(world.skyTop), glm::vec3(world.skyHorizon),
                                       glm::mix(glm::vec3(world.skyTop), glm::vec3(world.skyHorizon), 0.5f),
                                       glm::vec3(world.boxLook.color), glm::vec3(world.sceneryColor)};
        if (world.boxLook.pattern != platform::SurfacePattern::none)
            grounds.push_back(glm::vec3(world.boxLook.secondaryColor));
        std::string figures;
        for (const catalogue::BallSkin& skin : skins) {
            SCOPED_TRACE(std::string(skin.name));
            // Both start far above any contrast, so the first ground replaces them. bare is the
            // skin's worst contrast on its own, edge the worst with the ring's help.
            double bare = 1e9, edge = 1e9;
            for (const glm::vec3 ground : grounds) {
                const double own = colourVision::contrast(glm::vec3(skin.look.color), ground);
                bare = std::min(bare, own);
                // On each ground the better of skin and ring counts, and the worst ground decides.
                // A skin with 1.4 and 6 and a ring with 5 and 2 give 5 and 6, so edge is 5 while
                // bare is 1.4.
                edge = std::min(edge, std::max(own, double(colourVision::contrast(ring, ground))));
            }
            EXPECT_GE(edge, 3.0);
            char figure[64];
            std::snprintf(figure, sizeof figure, " %s %.2f->%.2f", std::string(skin.name).c_str(), bare,
                          edge);
            figures += figure;
        }
        std::printf("Ball edge contrast, %s (skin alone -> with its ring):%s\n",
                    std::string(world.name).c_str(), figures.c_str());

        // Gone with the ball's model: the next group loses its boxes and the ball falls and bursts.
        const float next = std::round(ball.z / 6.f) * 6.f + 6.f;
        BoxGroup* group = run.groupAtZ(next);
        ASSERT_NE(group, nullptr);
        group->leftBox->gameObject().setActive(false);
        group->rightBox->gameObject().setActive(false);
        // Five seconds cover the rest of the flight and the fall before the burst.
        ASSERT_TRUE(run.game.stepUntil([&] { return !run.ball().modelShown(); }, 5.f));
        run.game.step();
        EXPECT_FALSE(sphere.activeInHierarchy()) << "no ring where the ball burst";
    }
}

} // namespace

namespace {

// Neon Night's arches stand beside the track, never across the ball: in every frame of a played
// run, a power-up flight's pulled-back and leaning view included, no point of any arch's tube
// lands on the ball's disc on screen (nor just beside it).
TEST(BallReadability, NeonNightsArchesNeverCrossTheBallOnScreen) {
    const auto worlds = catalogue::worldTypes();
    const auto neon = std::find_if(worlds.begin(), worlds.end(),
                                   [](const catalogue::WorldType& w) { return w.name == "Neon Night"; });
    ASSERT_NE(neon, worlds.end());
    RunFixture run(0);
    // The saved world type is an index into the catalogue, so the place found by name is turned
    // into one.
    run.game.store().setInt(keys::currentWorldType, static_cast<int>(neon - worlds.begin()));
    run.load();
    // With no deliberate misses and no replay, the player keeps one run going for the whole
    // measurement.
    Autoplayer player{{.seed = 5, .missProbability = 0.0, .replay = false}};
    const auto* camera = run.game.find("Game Camera/Main Camera")->getComponent<platform::Camera>();
    const glm::ivec2 screen(run.game.screenSize());
    // The arch mesh's centre line: a half circle of radius 2.5 standing in its local xy plane, its
    // tube 0.12 thick.
    constexpr float archRadius = 2.5f, archTube = 0.12f;
    // frames is declared outside the loop so that the failure message inside look can name the
    // frame.
    int frames = 0, archesSeen = 0;
    double closest = 1e9;
    float largestBall = 0.f;
    const auto look = [&] {
        const glm::vec3 ball = run.ball().transform().position();
        const glm::vec3 up = camera->transform().up();
        const glm::vec3 centre = camera->worldToScreenPoint(ball, screen);
        const float radius =
            glm::length(glm::vec2(camera->worldToScreenPoint(ball + up * 0.5f, screen)) - glm::vec2(centre));
        largestBall = std::max(largestBall, radius);
        for (const platform::MeshRenderer* arch : platform::findObjectsOfType<platform::MeshRenderer>()) {
            if (arch->gameObject().name() != "neonArch" || !arch->gameObject().activeInHierarchy()) continue;
            const platform::Transform& t = arch->transform();
            // The arch may be scaled in the scene, so its tube is scaled along with it, by the x
            // scale.
            const float tube = archTube * t.lossyScale().x;
            bool seen = false;
            // 97 points from one foot at (2.5, 0) over the top at (0, 2.5) to the other foot. They
            // lie about 0.08 apart, less than the tube's 0.12, so nothing slips through between
            // two of them.
            for (int i = 0; i <= 96; ++i) {
                const float a = glm::pi<float>() * static_cast<float>(i) / 96.f;
                const glm::vec3 p =
                    t.transformPoint({archRadius * std::cos(a), archRadius * std::sin(a), 0.f});
                const glm::vec3 s = camera->worldToScreenPoint(p, screen);
                // A point behind the camera has no meaningful screen position, and one outside the
                // picture can't cover the ball.
                if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x > screen.x || s.y > screen.y) continue;
                seen = true;
                const float tubeOnScreen =
                    glm::length(glm::vec2(camera->worldToScreenPoint(p + up * tube, screen)) - glm::vec2(s));
                // Free space between the two edges: with centres 200 px apart, a ball of 60 px and
                // a tube of 8 px, 132 px remain. Negative means that they overlap.
                const double gap = glm::length(glm::vec2(s) - glm::vec2(centre)) - radius - tubeOnScreen;
                closest = std::min(closest, gap);
                // The margin grows with the ball: at a radius of 60 px more than 3 px must stay
                // free.
                ASSERT_GT(gap, 0.05 * radius)
                    << "an arch crosses the ball at frame " << frames << " (" << s.x << ", " << s.y << ")";
            }
            // Adds 1 for each arch in each frame where part of it was seen, so one arch counts
            // many times.
            archesSeen += seen;
        }
    };
    for (; frames < 60 * 40; ++frames) {
        // The player steers before the step, so that its presses act in the frame about to run.
        player.beforeFrame();
        run.game.step();
        // Halfway through the 40 seconds, so that the plain view and the power-up view are both
        // measured.
        if (frames == 60 * 20) run.pickUpPowerUp();
        if (run.ball().modelShown()) look();
        // The ASSERT in look leaves only the lambda; this ends the test at the first crossing.
        if (HasFatalFailure()) return;
    }
    // Guards against an empty pass: with no arch in the picture the gap check would never run.
    EXPECT_GT(archesSeen, 60) << "the arches are in the picture";
    std::printf("Neon Night arches: closest on screen %.0f px clear of the ball (its radius up to %.0f px)\n",
                closest, largestBall);
}

} // namespace
