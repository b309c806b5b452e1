// Every control a tap can reach, on every screen size the browser build supports, takes every
// tap within a 44 CSS pixel square round its middle: the size touch guidelines give for a
// fingertip. The page stands the game in a centred column at most three quarters as wide as it
// is high, draws at two device pixels per CSS pixel here, and grows small controls' reach to the
// 44 pixels (the hit test's minimum touch size); what this checks is that no neighbour, and
// nothing drawn above, takes a part of that square away.

#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/ui/uiFocus.hpp"
#include "platform/ui/uiLayout.hpp"
#include "tests/support/testGame.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testSupport::TestGame;
using testSupport::TestGameConfig;

constexpr float fingertipCss = 44.f;
constexpr float devicePixelsPerCss = 2.f;

struct Viewport {
    int width, height; // CSS pixels
};
constexpr Viewport viewports[] = {{320, 568}, {390, 844}, {768, 1024}, {844, 390}, {1366, 768}};

glm::ivec2 columnPixels(Viewport v) {
    const float width = std::min(static_cast<float>(v.width), static_cast<float>(v.height) * 0.75f);
    return glm::ivec2(glm::round(glm::vec2(width, static_cast<float>(v.height)) * devicePixelsPerCss));
}

struct Target {
    std::string name;
    std::string takenBy;   // what takes a tap inside the square, when something does
    float drawnCss = 0.f;  // the smaller side as drawn
    float squareCss = 0.f; // the largest centred square that takes every tap, up to the fingertip's
};

// The controls a tap reaches now, each with the square round its middle that is all its own.
std::vector<Target> measureTargets(glm::vec2 screen) {
    platform::UiLayout::rebuild(screen);
    std::vector<int> controls;
    platform::UiFocus::candidates(controls);
    std::vector<Target> targets;
    // A tap at the middle of every CSS pixel of the square, ring by ring out from the middle.
    const int rings = static_cast<int>(fingertipCss) / 2;
    for (int index : controls) {
        const platform::UiNode& node = platform::UiLayout::nodes()[static_cast<size_t>(index)];
        const glm::vec2 centre = node.toScreen.apply(node.rect.center());
        const glm::vec2 drawn = glm::abs(node.toScreen.applyToVector(node.rect.size));
        int owned = rings; // whole rings of pixels round the middle that take every tap
        std::string takenBy;
        for (int y = -rings; y < rings; ++y)
            for (int x = -rings; x < rings; ++x) {
                const int ring = std::max(x < 0 ? -x - 1 : x, y < 0 ? -y - 1 : y);
                if (ring >= owned) continue;
                const glm::vec2 at = centre + (glm::vec2(x, y) + 0.5f) * devicePixelsPerCss;
                const int hit = platform::UiLayout::hitTest(at);
                const int taker = hit < 0 ? -1 : platform::UiLayout::pressTargetFor(hit);
                if (taker != index) {
                    owned = ring;
                    takenBy = taker < 0
                                  ? "nothing"
                                  : platform::UiLayout::nodes()[static_cast<size_t>(taker)].object->name();
                }
            }
        targets.push_back({node.object->name(), takenBy, std::min(drawn.x, drawn.y) / devicePixelsPerCss,
                           2.f * static_cast<float>(owned)});
    }
    return targets;
}

void expectFingertipTargets(const char* screen, Viewport v, glm::vec2 pixels) {
    const std::vector<Target> targets = measureTargets(pixels);
    EXPECT_FALSE(targets.empty()) << screen;
    const Target* smallest = nullptr;
    float smallestDrawn = 1e9f;
    for (const Target& t : targets) {
        EXPECT_GE(t.squareCss, fingertipCss - 0.01f)
            << v.width << "x" << v.height << " " << screen << ": " << t.name << " takes only a "
            << t.squareCss << " CSS px square round its middle (drawn " << t.drawnCss << "; " << t.takenBy
            << " takes the rest)";
        if (!smallest || t.squareCss < smallest->squareCss) smallest = &t;
        smallestDrawn = std::min(smallestDrawn, t.drawnCss);
    }
    if (smallest)
        std::printf("%4dx%-4d %-9s %2zu controls, smallest square %.0f px (%s), smallest drawn %.0f px\n",
                    v.width, v.height, screen, targets.size(), static_cast<double>(smallest->squareCss),
                    smallest->name.c_str(), static_cast<double>(smallestDrawn));
}

class TouchTargets : public ::testing::TestWithParam<Viewport> {
  protected:
    void SetUp() override {
        TestGameConfig config;
        config.screenSize = columnPixels(GetParam());
        game = std::make_unique<TestGame>(config);
        platform::UiLayout::setMinimumTouchSize(fingertipCss * devicePixelsPerCss);
        // A returning player: the notice accepted, the lessons passed.
        game->store().setInt(game::keys::acceptedPrivacyPolicy, 1);
        game::writeFirstRunValues(game->store());
        game->store().setString(game::keys::tutorialMode, game::savedFalse);
        game->store().setInt(game::keys::playCount, 3);
        game->store().setInt(game::keys::highScore, 40);
    }
    void TearDown() override { platform::UiLayout::setMinimumTouchSize(0.f); }
    glm::vec2 screen() const { return game->screenSize(); }

    std::unique_ptr<TestGame> game;
};

TEST_P(TouchTargets, EveryControlOfTheHomeMenuAndItsWindowsTakesAFingertip) {
    game->loadScene(game::homeMenuSceneName);
    game->stepSeconds(1.5f); // the curtain leaves
    expectFingertipTargets("home", GetParam(), screen());
    for (const char* button : {"Settings Button", "Skin Shop Button", "World Shop Button"}) {
        ASSERT_TRUE(game->tap(std::string("Canvas/Home Panel/") + button)) << button;
        game->stepSeconds(1.f);
        expectFingertipTargets(button, GetParam(), screen());
        game->pushKey(platform::Key::Escape);
        game->stepSeconds(1.f);
    }
}

TEST_P(TouchTargets, TheFirstStartsNoticeAndTheEraseDialogTakeAFingertip) {
    game->store().setInt(game::keys::acceptedPrivacyPolicy, 0);
    game->loadScene(game::initSceneName);
    ASSERT_TRUE(game->stepUntil(
        [&] { return game->screenCenterOf("Privacy Canvas/Privacy Window/Inner Panel/Accept").has_value(); },
        4.f));
    game->stepSeconds(0.5f);
    expectFingertipTargets("notice", GetParam(), screen());
    ASSERT_TRUE(game->tap("Privacy Canvas/Privacy Window/Inner Panel/Accept"));
    ASSERT_TRUE(game->stepUntil(
        [&] { return game->screenCenterOf("Canvas/Home Panel/Erase Button").has_value(); }, 4.f));
    game->stepSeconds(1.5f);
    ASSERT_TRUE(game->tap("Canvas/Home Panel/Erase Button"));
    game->stepSeconds(1.f);
    expectFingertipTargets("erase", GetParam(), screen());
}

TEST_P(TouchTargets, EveryControlOfARunTakesAFingertip) {
    game->store().setInt(game::keys::controlType, 1); // the steering buttons
    game->loadScene(game::gameSceneName);
    game->stepSeconds(2.f);
    expectFingertipTargets("run", GetParam(), screen());
    game->pushKey(platform::Key::Escape);
    game->stepSeconds(0.5f);
    expectFingertipTargets("paused", GetParam(), screen());
}

INSTANTIATE_TEST_SUITE_P(Viewports, TouchTargets, ::testing::ValuesIn(viewports),
                         [](const ::testing::TestParamInfo<Viewport>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
