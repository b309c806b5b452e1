#include "game/scenes/gameCurtain.hpp"

#include "game/curtains/compulsoryAdvert.hpp"
#include "game/curtains/curtainFade.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/scenes/worlds.hpp"
#include "game/services/advertPlayer.hpp"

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
constexpr const char* curtainTitle = "HOPLINE";
// --------------------------------------------------------------------------------------------------

} // namespace

CurtainColours curtainColours(int worldType) {
    return catalogue::savedWorldType(worldType).curtain;
}

GameObject& buildCurtainGraphic(Transform& canvas, int worldType) {
    GameObject& curtain = createGameObject("Curtain", &canvas);
    ui::stretch(curtain.transform());
    Image& face = curtain.addComponent<Image>();
    curtain.addComponent<CurtainFade>(); // before the curtain's own behaviour: see CurtainFade
    auto& look = curtain.addComponent<CurtainLook>();
    for (const catalogue::WorldType& world : catalogue::worldTypes())
        look.worldSkies.push_back(world.curtain);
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

CurtainCanvas buildCurtainCanvas(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Loading Screen Canvas", curtainSortOrder);
    GameObject& curtain = buildCurtainGraphic(canvas.transform(), savedState().currentWorldType());
    return {.canvas = &canvas, .curtain = &curtain};
}

GameCurtain buildGameCurtain(Scene& scene, RunManager* manager) {
    GameCurtain parts;
    const CurtainCanvas built = buildCurtainCanvas(scene);
    GameObject& canvas = *built.canvas;
    parts.canvas = &canvas;
    auto& curtain = built.curtain->addComponent<RunCurtain>();
    // The scene opens with the screen covered; the curtain leaves to the left and comes in from
    // the right.
    curtain.initialPosition = {offScreenX, 0.f, 0.f};
    curtain.finalPosition = {-offScreenX, 0.f, 0.f};
    curtain.transitionSpeed = sweepSpeed;
    parts.curtain = &curtain;

    GameObject& adsObject = scene.createGameObject("Compulsory Ads Manager");
    auto& ads = adsObject.addComponent<CompulsoryAdvert>();
    curtain.compulsoryAdvert = Ref<CompulsoryAdvert>(ads);
    parts.compulsoryAdvert = &ads;

    if (manager) {
        curtain.runManager = Ref<RunManager>(*manager);
        ads.runManager = Ref<RunManager>(*manager);
        manager->loadingScreenCanvas = Ref<GameObject>(canvas);
    }
    return parts;
}

GameObject& buildAdvertPlayer(Scene& scene) {
    GameObject& object = scene.createGameObject("Ads Player");
    object.addComponent<AdvertPlayer>();
    return object;
}

} // namespace game
