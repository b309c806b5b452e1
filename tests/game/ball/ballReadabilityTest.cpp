// The ball reads on any box: its contact shadow lies on the box it is over and grows darker and
// wider as it comes down, and goes when no box is under it; and no obstacle shares a hue with
// any ball skin, nor with any world's boxes, rings, scenery or sky.

#include "game/ball/ballContactShadow.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/templates/obstacles.hpp"
#include "platform/render/meshRenderer.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace runTest;

namespace {

platform::Transform& shadow(RunFixture& run) {
    return run.game.find("Ball Shadow")->transform();
}
float shadowAlpha(RunFixture& run) {
    return shadow(run).getChild(0)->gameObject().getComponent<platform::MeshRenderer>()->material().color.a;
}
bool shadowShown(RunFixture& run) {
    return shadow(run).getChild(0)->gameObject().activeSelf();
}

TEST(BallReadability, TheShadowLiesOnTheBoxUnderTheBallAndGrowsAsItComesDown) {
    RunFixture run;
    run.load();
    run.startGroups();
    ASSERT_TRUE(run.land());
    ASSERT_TRUE(run.flyTo(0.45f));
    run.game.step();
    EXPECT_FALSE(shadowShown(run)) << "between two groups there is no box under the ball";
    ASSERT_TRUE(run.flyTo(0.8f));
    run.game.step();
    ASSERT_TRUE(shadowShown(run)) << "over the box ahead";
    const float highScale = shadow(run).localScale().x;
    const float highAlpha = shadowAlpha(run);
    ASSERT_TRUE(run.land());
    run.game.step();
    EXPECT_GT(shadow(run).localScale().x, highScale * 1.5f);
    EXPECT_GT(shadowAlpha(run), highAlpha * 1.7f);
    const glm::vec3 at = shadow(run).position();
    const glm::vec3 ball = run.ball().transform().position();
    EXPECT_NEAR(at.x, ball.x, 0.01f);
    EXPECT_NEAR(at.z, ball.z, 0.01f);
    EXPECT_LT(at.y, ball.y - 0.4f) << "on the box's top, under the ball";
    EXPECT_GT(at.y, ball.y - 0.6f);

    // No box under the next flight: the shadow goes as the ball leaves the last one.
    const float next = std::round(ball.z / 6.f) * 6.f + 6.f;
    BoxGroup* group = run.groupAtZ(next);
    ASSERT_NE(group, nullptr);
    group->leftBox->gameObject().setActive(false);
    group->rightBox->gameObject().setActive(false);
    ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 3.f));
    run.game.step();
    EXPECT_FALSE(shadowShown(run));
}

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
        if (glm::length(world.boxLook.emission) > 0.f)
            skinColours.emplace_back(name + " (box glow)", world.boxLook.emission);
    }
    const std::pair<const char*, ObjectTemplate> obstacles[] = {{"box obstacle", makeBoxObstacleTemplate()},
                                                                {"glass box", makeGlassBoxTemplate()},
                                                                {"plasma box", makePlasmaBoxTemplate()}};
    for (const auto& [name, make] : obstacles) {
        GameObject& o = platform::instantiate(make);
        int looked = 0;
        std::function<void(platform::Transform&)> walk = [&](platform::Transform& t) {
            if (const auto* renderer = t.gameObject().getComponent<platform::MeshRenderer>()) {
                const glm::vec3 c = renderer->material().color;
                ++looked;
                ASSERT_TRUE(saturated(c)) << name << ": a grey obstacle reads as a white or black skin";
                for (const auto& [whose, skin] : skinColours) {
                    if (!saturated(skin)) continue;
                    float gap = std::abs(hueDegrees(c) - hueDegrees(skin));
                    gap = std::min(gap, 360.f - gap);
                    EXPECT_GT(gap, 30.f) << name << " (" << hueDegrees(c) << " degrees) is close to " << whose
                                         << "'s " << hueDegrees(skin);
                }
            }
            for (int i = 0; i < t.childCount(); ++i)
                walk(*t.getChild(i));
        };
        walk(o.transform());
        EXPECT_GT(looked, 0) << name;
    }
}

} // namespace
