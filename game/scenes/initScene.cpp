#include "game/scenes/initScene.hpp"

#include "game/audio/musicManager.hpp"
#include "game/content/meshLibrary.hpp"
#include "game/curtains/startUpCurtain.hpp"
#include "game/effects/loadingIconSpin.hpp"
#include "game/effects/screenCapture.hpp"
#include "game/effects/wallBouncer.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/home/gamesServiceSection.hpp"
#include "game/scenes/home/homeScenery.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/home/newVersionDialog.hpp"
#include "game/scenes/home/privacyWindow.hpp"
#include "game/scenes/sceneKit.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/startUp/startUpManager.hpp"
#include "platform/physics/boxCollider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/store/store.hpp"

namespace game {
namespace {

// ---- Texts ---------------------------------------------------------------------------------------
constexpr const char* titleText = "HOPLINE";
// ---- Layout (canvas units) -----------------------------------------------------------------------
constexpr float titleFontSize = 190.f;
constexpr glm::vec2 titlePosition{0.f, -170.f};  // from the top edge
constexpr glm::vec2 versionPosition{0.f, 60.f};  // from the bottom edge
constexpr glm::vec2 spinnerPosition{0.f, 415.f}; // its centre, from the bottom edge
constexpr float spinnerSize = 110.f;
constexpr glm::vec2 titleShadowOffset{0.f, -10.f};
constexpr glm::vec4 titleShadow{0.45f, 0.16f, 0.2f, 0.35f};
constexpr int privacySortOrder = 10;
// ---- Curtain -------------------------------------------------------------------------------------
// It comes in from the right and stops over the screen; the home menu's curtain leaves from there.
constexpr float curtainStartX = 1500.f;
constexpr float curtainSpeed = 3000.f;
// ---- The ball on the stand -----------------------------------------------------------------------
constexpr glm::vec4 ballColour{0.96f, 0.96f, 0.98f, 1.f};
constexpr float ballRadius = 0.5f;
constexpr glm::vec3 standSize{2.2f, 0.6f, 2.2f};
constexpr float hopSpeed = 3.3f; // hops of about half a unit, three a second
// --------------------------------------------------------------------------------------------------

void buildTitle(Transform& canvas) {
    using namespace ui;
    label(canvas, "Title Shadow", titleText,
          at({0.5f, 1.f}, titlePosition + titleShadowOffset, {1000.f, 240.f}), titleFontSize, titleShadow);
    label(canvas, "Title", titleText, at({0.5f, 1.f}, titlePosition, {1000.f, 240.f}), titleFontSize,
          palette::white);
    // Pivot in its middle: the spinner turns about its pivot, so a pivot on an edge would swing it
    // round in a circle instead of turning it in place.
    glyphImage(canvas, "Loading Spinner", icons::refresh,
               {{0.5f, 0.f}, spinnerPosition, {spinnerSize, spinnerSize}, {0.5f, 0.5f}},
               {1.f, 1.f, 1.f, 0.85f})
        .gameObject()
        .addComponent<LoadingIconSpin>();
    label(canvas, "Version", "v" + std::string(Application::version()),
          at({0.5f, 0.f}, versionPosition, {600.f, 60.f}), smallSize, {1.f, 1.f, 1.f, 0.7f});
}

StartUpCurtain& buildCurtain(Scene& scene, StartUpManager& manager, MusicManager* music,
                             SoundEffectGate& gate, GameObject*& canvasOut) {
    GameObject& canvas = ui::canvas(scene, "Loading Screen Canvas", curtainSortOrder);
    canvasOut = &canvas;
    GameObject& curtainObject = buildCurtainGraphic(canvas.transform(), savedState().worldTypeOnceSetUp());
    curtainObject.transform().anchoredPosition = {curtainStartX, 0.f};
    auto& curtain = curtainObject.addComponent<StartUpCurtain>();
    curtain.finalPosition = {0.f, 0.f};
    curtain.transitionSpeed = curtainSpeed;
    curtain.startUpManager = Ref<StartUpManager>(manager);
    curtain.musicManager = Ref<MusicManager>(music);
    for (int i = 0; i < 2; ++i) {
        GameObject& icon = curtainObject.transform().getChild(i)->gameObject();
        curtain.loadingIcons.emplace_back(icon);
    }
    curtainObject.transform().getChild(1)->gameObject().addComponent<LoadingIconSpin>();
    attachWindowSounds(curtainObject, gate, SoundId::curtainSwoosh, SoundId::curtainSwoosh);
    return curtain;
}

} // namespace

void buildInitScene(Scene& scene) {
    // The manager is the scene's first object, so its awake (the first-run set-up) comes before
    // every other: the music and the sound gate read the sound setting it writes.
    GameObject& managerObject = scene.createGameObject("Init Manager");
    auto& manager = managerObject.addComponent<StartUpManager>();

    // The curtain and the backdrop wear the world type the player chose; before the first-run
    // set-up (a first start, or just after an erase) the one it will leave current.
    const int worldType = savedState().worldTypeOnceSetUp();
    HomeScenery scenery = buildHomeScenery(scene, worldType, false);
    GameObject& ball = scene.createGameObject("Ball Model");
    ball.transform().setPosition(scenery.showcasePosition);
    ball.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ball), kit::lit(ballColour, 0.8f, 0.3f));
    // The ball hops on its stand while the title shows: a bouncer that never loses its speed.
    scenery.stand->addComponent<BoxCollider>(standSize);
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>(ballRadius);
    auto& hop = ball.addComponent<WallBouncer>();
    hop.initialVelocity = {0.f, hopSpeed, 0.f};
    hop.minVelocity = hopSpeed;

    buildGamesServiceManager(scene);
    buildRemoteSettingsManager(scene);
    buildAdvertPlayer(scene);
    MenuAudio audio = buildMenuAudio(scene, MusicId::home);
    scene.createGameObject("Screen Capture").addComponent<ScreenCapture>();

    GameObject& canvas = ui::canvas(scene, "Canvas", 0);
    buildTitle(canvas.transform());

    GameObject& privacyCanvas = ui::canvas(scene, "Privacy Canvas", privacySortOrder);
    PrivacyWindow privacy = buildPrivacyWindow(privacyCanvas.transform(), manager);
    attachWindowSounds(*privacy.root, *audio.sfx);
    manager.privacyPolicyObject = Ref<GameObject>(*privacy.root);

    GameObject* curtainCanvas = nullptr;
    buildCurtain(scene, manager, audio.music, *audio.sfx, curtainCanvas);
    manager.loadingScreenCanvas = Ref<GameObject>(curtainCanvas);

    auto& texts = scene.createGameObject("UI Texts").addComponent<LabelTranslator>();
    texts.addTranslatedLabelsUnder(canvas.transform());
    texts.addTranslatedLabelsUnder(privacyCanvas.transform());
}

} // namespace game
