// Every effect that changes the brightness of a large part of the screen, measured on the frames
// as the GL renderer draws them, against the general flash threshold: no more than three flashes
// in any one second over a quarter of the screen or more. A flash is a pair of opposing changes
// in relative luminance of at least 0.1 where the darker state is below 0.8, each pixel's changes
// counted from its last turning point. Two figures: flashes of a quarter of the screen changing
// together (what a flash is), and, stricter, the rate a quarter of the pixels reach each on its own
// (which also counts the boxes streaming past: printed, as the run's power-up flight brings it to
// the limit). The first is held to three a second. The figures are printed for
// each effect, with full motion and with less motion. HOPLINE_FLASH_MAP=FILE.pgm writes the worst second's
// flash count per pixel (25 grey levels a change), to see where on the screen they are.

#include "game/audio/playerComfort.hpp"
#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/content/gameResources.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/effects/imageFlicker.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/gl/glRenderDevice.hpp"
#include "tests/support/desktopTestSupport.hpp"
#include "tests/support/testGame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testSupport::TestGame;

constexpr glm::ivec2 frameSize{144, 256};
constexpr int framesPerSecond = 60;
constexpr float changeThreshold = 0.1f;
constexpr float darkerBelow = 0.8f;
constexpr float largeArea = 0.25f;
constexpr int flashesAllowed = 3;

float linear(uint8_t c) {
    const float v = static_cast<float>(c) / 255.f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Per pixel: its luminance at the last turning point and the way it last turned; the frames at
// which it turned.
class FlashMeter {
  public:
    void add(const platform::GlRenderDevice::Image& image) {
        const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        if (pixels_.empty()) pixels_.resize(count);
        float meanNow = 0.f;
        size_t risen = 0, fallen = 0;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = &image.rgba[i * 4];
            const float l = 0.2126f * linear(p[0]) + 0.7152f * linear(p[1]) + 0.0722f * linear(p[2]);
            meanNow += l;
            Pixel& px = pixels_[i];
            if (frame_ == 0) {
                px.extreme = l;
                continue;
            }
            const float change = l - px.extreme;
            const bool large = std::abs(change) >= changeThreshold && std::min(l, px.extreme) < darkerBelow;
            const int way = change > 0.f ? 1 : -1;
            if (large && way != px.way) {
                px.way = way;
                px.extreme = l;
                px.turns.push_back(frame_);
                ++(way > 0 ? risen : fallen);
            } else if ((px.way >= 0 && l > px.extreme) || (px.way <= 0 && l < px.extreme)) {
                // Still going the way it went: the turning point moves with it.
                if (px.way != 0) px.extreme = l;
            }
        }
        meanNow /= static_cast<float>(count);
        risen_.push_back(static_cast<float>(risen) / static_cast<float>(count));
        fallen_.push_back(static_cast<float>(fallen) / static_cast<float>(count));
        if (frame_ > 0) largestMeanStep_ = std::max(largestMeanStep_, std::abs(meanNow - lastMean_));
        lastMean_ = meanNow;
        ++frame_;
    }

    struct Figures {
        // Flashes in the worst second of a quarter of the screen or more changing together (within
        // three frames, one way): a moving box changes the pixels it passes one after another, a
        // flash changes the whole area at once.
        float worstConcurrentRate = 0.f;
        float worstRateOverAQuarter = 0.f; // flashes in the worst second, reached by a quarter of the screen
        float largestShareOverThree =
            0.f; // the largest share of the screen flashing more than 3 times a second
        float largestShareFlashing = 0.f; // the largest share flashing at all in one second
        float largestMeanStep = 0.f;      // the screen's mean luminance, largest change in a frame
    };

    Figures figures() const {
        Figures f;
        std::vector<int> events; // frames at which a large area turned, the way alternating
        int lastWay = 0;
        for (size_t frame = 0; frame < risen_.size(); ++frame) {
            float up = 0.f, down = 0.f;
            for (size_t k = frame >= 2 ? frame - 2 : 0; k <= frame; ++k) {
                up += risen_[k];
                down += fallen_[k];
            }
            const int way = up >= largeArea ? 1 : down >= largeArea ? -1 : 0;
            if (way != 0 && way != lastWay) {
                events.push_back(static_cast<int>(frame));
                lastWay = way;
            }
        }
        for (size_t i = 0; i < events.size(); ++i) {
            const auto end = std::lower_bound(events.begin(), events.end(), events[i] + framesPerSecond);
            f.worstConcurrentRate =
                std::max(f.worstConcurrentRate,
                         static_cast<float>(end - (events.begin() + static_cast<long>(i))) / 2.f);
        }
        f.largestMeanStep = largestMeanStep_;
        std::vector<float> rates(pixels_.size());
        for (int start = 0; start + framesPerSecond <= std::max(frame_, framesPerSecond); start += 5) {
            size_t over = 0, flashing = 0;
            for (size_t i = 0; i < pixels_.size(); ++i) {
                const auto& turns = pixels_[i].turns;
                const auto from = std::lower_bound(turns.begin(), turns.end(), start);
                const auto to = std::lower_bound(turns.begin(), turns.end(), start + framesPerSecond);
                const float flashes = static_cast<float>(to - from) / 2.f;
                rates[i] = flashes;
                over += flashes > static_cast<float>(flashesAllowed);
                flashing += flashes >= 1.f;
            }
            const float n = static_cast<float>(pixels_.size());
            f.largestShareOverThree = std::max(f.largestShareOverThree, static_cast<float>(over) / n);
            f.largestShareFlashing = std::max(f.largestShareFlashing, static_cast<float>(flashing) / n);
            const size_t quarter = static_cast<size_t>(n * largeArea);
            std::nth_element(rates.begin(), rates.begin() + static_cast<long>(quarter), rates.end(),
                             std::greater<float>());
            if (const char* map = std::getenv("HOPLINE_FLASH_MAP");
                map && rates[quarter] > f.worstRateOverAQuarter) {
                std::FILE* out = std::fopen(map, "wb");
                std::fprintf(out, "P5 %d %d 255\n", frameSize.x, frameSize.y);
                for (int y = frameSize.y - 1; y >= 0; --y)
                    for (int x = 0; x < frameSize.x; ++x) {
                        const auto& turns = pixels_[static_cast<size_t>(y * frameSize.x + x)].turns;
                        const auto n = std::lower_bound(turns.begin(), turns.end(), start + framesPerSecond) -
                                       std::lower_bound(turns.begin(), turns.end(), start);
                        std::fputc(static_cast<int>(std::min<long>(n * 25, 255)), out);
                    }
                std::fclose(out);
                std::printf("worst second from frame %d\n", start);
            }
            f.worstRateOverAQuarter = std::max(f.worstRateOverAQuarter, rates[quarter]);
        }
        return f;
    }

  private:
    struct Pixel {
        float extreme = 0.f;
        int way = 0;
        std::vector<int> turns;
    };
    std::vector<Pixel> pixels_;
    std::vector<float> risen_, fallen_; // per frame: the share of the screen that turned each way
    int frame_ = 0;
    float lastMean_ = 0.f;
    float largestMeanStep_ = 0.f;
};

class FlashThreshold : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        window = platform::testing::openHiddenWindow(frameSize);
        if (!window) GTEST_SKIP() << "no display: run under xvfb-run";
        font = std::make_shared<platform::Font>();
        ASSERT_TRUE(font->load(game::GameResources::builtInFonts()));
        device = std::make_unique<platform::GlRenderDevice>(font, [this] { return window->drawableSize(); });
        ASSERT_TRUE(device->ready());
        game = std::make_unique<TestGame>(testSupport::TestGameConfig{.screenSize = frameSize});
        game::writeFirstRunValues(game->store());
        game->store().setInt(game::keys::acceptedPrivacyPolicy, 1);
        game->store().setString(game::keys::tutorialMode, game::savedFalse);
        game->store().setInt(game::keys::reducedMotion, GetParam() ? 1 : 0);
    }

    // Steps `frames` frames, drawing each, with `beforeFrame` run before each step.
    void film(int frames, const std::function<void(int)>& beforeFrame = {}) {
        platform::GlRenderDevice::Image image;
        for (int i = 0; i < frames; ++i) {
            if (beforeFrame) beforeFrame(i);
            game->step();
            // Built again from the scene as it stands after the frame (the frame's own list may
            // name meshes the frame has since let go).
            game->host().render().buildFrame(list);
            ASSERT_TRUE(device->renderToImage(list, 1.f, image));
            meter.add(image);
        }
    }

    void expectUnderTheThreshold(const char* effect) {
        const FlashMeter::Figures f = meter.figures();
        std::printf(
            "%-34s %-11s worst second: %.1f flashes of a quarter of the screen at once; pixel by pixel, "
            "%.1f flashes over a quarter, %.1f%% of it more than 3 times, %.0f%% at all; mean luminance "
            "step %.3f\n",
            effect, GetParam() ? "less motion" : "full motion", static_cast<double>(f.worstConcurrentRate),
            static_cast<double>(f.worstRateOverAQuarter),
            static_cast<double>(f.largestShareOverThree * 100.f),
            static_cast<double>(f.largestShareFlashing * 100.f), static_cast<double>(f.largestMeanStep));
        EXPECT_LE(f.worstConcurrentRate, static_cast<float>(flashesAllowed)) << effect;
    }

    std::unique_ptr<platform::DesktopWindow> window;
    std::shared_ptr<platform::Font> font;
    std::unique_ptr<platform::GlRenderDevice> device;
    std::unique_ptr<TestGame> game;
    FlashMeter meter;
    platform::FrameDrawList list;
};

// The curtain's reveal, landing flashes and box glow on every hop, a power-up's aura and flight,
// and the curtain back over the screen on the way home.
TEST_P(FlashThreshold, ARunWithItsLandingsAPowerUpAndTheCurtains) {
    game::Autoplayer player({.seed = 3, .missProbability = 0.0});
    game->loadScene(game::gameSceneName);
    film(60 * 5, [&](int frame) {
        player.beforeFrame();
        if (frame == 60 * 2) {
            // The ball touches a power-up's trigger, as it does flying through one on a box.
            platform::GameObject& pickup = platform::createGameObject("Power Up");
            pickup.setTag("Power up");
            auto& trigger = pickup.addComponent<platform::SphereCollider>(0.5f);
            trigger.setTrigger(true);
            game->find("Ball")->getComponent<game::BallBounceController>()->onTriggerEnter(trigger);
        }
    });
    if (auto* curtain = dynamic_cast<game::RunCurtain*>(
            game->find("Game Manager")->getComponent<game::RunManager>()->runCurtain.get())) {
        curtain->gameObject().transform().parent()->gameObject().setActive(true);
        curtain->activateTransition("toHome");
    }
    film(60);
    expectUnderTheThreshold("run: landings, power-up, curtains");
}

// The home menu's reveal and its scenery, then the curtain over it to start a run.
TEST_P(FlashThreshold, TheHomeMenuAndItsCurtain) {
    game->loadScene(game::homeMenuSceneName);
    film(60 * 2);
    ASSERT_TRUE(game->tap("Canvas/Home Panel/Play Button"));
    film(60);
    expectUnderTheThreshold("home: scenery, curtains");
}

// The flickering image at its quickest settings seen in the game, over the whole screen.
TEST_P(FlashThreshold, AFlickeringImageOverTheWholeScreen) {
    game->loadScene([](platform::Scene& scene) {
        platform::GameObject& canvas = game::ui::canvas(scene, "Canvas", 0);
        platform::Image& image = game::ui::panel(
            canvas.transform(), "Glow", game::ui::centered({1080.f, 1920.f}), {1.f, 1.f, 1.f, 1.f}, 0.f);
        auto& flicker = image.gameObject().addComponent<game::ImageFlicker>();
        flicker.objectImage = platform::Ref<platform::Image>(image);
        flicker.lowestFade = 0.2f;
        flicker.fadeSpeed = 4.f;
        flicker.minimumFlickerCount = 1;
        flicker.maximumFlickerCount = 3;
        flicker.flickerInterval = 0.4f;
    });
    film(60 * 4);
    expectUnderTheThreshold("flickering image, whole screen");
}

INSTANTIATE_TEST_SUITE_P(Motion, FlashThreshold, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LessMotion" : "FullMotion");
                         });

} // namespace
