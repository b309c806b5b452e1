// The HUD read against every world: each reading (score, iCoins, coin, pause icon, swipe hint)
// stands on its backing over the world's sky (top, middle and horizon of its gradient) and, for the
// hint, over the world's boxes. WCAG's 3:1 for large text is the floor.

#include "game/scenes/home/catalogue.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace runTest;

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(glm::vec3 c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(glm::vec3 a, glm::vec3 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The canvas blends as the renderer does, on the stored (sRGB) values.
glm::vec3 over(glm::vec4 top, glm::vec3 under) {
    return glm::mix(under, glm::vec3(top), top.a);
}

glm::vec4 colourOf(const platform::GameObject& object) {
    if (const auto* text = object.getComponent<platform::Text>()) return text->color;
    return object.getComponent<platform::Image>()->color;
}

TEST(ViewHudContrast, EveryHudReadingStandsOutAtThreeToOneOnEveryWorld) {
    struct Reading {
        const char* path;
        const char* backing;
        bool overBoxes;
    };
    const Reading readings[] = {
        {"Canvas/HUD/Score", "Canvas/HUD/Score Backing", false},
        {"Canvas/HUD/iCoins", "Canvas/HUD/iCoins Backing", false},
        {"Canvas/HUD/iCoin Icon", "Canvas/HUD/iCoins Backing", false},
        {"Canvas/HUD/Pause Button", "Canvas/HUD/Pause Backing", false},
        {"Canvas/Swipe Sensor/Swipe Hint", "Canvas/Swipe Sensor/Swipe Hint Backing", true}};
    const auto worlds = game::catalogue::worldTypes();
    for (size_t w = 0; w < worlds.size(); ++w) {
        const auto& world = worlds[w];
        SCOPED_TRACE(std::string(world.name));
        RunFixture run(0); // swipes, so the hint is part of the HUD
        run.game.store().setInt(keys::currentWorldType, static_cast<int>(w));
        run.load();
        run.game.step(2);
        std::vector<glm::vec3> grounds{glm::vec3(world.skyTop), glm::vec3(world.skyHorizon),
                                       glm::mix(glm::vec3(world.skyTop), glm::vec3(world.skyHorizon), 0.5f)};
        double lowest = 1e9;
        for (const Reading& r : readings) {
            SCOPED_TRACE(r.path);
            const platform::GameObject* reading = run.game.find(r.path);
            const platform::GameObject* backing = run.game.find(r.backing);
            ASSERT_NE(reading, nullptr);
            ASSERT_NE(backing, nullptr);
            EXPECT_LT(backing->transform().siblingIndex(), reading->transform().siblingIndex())
                << "the backing draws under what it backs";
            std::vector<glm::vec3> under = grounds;
            if (r.overBoxes) under.push_back(glm::vec3(world.boxLook.color));
            for (glm::vec3 ground : under) {
                const double ratio =
                    contrast(glm::vec3(colourOf(*reading)), over(colourOf(*backing), ground));
                EXPECT_GE(ratio, 3.0) << "over (" << ground.r << ", " << ground.g << ", " << ground.b << ")";
                lowest = std::min(lowest, ratio);
            }
        }
        std::printf("HUD contrast, %s: lowest %.2f:1\n", std::string(world.name).c_str(), lowest);
    }
}

} // namespace
