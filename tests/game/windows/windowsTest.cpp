/*
 * Steps small scenes frame by frame to check window animations, the buttons that open and close
 * windows, pulsing buttons and the showcase model's response to touch. The animation tests build
 * their own window and read its progress, colours and scales, while the window-button and showcase
 * tests use the full shop scene. Opening starts when a window is activated, and closing ends with
 * the window deactivating itself. The quit permission is one static flag shared by the window
 * buttons, so every open needs its matching close.
 */
#include "game/shops/showcaseModel.hpp"
#include "game/windows/buttonBeat.hpp"
#include "game/windows/buttonBreath.hpp"
#include "game/windows/fullScreenWindowButton.hpp"
#include "game/windows/homeWindowButton.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/shopScene.hpp"

using namespace shopsTest;

namespace {

// A bare window: Background_graphic (the animation, a shade and the card's layers) and the inner
// panel, with or without a third layer. The second layer sits off the centre, as a title band.
struct BareWindow {
    // These pointers are borrowed from the scene and are valid while it stays loaded. With two
    // layers the third entry stays null.
    GameObject* window = nullptr;
    GameObject* panel = nullptr;
    WindowFill* animation = nullptr;
    Image* shade = nullptr;
    Image* layers[3] = {};
};

constexpr float shadeAlpha = 0.6f;
// Well off the centre on purpose: at zero, multiplying the position by the scale would change
// nothing and the check on the band would prove nothing.
constexpr glm::vec2 bandPosition{0.f, 600.f};

// Puts the scene in the state the animation expects to start from: window and content panel
// inactive, layers unfilled. Nothing moves until a test activates the window.
BareWindow buildBareWindow(Scene& scene, bool thirdLayer) {
    BareWindow w;
    GameObject& canvas = ui::canvas(scene, "Canvas", 0);
    w.window = &scene.createGameObject("Window", &canvas.transform());
    GameObject& background = scene.createGameObject("Background_graphic", &w.window->transform());
    w.panel = &scene.createGameObject("Inner panel", &w.window->transform());
    // Left inactive so that the tests can see the moment the animation brings the content in.
    w.panel->setActive(false);
    w.shade = &ui::shade(background.transform());
    w.shade->color.a = shadeAlpha;
    for (int i = 0; i < (thirdLayer ? 3 : 2); ++i) {
        GameObject& layer = scene.createGameObject("Layer" + std::to_string(i), &background.transform());
        w.layers[i] = &layer.addComponent<Image>();
        w.layers[i]->fillMethod = FillMethod::vertical;
        // Starting empty makes the later check for a full fill meaningful, since the animation
        // itself has to set it.
        w.layers[i]->fillAmount = 0.f;
    }
    w.layers[1]->transform().anchoredPosition = bandPosition;
    w.animation = &background.addComponent<WindowFill>();
    // The first graphic is the shade and forms the first stage alone. The second, third and any
    // extra graphics make up the card and move together in the second stage.
    w.animation->graphic1 = Ref<Image>(w.shade);
    w.animation->graphic2 = Ref<Image>(w.layers[0]);
    w.animation->graphic3 = Ref<Image>(w.layers[1]);
    if (thirdLayer) w.animation->extraGraphicsSprites.emplace_back(*w.layers[2]);
    w.animation->speed = 3.f; // a third of a second each way
    // Deactivated after the animation has been wired up, so the test's activation begins the
    // opening with all graphics in place.
    w.window->setActive(false);
    return w;
}

// The card's layers and the content panel share one scale and one fade.
void expectOneCard(const BareWindow& w, int layerCount) {
    const float scale = w.layers[0]->transform().localScale().x;
    const float alpha = w.layers[0]->color.a;
    for (int i = 1; i < layerCount; ++i) {
        EXPECT_FLOAT_EQ(w.layers[i]->transform().localScale().x, scale) << i;
        EXPECT_FLOAT_EQ(w.layers[i]->color.a, alpha) << i;
        EXPECT_EQ(w.layers[i]->fillAmount, 1.f) << i; // never a part-filled layer
    }
    EXPECT_FLOAT_EQ(w.panel->transform().localScale().x, scale);
    EXPECT_FLOAT_EQ(w.panel->getComponent<CanvasGroup>()->alpha, alpha);
    // The band keeps its place on the card as it grows.
    EXPECT_FLOAT_EQ(w.layers[1]->transform().anchoredPosition.y, bandPosition.y * scale);
}

} // namespace

// Two stages: the first layer (the shade) fills in, then the content shows and the card's layers
// grow and fade in with it; closing runs back: the content at once, the card, then the shade.
TEST(WindowAnimation, TheShadeFadesInFirstThenTheCardWithItsContentAndTheCloseRunsItBack) {
    // Both layouts run through the same steps, as the extra layer comes in through a list and must
    // not change the order or the timing.
    for (bool thirdLayer : {true, false}) {
        SCOPED_TRACE(thirdLayer ? "three layers" : "two layers");
        const int layerCount = thirdLayer ? 3 : 2;
        testSupport::TestGame game;
        BareWindow w;
        game.loadScene([&](Scene& scene) { w = buildBareWindow(scene, thirdLayer); });
        w.window->setActive(true);
        // Two frames put the shade partway, above 0 and below its own 0.6, which a jump to the end
        // would not do.
        game.step(2);
        EXPECT_FALSE(w.panel->activeSelf()) << "the content waits for the first layer";
        EXPECT_GT(w.shade->color.a, 0.f);
        EXPECT_LT(w.shade->color.a, shadeAlpha);
        EXPECT_FLOAT_EQ(w.layers[0]->color.a, 0.f) << "the card waits too";
        // The panel turning active marks the change of stage, so the shade must have its full
        // alpha by then.
        ASSERT_TRUE(game.stepUntil([&] { return w.panel->activeSelf(); }, 1.f));
        EXPECT_NEAR(w.shade->color.a, shadeAlpha, 1e-5f);
        game.step(2);
        EXPECT_GT(w.layers[0]->color.a, 0.f);
        EXPECT_LT(w.layers[0]->color.a, 1.f);
        EXPECT_LT(w.layers[0]->transform().localScale().x, 1.f);
        // The card grows from the animation's opening scale, not from nothing, so its size is
        // bounded from below as well.
        EXPECT_GE(w.layers[0]->transform().localScale().x, w.animation->openingScale);
        expectOneCard(w, layerCount);
        // An exact comparison works because the progress is expected to stop at 1 and not run past
        // it.
        ASSERT_TRUE(game.stepUntil([&] { return w.animation->progress() == 1.f; }, 1.f));
        game.step(1);
        EXPECT_FLOAT_EQ(w.layers[0]->transform().localScale().x, 1.f);
        EXPECT_FLOAT_EQ(w.layers[0]->color.a, 1.f);
        expectOneCard(w, layerCount);
        // The content accepts input by the time the window is fully open.
        EXPECT_TRUE(w.panel->getComponent<CanvasGroup>()->interactable);

        // The next two checks come before any frame is stepped, so the close call itself must hide
        // the content and stop the shade from catching touches.
        w.animation->closeWindowGraphic();
        EXPECT_FALSE(w.panel->activeSelf()) << "the content goes at once";
        EXPECT_FALSE(w.shade->raycastTarget) << "a closing window leaves the menu to the player";
        game.step(2);
        EXPECT_LT(w.layers[0]->color.a, 1.f);
        // While the card fades the shade holds its full alpha; it begins to fade after the card
        // has reached zero.
        EXPECT_NEAR(w.shade->color.a, shadeAlpha, 1e-5f) << "the card goes first";
        ASSERT_TRUE(game.stepUntil([&] { return w.layers[0]->color.a == 0.f; }, 1.f));
        game.step(2);
        EXPECT_LT(w.shade->color.a, shadeAlpha);
        // The window switches itself off when the closing ends, so callers that close it need not
        // deactivate it.
        ASSERT_TRUE(game.stepUntil([&] { return !w.window->activeSelf(); }, 1.f));
        EXPECT_NEAR(w.shade->color.a, 0.f, 1e-5f);

        // Shown again, it starts over from the closed look and takes touches again.
        w.window->setActive(true);
        game.step(1);
        EXPECT_LT(w.shade->color.a, shadeAlpha);
        EXPECT_TRUE(w.shade->raycastTarget);
        EXPECT_FLOAT_EQ(w.layers[0]->color.a, 0.f);
    }
}

TEST(WindowAnimation, ACloseWhileTheWindowOpensTurnsBackFromWhereItIs) {
    testSupport::TestGame game;
    BareWindow w;
    game.loadScene([&](Scene& scene) { w = buildBareWindow(scene, true); });
    w.window->setActive(true);
    // Six frames stop partway; the two assertions below keep the test from passing on a window
    // that has not started or has already finished.
    game.step(6);
    const float reached = w.animation->progress();
    ASSERT_GT(reached, 0.f);
    ASSERT_LT(reached, 1.f);
    w.animation->closeWindowGraphic();
    game.step(1);
    EXPECT_LT(w.animation->progress(), reached);
    // Together the limits allow a small step down from the reached point. Restarting the close
    // from fully open would break the first, and a large jump towards closed would break this one.
    EXPECT_GT(w.animation->progress(), reached - 0.2f);
    ASSERT_TRUE(game.stepUntil([&] { return !w.window->activeSelf(); }, 1.f));
    EXPECT_FALSE(w.panel->activeSelf());
}

TEST(WindowButtons, AnOpenWindowKeepsTheBackKeyFromQuittingUntilItsCloseButton) {
    ShopScene s;
    s.load();
    // The wallet object serves as the home panel here; it carries both kinds of button, and the
    // second kind hides it.
    GameObject& homePanel = *s.game.find("Canvas/Wallet");
    BallSkinShopButton& shopButton = homePanel.addComponent<BallSkinShopButton>();
    shopButton.window = Ref<GameObject>(s.skins.window.window);
    shopButton.openClicked();
    // The flag is read straight after the call, so quitting is blocked before the window has begun
    // to animate.
    EXPECT_FALSE(HomeManager::allowedToQuit);
    EXPECT_TRUE(s.skins.window.window->activeSelf());
    ASSERT_TRUE(s.game.stepUntil([&] { return s.skins.window.innerPanel->activeSelf(); }, 2.f));
    // The content can be active while the card is still growing, so these frames let the window
    // settle before its close button is tapped.
    s.game.step(30);
    ASSERT_TRUE(s.tapButton(s.skins.window.closeButton));
    // Quitting is allowed again as soon as the close button is tapped, while the window itself
    // still takes time to disappear.
    EXPECT_TRUE(HomeManager::allowedToQuit);
    EXPECT_TRUE(s.game.stepUntil([&] { return !s.skins.window.window->activeSelf(); }, 2.f));

    // The home-panel variant hides the panel while its window is open.
    FullScreenWindowButton& general = homePanel.addComponent<FullScreenWindowButton>();
    general.windowToOpen = Ref<GameObject>(s.worlds.window.window);
    general.homePanel = Ref<GameObject>(homePanel);
    general.openWindowClicked();
    EXPECT_FALSE(HomeManager::allowedToQuit);
    EXPECT_FALSE(homePanel.activeSelf());
    // Called directly, as the button sits on the panel that has just been hidden and could not be
    // tapped there. The call works on an inactive object and brings the panel back.
    general.closeWindowClicked();
    EXPECT_TRUE(HomeManager::allowedToQuit);
    EXPECT_TRUE(homePanel.activeSelf());
}

TEST(ButtonPulses, SizeBeatSwingsBetweenRestAndFactorAndAFactorOfOneFlipsEveryFrame) {
    testSupport::TestGame game;
    ButtonBeat* beat = nullptr;
    ButtonBeat* still = nullptr;
    game.loadScene([&](Scene& scene) {
        beat = &scene.createGameObject("Beat").addComponent<ButtonBeat>();
        beat->scaleFactor = 1.2f;
        beat->scaleSpeed = 1.2f;
        still = &scene.createGameObject("Still").addComponent<ButtonBeat>();
        // With a factor of 1 the far size equals the resting size, so each target is already
        // reached and the phase has to change on every frame without the button ever changing
        // size.
        still->scaleFactor = 1.f;
    });
    game.step(1);
    std::vector<int> phases;
    float largest = 0.f;
    for (int i = 0; i < 40; ++i) {
        game.step(1);
        // The phase is sampled once per frame, so two equal neighbours would mean a skipped flip.
        phases.push_back(still->phase);
        largest = std::max(largest, beat->transform().localScale().x);
    }
    for (size_t i = 1; i < phases.size(); ++i)
        EXPECT_NE(phases[i], phases[i - 1]);
    EXPECT_TRUE(approximately(still->transform().localScale(), glm::vec3(1.f)));
    // Reaching exactly 1.2 shows that the size is held at the factor and does not overshoot when a
    // frame's step is larger than the distance left.
    EXPECT_FLOAT_EQ(largest, 1.2f);
    EXPECT_LT(beat->transform().localScale().x, 1.2f); // on its way back to rest
}

TEST(ButtonPulses, FadeBeatGoesDownToTheLowestAlphaAndBackToTheImagesOwn) {
    testSupport::TestGame game;
    ButtonBreath* fade = nullptr;
    Image* image = nullptr;
    game.loadScene([&](Scene& scene) {
        GameObject& canvas = ui::canvas(scene, "Canvas", 0);
        image =
            &ui::panel(canvas.transform(), "Button", ui::centered({200.f, 200.f}), {1.f, 0.5f, 0.2f, 0.8f});
        // The image's own alpha, 0.8, is the upper end of the fade, so it must be set before the
        // component starts.
        fade = &image->gameObject().addComponent<ButtonBreath>();
        fade->lowestFade = 0.2f;
        fade->fadeSpeed = 3.f;
    });
    std::vector<float> alphas;
    for (int i = 0; i < 60; ++i) {
        game.step(1);
        alphas.push_back(image->color.a);
    }
    // Sixty frames have to contain both ends. Exact minimum and maximum values show that neither
    // 0.2 nor 0.8 is overshot.
    EXPECT_FLOAT_EQ(*std::min_element(alphas.begin(), alphas.end()), 0.2f);
    EXPECT_FLOAT_EQ(*std::max_element(alphas.begin(), alphas.end()), 0.8f);
    EXPECT_FLOAT_EQ(alphas.front(), 0.8f); // starts from its own alpha
    // The fade writes alpha and must leave the colour as it was.
    EXPECT_EQ(image->color.r, 1.f);
    EXPECT_EQ(image->color.g, 0.5f);
}

TEST(SkinShowcase, ADragTurnsTheModelAndTheBallIdlesOnlyWithNoFingerDown) {
    ShopScene s;
    s.load();
    GameObject& model = *s.showcase.models[0];
    auto& motion = *model.getComponent<ShowcaseModel>();
    // The ball is a child of the model. Idling turns the child and dragging turns the parent, so
    // the two rotations can be checked separately.
    Transform& ball = *model.transform().getChild(0);
    const glm::quat ballBefore = ball.localRotation();
    s.game.stepSeconds(0.5f);
    EXPECT_FALSE(approximately(ball.localRotation(), ballBefore)); // idle spin
    // Half a second of idling must leave the model itself at the identity rotation.
    EXPECT_TRUE(approximately(model.transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)));

    const glm::vec2 centre = s.game.screenSize() / 2.f;
    s.game.pressAt(centre);
    s.game.step(2);
    EXPECT_TRUE(motion.playerIsInteracting());
    // Taken after the touch has been noticed, so any idle turn made before that does not count
    // against the hold.
    const glm::quat ballHeld = ball.localRotation();
    // Ten moves of 20 add up to 200 across the screen, spread over frames as a real drag would be.
    // The result has to exceed 10 degrees in either direction.
    for (int i = 1; i <= 10; ++i) {
        s.game.moveTo(centre + glm::vec2(20.f * i, 0.f));
        s.game.step(2);
    }
    EXPECT_GT(angleBetween(model.transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 10.f);
    EXPECT_TRUE(approximately(ball.localRotation(), ballHeld)); // no idle spin while held
    // Released where the last move ended, so letting go adds no extra drag.
    s.game.releaseAt(centre + glm::vec2(200.f, 0.f));
    s.game.step(3);
    EXPECT_FALSE(motion.playerIsInteracting());
}

// The touches here last a single frame, the shortest a player can make. Reading input in physics
// steps alone could miss one that falls between two steps.
TEST(SkinShowcase, EveryTouchIsSeenWhateverTheFrameAndACancelledOneKeepsTheSpinStopped) {
    ShopScene s;
    s.load();
    auto& motion = *s.showcase.models[0]->getComponent<ShowcaseModel>();
    const glm::vec2 centre = s.game.screenSize() / 2.f;
    // Frames and 50 Hz physics steps fall differently for each offset.
    for (int offset = 0; offset < 6; ++offset) {
        s.game.step(offset);
        s.game.pressAt(centre);
        s.game.step(1);
        EXPECT_TRUE(motion.playerIsInteracting()) << offset;
        s.game.releaseAt(centre);
        s.game.step(1);
        EXPECT_FALSE(motion.playerIsInteracting()) << offset;
    }
    s.game.pressAt(centre);
    s.game.step(1);
    // A cancelled touch is not treated as a release: the model still counts as held three frames
    // later, and the full tap below, with its own release, ends that.
    Input::pushEvent({InputEvent::Type::touchCancel, 0, centre});
    s.game.step(3);
    EXPECT_TRUE(motion.playerIsInteracting());
    s.game.tapAt(centre);
    EXPECT_FALSE(motion.playerIsInteracting());
}
