// Where the player sees the ball land: over an autoplayed run (steering on every group that
// needs it, up to the fastest flights), the ball at each landing is inside the middle 60 % of the
// screen's width, and the boxes of the next two groups are in the picture, on a 9:16 phone and
// on a 3:4 tablet.

#include "game/autoplay/autoplayer.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>

using namespace runTest;

namespace {

struct Screen {
    const char* name;
    glm::ivec2 pixels;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class ViewLandings : public testing::TestWithParam<Screen> {};

TEST_P(ViewLandings, TheBallLandsInTheMiddleOfTheScreenWithTheGroupsAheadInView) {
    const Screen screen = GetParam();
    testSupport::TestGame game({.seed = 7, .screenSize = screen.pixels});
    writeFirstRunValues(game.store());
    game.store().setInt(keys::controlType, 1);
    game.store().setString(keys::tutorialMode, savedFalse);
    Autoplayer player({.seed = 7, .missProbability = 0.0, .replay = false});
    game.loadScene(gameSceneName);

    auto* ball = platform::findObjectOfType<BallBounceController>();
    auto* counter = platform::findObjectOfType<ScoreCounter>();
    const platform::Camera* camera = game.find("Game Camera/Main Camera")->getComponent<platform::Camera>();
    ASSERT_TRUE(ball && counter && camera);
    const float aspect = float(screen.pixels.x) / float(screen.pixels.y);
    auto viewport = [&](glm::vec3 p) { return camera->worldToViewportPoint(p, aspect); };

    // Past the last speed step (a score of 250), so the fastest flights and bends are seen too.
    const int wantedLandings = 280;
    std::vector<float> xs;
    bool wasFlying = ball->canBounce;
    for (int frame = 0; frame < 60 * 60 * 4 && static_cast<int>(xs.size()) < wantedLandings; ++frame) {
        player.beforeFrame();
        game.step();
        if (!player.runs().empty()) break;
        const bool flying = ball->canBounce;
        if (wasFlying && !flying && ball->detectedBox && !ball->poweredUpModeActive()) {
            const glm::vec3 at = ball->transform().position();
            const glm::vec3 v = viewport(at);
            xs.push_back(v.x);
            EXPECT_GT(v.x, 0.2f) << screen.name << " landing " << xs.size() << " at x " << at.x;
            EXPECT_LT(v.x, 0.8f) << screen.name << " landing " << xs.size() << " at x " << at.x;
            for (float dz : {6.f, 12.f})
                for (float dx : {-2.f, 2.f}) {
                    const glm::vec3 box = viewport({dx, 0.f, at.z + dz});
                    EXPECT_TRUE(box.x > 0.f && box.x < 1.f && box.y > 0.f && box.y < 1.f && box.z > 0.f)
                        << screen.name << " landing " << xs.size() << ": the box at " << dx << ", +" << dz
                        << " is out of the picture (" << box.x << ", " << box.y << ")";
                }
        }
        wasFlying = flying;
    }
    ASSERT_GE(static_cast<int>(xs.size()), wantedLandings) << "the perfect player lost the run";
    std::sort(xs.begin(), xs.end());
    std::printf("%s: %zu landings, ball at %.3f .. %.3f of the width (median %.3f), score %d\n", screen.name,
                xs.size(), xs.front(), xs.back(), xs[xs.size() / 2], counter->countedScore);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ViewLandings,
                         testing::Values(Screen{"phone 9:16", {1080, 1920}},
                                         Screen{"tablet 3:4", {1536, 2048}}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return info.index == 0 ? std::string("Phone") : std::string("Tablet");
                         });

} // namespace
