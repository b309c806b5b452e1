#include "game/scenes/gameCurtain.hpp"

#include "game/curtains/compulsoryAdvert.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/services/advertPlayer.hpp"

#include <array>

namespace game {
namespace {

// ---- Curtain tuning (canvas units of the 1080 x 1920 reference) ---------------------------------
// Off the screen on phones and on 3:4 tablets (whose canvas is 1440 units wide).
constexpr float offScreenX = 1500.f;
// A full sweep (right edge to left edge) takes one second; a reveal half of that.
constexpr float sweepSpeed = 3000.f;
constexpr float loadingIconSize = 180.f;
constexpr float loadingIconGap = 130.f;
constexpr float loadingIconsY = -420.f;
constexpr float titleY = 40.f;
constexpr float titleSize = 150.f;
constexpr float ballSize = 240.f;
constexpr float ballY = 330.f;
constexpr float shadowWidth = 200.f;
constexpr float shadowY = 175.f;
// The sky of each world type, bottom to top, in the world shop's order.
constexpr std::array<CurtainColours, 6> worldSkies{{
    {{1.00f, 0.72f, 0.58f, 1.f}, {0.98f, 0.50f, 0.45f, 1.f}}, // Sunset Drift: peach to coral
    {{0.45f, 0.90f, 0.88f, 1.f}, {0.05f, 0.50f, 0.55f, 1.f}}, // Deep Lagoon: aqua to teal
    {{0.22f, 0.12f, 0.45f, 1.f}, {0.03f, 0.02f, 0.08f, 1.f}}, // Neon Night: indigo to black
    {{0.75f, 0.88f, 1.00f, 1.f}, {0.97f, 0.98f, 1.00f, 1.f}}, // Frost Peaks: pale blue to white
    {{0.93f, 0.82f, 0.60f, 1.f}, {0.98f, 0.66f, 0.42f, 1.f}}, // Desert Mirage: sand to apricot
    {{0.70f, 0.95f, 0.78f, 1.f}, {0.10f, 0.45f, 0.25f, 1.f}}, // Verdant Vale: mint to deep green
}};
constexpr const char* curtainTitle = "HOPLINE";
// --------------------------------------------------------------------------------------------------

} // namespace

CurtainColours curtainColours(int worldType) {
    if (worldType < 0 || worldType >= static_cast<int>(worldSkies.size())) worldType = 0;
    return worldSkies[static_cast<size_t>(worldType)];
}

GameObject& buildCurtainGraphic(Transform& canvas, int worldType) {
    GameObject& curtain = createGameObject("Curtain", &canvas);
    ui::stretch(curtain.transform());
    Image& face = curtain.addComponent<Image>();
    auto& look = curtain.addComponent<CurtainLook>();
    look.worldSkies.assign(worldSkies.begin(), worldSkies.end());
    look.darkInk = ui::palette::ink;
    look.lightInk = ui::palette::white;
    look.face = Ref<Image>(face);
    constexpr glm::vec4 ink = ui::palette::white; // CurtainLook gives the world's ink below

    // The first two children are the loading icons, shown once the curtain covers the screen.
    ui::icon(curtain.transform(), "Loading Ball", ui::icons::circle,
             ui::centered({loadingIconSize, loadingIconSize}, {-loadingIconGap, loadingIconsY}), ink)
        .gameObject()
        .setActive(false);
    ui::glyphImage(curtain.transform(), "Loading Spinner", ui::icons::refresh,
                   ui::centered({loadingIconSize, loadingIconSize}, {loadingIconGap, loadingIconsY}), ink)
        .gameObject()
        .setActive(false);
    // The game's ball mid-hop over its shadow, above the title. Not named "Ball": the run finds
    // its ball by that name, and a lost ball would let the groups and scenery follow this one.
    ui::circle(curtain.transform(), "Shadow",
               ui::centered({shadowWidth, shadowWidth * 0.22f}, {0.f, shadowY}), {0.f, 0.f, 0.f, 0.16f});
    Image& ball = ui::circle(curtain.transform(), "Curtain Ball",
                             ui::centered({ballSize, ballSize}, {0.f, ballY}), ui::palette::white);
    ball.sprite.gradient = GradientDirection::radial;
    ball.sprite.gradientColor = {0.86f, 0.86f, 0.9f, 1.f};
    Text& title = ui::label(curtain.transform(), "Title", curtainTitle,
                            ui::centered({1000.f, 220.f}, {0.f, titleY}), titleSize, ink);
    for (int i = 0; i < 2; ++i)
        if (auto* icon = curtain.transform().getChild(i)->gameObject().getComponent<Graphic>())
            look.inked.emplace_back(*icon);
    look.inked.emplace_back(title);
    look.wear(worldType);
    return curtain;
}

GameCurtain buildGameCurtain(Scene& scene, RunManager* manager) {
    GameCurtain parts;
    GameObject& canvas = ui::canvas(scene, "Loading Screen Canvas", curtainSortOrder);
    parts.canvas = &canvas;
    GameObject& curtainObject = buildCurtainGraphic(canvas.transform(), savedState().currentWorldType());
    auto& curtain = curtainObject.addComponent<RunCurtain>();
    // The scene opens with the screen covered; the curtain leaves to the left and comes in from
    // the right.
    curtain.initialPosition = {offScreenX, 0.f, 0.f};
    curtain.finalPosition = {-offScreenX, 0.f, 0.f};
    curtain.transitionSpeed = sweepSpeed;
    parts.curtain = &curtain;

    GameObject& adsObject = scene.createGameObject("Compulsory Ads Manager");
    auto& ads = adsObject.addComponent<CompulsoryAdvert>();
    ads.curtain = Ref<RunCurtain>(curtain);
    curtain.compulsoryAdvert = Ref<CompulsoryAdvert>(ads);
    parts.compulsoryAdvert = &ads;

    if (manager) {
        curtain.runManager = Ref<RunManager>(*manager);
        ads.runManager = Ref<RunManager>(*manager);
        manager->loadingScreenCanvas = Ref<GameObject>(canvas);
        manager->runCurtain = Ref<RunCurtain>(curtain);
    }
    return parts;
}

GameObject& buildAdvertPlayer(Scene& scene) {
    GameObject& object = scene.createGameObject("Ads Player");
    object.addComponent<AdvertPlayer>();
    return object;
}

} // namespace game
