// Hazards and the landing marker against the boxes around them, in every world, as seen with
// typical vision and through the full-severity protanopia, deuteranopia and tritanopia matrices:
// each keeps a luminance contrast of its own, so no hazard is told from a box by hue alone.

#include "tests/support/colourVision.hpp"

#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/templates/obstacles.hpp"
#include "platform/render/meshRenderer.hpp"
#include "tests/support/runFixture.hpp"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace runTest;
using namespace colourVision;

namespace {

// The floor between a hazard's face and a box's. Lighting shifts both alike, so the ratio of the
// base colours is what the eye keeps when the hue is gone.
constexpr float hazardContrastFloor = 2.f;

std::vector<glm::vec3> coloursOf(const ObjectTemplate& make) {
    std::vector<glm::vec3> colours;
    GameObject& o = platform::instantiate(make);
    std::function<void(platform::Transform&)> walk = [&](platform::Transform& t) {
        if (const auto* renderer = t.gameObject().getComponent<platform::MeshRenderer>()) {
            const platform::Material& m = renderer->material();
            // A faint field around a hazard is not its face. An unlit face shows its colour with
            // the glow added; a patterned one shows both its colours.
            const glm::vec3 glow = m.unlit ? m.emission : glm::vec3(0.f);
            if (m.color.a > 0.25f) colours.push_back(glm::min(glm::vec3(m.color) + glow, glm::vec3(1.f)));
            if (m.color.a > 0.25f && m.pattern != platform::SurfacePattern::none)
                colours.push_back(glm::min(glm::vec3(m.secondaryColor) + glow, glm::vec3(1.f)));
        }
        for (int i = 0; i < t.childCount(); ++i)
            walk(*t.getChild(i));
    };
    walk(o.transform());
    return colours;
}

TEST(ColourVision, HazardsAndTheLandingMarkerKeepALuminanceContrastWithTheBoxesInEveryVision) {
    RunFixture run;
    run.load();
    struct Hazard {
        std::string name;
        std::vector<glm::vec3> colours;
    };
    std::vector<Hazard> hazards{{"box obstacle", coloursOf(makeBoxObstacleTemplate())},
                                {"glass box", coloursOf(makeGlassBoxTemplate())},
                                {"plasma box", coloursOf(makePlasmaBoxTemplate())}};
    for (const catalogue::WorldType& world : catalogue::worldTypes()) {
        const glm::vec3 box = glm::vec3(world.boxLook.color);
        std::vector<Hazard> seen = hazards;
        seen.push_back({"landing ring", {glm::vec3(world.ringColor)}});
        for (const Hazard& hazard : seen) {
            ASSERT_FALSE(hazard.colours.empty()) << hazard.name;
            for (Vision v : visions) {
                float best = 1.f; // a hazard stands out by its most contrasting face
                for (glm::vec3 c : hazard.colours)
                    best = std::max(best, contrast(simulate(c, v), simulate(box, v)));
                std::printf("%-10s %-13s %-13s %.2f\n", std::string(world.name).c_str(), hazard.name.c_str(),
                            nameOf(v), static_cast<double>(best));
                EXPECT_GE(best, hazardContrastFloor)
                    << world.name << ", " << hazard.name << ", " << nameOf(v);
            }
        }
    }
}

TEST(ColourVision, TheMatricesKeepGreyAndLoseTheRedGreenDifference) {
    for (Vision v : visions) {
        const glm::vec3 grey = simulate(glm::vec3(0.5f), v);
        EXPECT_NEAR(grey.r, 0.5f, 0.01f) << nameOf(v);
        EXPECT_NEAR(grey.g, 0.5f, 0.01f) << nameOf(v);
        EXPECT_NEAR(grey.b, 0.5f, 0.01f) << nameOf(v);
    }
    // Red and green of one luminance: plainly apart to typical vision, nearly one colour without
    // the long- or middle-wavelength cones.
    const glm::vec3 red{0.8f, 0.3f, 0.2f}, green{0.45f, 0.55f, 0.2f};
    auto distance = [&](Vision v) { return glm::length(simulate(red, v) - simulate(green, v)); };
    EXPECT_GT(distance(Vision::typical), 0.3f);
    EXPECT_LT(distance(Vision::deuteranopia), 0.5f * distance(Vision::typical));
    EXPECT_LT(distance(Vision::protanopia), 0.5f * distance(Vision::typical));
}

} // namespace
