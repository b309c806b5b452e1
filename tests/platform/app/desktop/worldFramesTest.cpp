// A run's frame in each of the six worlds as the GL renderer draws it, and the landing rings'
// contrast on it: the rings' pixels (what changes when they are hidden) against the box tops they
// lie on, with typical vision and through the protanopia, deuteranopia and tritanopia matrices.
// HOPLINE_WORLD_PNG_DIR=DIR keeps each frame as DIR/world-N.png (for the colour_vision tool).

#include "game/content/gameResources.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/render/gl/glRenderDevice.hpp"
#include "platform/render/meshRenderer.hpp"
#include "tests/support/colourVision.hpp"
#include "tests/support/desktopTestSupport.hpp"
#include "tests/support/testGame.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace colourVision;

constexpr glm::ivec2 frameSize{540, 960};
constexpr float ringContrastFloor = 2.f;

glm::vec3 pixel(const platform::GlRenderDevice::Image& image, size_t i) {
    return glm::vec3(image.rgba[i * 4], image.rgba[i * 4 + 1], image.rgba[i * 4 + 2]) / 255.f;
}

float median(std::vector<float> values) {
    if (values.empty()) return 0.f;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

TEST(WorldFrames, TheLandingRingsStandOffTheBoxTopsAsDrawnInEveryWorldAndVision) {
    auto window = platform::testing::openHiddenWindow(frameSize);
    HOPLINE_REQUIRE_WINDOW(window);
    auto font = std::make_shared<platform::Font>();
    ASSERT_TRUE(font->load(game::GameResources::builtInFonts()));
    platform::GlRenderDevice device(font, [&] { return window->drawableSize(); });
    ASSERT_TRUE(device.ready());
    const char* keep = std::getenv("HOPLINE_WORLD_PNG_DIR");

    const auto& worlds = game::catalogue::worldTypes();
    for (size_t w = 0; w < worlds.size(); ++w) {
        SCOPED_TRACE(std::string(worlds[w].name));
        testSupport::TestGame game({.screenSize = frameSize});
        game::writeFirstRunValues(game.store());
        game.store().setString(game::keys::tutorialMode, game::savedFalse);
        game.store().setString(game::keys::unlockedWorldTypeIds, "0,1,2,3,4,5");
        game.store().setInt(game::keys::currentWorldType, static_cast<int>(w));
        game.loadScene(game::gameSceneName);
        game.stepSeconds(1.2f); // the curtain gone, the ball on the first boxes

        platform::FrameDrawList list;
        platform::GlRenderDevice::Image drawn, bare;
        game.host().render().buildFrame(list);
        ASSERT_TRUE(device.renderToImage(list, 1.f, drawn));
        if (keep) {
            const std::string path = std::string(keep) + "/world-" + std::to_string(w) + ".png";
            ASSERT_TRUE(device.saveScreenshot(list, path, 1.f));
        }
        std::vector<platform::MeshRenderer*> rings;
        for (platform::MeshRenderer* r : game.engine().findObjectsOfType<platform::MeshRenderer>())
            if (r->gameObject().name() == "Inner Ring" && r->enabled()) rings.push_back(r);
        ASSERT_FALSE(rings.empty());
        for (platform::MeshRenderer* r : rings)
            r->setEnabled(false);
        game.host().render().buildFrame(list);
        ASSERT_TRUE(device.renderToImage(list, 1.f, bare));
        for (platform::MeshRenderer* r : rings)
            r->setEnabled(true);

        // A ring's pixel: drawn clearly apart from the box top under it.
        std::vector<size_t> ringPixels;
        for (size_t i = 0; i < drawn.rgba.size() / 4; ++i)
            if (glm::length(pixel(drawn, i) - pixel(bare, i)) > 0.15f) ringPixels.push_back(i);
        ASSERT_GT(ringPixels.size(), 200u) << "the rings are on screen";
        for (Vision v : visions) {
            std::vector<float> ring, box;
            for (size_t i : ringPixels) {
                ring.push_back(luminance(simulate(pixel(drawn, i), v)));
                box.push_back(luminance(simulate(pixel(bare, i), v)));
            }
            const float a = median(ring), b = median(box);
            const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
            std::printf("%-14s %-13s ring %.3f box %.3f contrast %.2f\n", std::string(worlds[w].name).c_str(),
                        nameOf(v), static_cast<double>(a), static_cast<double>(b),
                        static_cast<double>(ratio));
            EXPECT_GE(ratio, ringContrastFloor) << nameOf(v);
        }
    }
}

} // namespace
