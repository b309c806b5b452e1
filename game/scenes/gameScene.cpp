#include "game/scenes/gameScene.hpp"

#include "game/audio/musicManager.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballContactShadow.hpp"
#include "game/ball/ballOutline.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/ball/steeringButton.hpp"
#include "game/ball/steeringKeys.hpp"
#include "game/ball/swipeSteering.hpp"
#include "game/content/meshLibrary.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/effects/standInWhileHidden.hpp"
#include "game/language/savedLanguageText.hpp"
#include "game/run/runManager.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/run/worldResetMover.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/sceneKit.hpp"
#include "game/scenes/templates/alerts.hpp"
#include "game/scenes/templates/background.hpp"
#include "game/scenes/templates/boxGroupTemplate.hpp"
#include "game/scenes/templates/continuation.hpp"
#include "game/scenes/templates/effects.hpp"
#include "game/scenes/templates/obstacles.hpp"
#include "game/scenes/templates/runAudio.hpp"
#include "game/scenes/templates/runMenus.hpp"
#include "game/scenes/templates/tutorial.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxSpawner.hpp"
#include "game/world/obstacleKinds.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/meshBuilders.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/renderSettings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {
namespace {

// ---- Run tuning -------------------------------------------------------------------------------
// The flights' timing, the difficulty steps and the track's band are the components' own defaults
// (BallBounceController, ScoreCounter, BallTrack); what follows is what this scene lays out.
// The track: boxes at x = -2 and +2 (the track's band of 2 takes every accepted bend from one box
// to the other).
constexpr float boxHalfSpacing = 2.f;
constexpr BallTrack::TrackPoints normalBounceTrackPoints{{{0, 0, 0}, {0, 5, 3}, {0, 0, 6}}};
constexpr BallTrack::TrackPoints powerupBounceTrackPoints{{{0, 0, 0}, {0, 16, 30}, {0, 0, 60}}};
// The first flights start on the right box; a tutorial run starts on the left one, so its first
// lesson, the hop to the right, cannot be passed without the press it teaches.
constexpr float ballStartX = boxHalfSpacing;
constexpr float tutorialBallStartX = -boxHalfSpacing;
// Swipes: 3.5 % of the screen width, the same feel on every screen.
constexpr float swipeDistanceOfScreenWidth = 0.035f;
// Camera behind and above the ball, looking a few units ahead, both boxes of the next groups in
// view. It looks down the middle of the track and does not follow the bends: a landing on either
// box stays in the middle 60 % of a 9:16 screen (about 0.24 and 0.76 of its width), and there is
// no lag to catch up after a bend. A power-up flight pulls it up and back over the long arc.
constexpr GameCameraLook cameraLook{.offset = {0.f, 6.5f, -9.5f},
                                    .lookAhead = 6.f,
                                    .fieldOfView = 62.f,
                                    .sidewaysFollow = 0.f,
                                    .powerUpPullBack = {0.f, 3.f, -5.f}};
// The picture sits a little higher than the camera points (a share of the screen's height, 2 is
// all of it): the box the ball lands on stays above the steering buttons on a 9:16 screen.
constexpr float pictureLift = 0.04f;
// ---- Look: sky, fog, boxes and skins come from the catalogue of world types and ball skins ----
constexpr float fogStart = 25.f;
constexpr float fogEnd = 80.f;
// ---- HUD (canvas units on 1080 x 1920) ----------------------------------------------------------
constexpr float steeringButtonSize = 240.f;
constexpr float steeringButtonMargin = 24.f;
constexpr float steeringButtonAlpha = 0.5f;
constexpr float scoreFontSize = 150.f;
constexpr float labelFontSize = 60.f;
constexpr glm::vec4 hudBacking{0.08f, 0.09f, 0.14f, 0.6f};
constexpr float bonusFontSize = 150.f;
constexpr float countdownBackingSize = 340.f; // round a 300-unit digit with room to spare
// ---- The ball's contact shadow: three stacked discs, darkest in the middle, so its edge is soft --
constexpr float shadowRadii[] = {0.62f, 0.48f, 0.34f};
constexpr float shadowLayerAlpha = 0.24f;
constexpr glm::vec3 shadowTint{0.1f, 0.05f, 0.12f};
// -------------------------------------------------------------------------------------------------

SteeringButton& steeringButton(const char* name, Transform& parent, float anchorX, uint32_t icon) {
    const float x = anchorX < 0.5f ? steeringButtonMargin : -steeringButtonMargin;
    GameObject& o = ui::group(
        parent, name,
        ui::at({anchorX, 0.f}, {x, steeringButtonMargin}, {steeringButtonSize, steeringButtonSize}));
    Image& image = o.addComponent<Image>();
    image.sprite.shape = SpriteShape::circle;
    image.color = {1.f, 1.f, 1.f, steeringButtonAlpha};
    GameObject& arrow = ui::group(o.transform(), "Arrow", ui::centered({120.f, 120.f}));
    Image& glyph = arrow.addComponent<Image>();
    glyph.sprite.shape = SpriteShape::icon;
    glyph.sprite.icon = icon;
    glyph.color = {0.35f, 0.20f, 0.25f, 0.8f};
    glyph.raycastTarget = false;
    SteeringButton& button = o.addComponent<SteeringButton>();
    button.dimming = Ref<CanvasGroup>(o.addComponent<CanvasGroup>());
    return button;
}

ObjectTemplate ballSkinTemplate(const Material& look) {
    return [look](Scene& scene) -> GameObject& {
        GameObject& model = scene.createGameObject("Ball Model");
        model.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ball), look);
        return model;
    };
}

// The stored world type's look; an unknown one shows world type 0 (the boxes say so in the log).
const catalogue::WorldType& worldLook() {
    return catalogue::savedWorldType(savedState().currentWorldType());
}

// A puff of white dust where the ball lands (fired by the ball, not on its own).
ParticleSettings touchdownBurst() {
    return kit::burst({.count = 14,
                       .duration = 0.3f,
                       .lifetime = {0.25f, 0.45f},
                       .speed = {2.f, 4.f},
                       .size = {0.15f, 0.3f},
                       .colour = {1.f, 1.f, 1.f, 0.9f},
                       .radius = 0.4f,
                       .playOnAwake = false});
}

void buildBallOutline(Scene& scene, BallBounceController& ball, const catalogue::WorldType& world) {
    GameObject& outline = scene.createGameObject("Ball Outline");
    outline.addComponent<BallOutline>().ball = Ref<BallBounceController>(ball);
    Material ink;
    ink.color = world.ballOutline;
    ink.unlit = true;
    ink.gloss = 0.f;
    ink.fogged = false;
    scene.createGameObject("Outline Sphere", &outline.transform())
        .addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ball), ink);
}

void buildBallShadow(Scene& scene, BallBounceController& ball) {
    GameObject& shadow = scene.createGameObject("Ball Shadow");
    auto& follows = shadow.addComponent<BallContactShadow>();
    follows.ball = Ref<BallBounceController>(ball);
    Material look;
    look.color = glm::vec4(shadowTint, shadowLayerAlpha);
    look.transparent = true;
    look.unlit = true;
    look.gloss = 0.f;
    const MeshPtr disc = makeCylinder(1.f, 0.001f, 40, "shadowDisc");
    float height = 0.f;
    for (float radius : shadowRadii) {
        GameObject& layer = scene.createGameObject("Shadow Layer", &shadow.transform());
        layer.transform().setLocalPosition({0.f, height, 0.f});
        layer.transform().setLocalScale({radius, 1.f, radius});
        layer.addComponent<MeshRenderer>(disc, look);
        height += 0.004f; // each smaller disc a hair above the one under it
    }
}

// The world the run is in: fog and sky from the stored world type, the camera rig and the light.
GameCameraRig buildWorldView(Scene& scene, const catalogue::WorldType& world, glm::vec3 ballStart) {
    RenderSettings::fog.enabled = true;
    RenderSettings::fog.color = glm::vec3(world.skyHorizon);
    RenderSettings::fog.start = fogStart;
    RenderSettings::fog.end = fogEnd;

    const GameCameraRig view = buildGameCamera(scene, ballStart, cameraLook);
    auto& camera = *view.camera->getComponent<Camera>();
    camera.backgroundColor = world.skyHorizon;
    camera.backgroundTopColor = world.skyTop;
    camera.lensShift.y = pictureLift;

    GameObject& lightObject = scene.createGameObject("Directional Light");
    auto& light = lightObject.addComponent<Light>();
    light.color = {1.f, 0.96f, 0.9f};
    lightObject.transform().setEulerAngles({50.f, 30.f, 0.f});

    return view;
}

struct RunManagers {
    RunManager& manager;
    ScoreCounter& counter;
};

// Each pair is wired one way. The run's manager is given its parts (counter, ball, spawner,
// offer) and tells them their run when it wakes; the other parts are given what they serve and
// register with it when they wake: the curtain, the camera rig, the alerts and the steering
// buttons (presentation the rules know only through interfaces or not at all), the spawner with
// the counter, the ball on its track.
RunManagers buildRunManagers(Scene& scene) {
    GameObject& managerObject = scene.createGameObject("Game Manager");
    auto& manager = managerObject.addComponent<RunManager>();
    auto& counter = managerObject.addComponent<ScoreCounter>();
    manager.scoreCounter = Ref<ScoreCounter>(counter);

    return {manager, counter};
}

// The ball on its track, at the run's start point.
BallBounceController& buildBall(Scene& scene, glm::vec3 ballStart, RunManager& manager,
                                ScoreCounter& counter) {
    GameObject& trackObject = scene.createGameObject("Ball Track");
    trackObject.transform().setPosition(ballStart);
    auto& track = trackObject.addComponent<BallTrack>();
    trackObject.addComponent<WorldResetMover>();
    track.normalBounceTrackPoints = normalBounceTrackPoints;
    track.powerupBounceTrackPoints = powerupBounceTrackPoints;

    GameObject& ballObject = scene.createGameObject("Ball");
    ballObject.transform().setPosition(ballStart);
    ballObject.setTag("Player");
    ballObject.addComponent<SphereCollider>(0.5f);
    auto& body = ballObject.addComponent<Rigidbody>();
    body.setKinematic(true);
    ballObject.addComponent<AudioSource>();
    // The ball moves back with the world at once (not only at its next flight step), so groups
    // that measure their distance to it later in the same frame see where it really is.
    ballObject.addComponent<WorldResetMover>();
    auto& ball = ballObject.addComponent<BallBounceController>();
    for (const catalogue::BallSkin& skin : catalogue::ballSkins())
        ball.allBallSkins.push_back(ballSkinTemplate(skin.look));
    ball.ballBounceSound = SoundLibrary::get(SoundId::hop);
    ball.ballDeathSound = SoundLibrary::get(SoundId::death);
    ball.ballTrack = Ref<BallTrack>(track);
    ball.scoreCounter = Ref<ScoreCounter>(counter);
    ball.blastEffect = makeBlastTemplate();
    ball.powerUpEnergyEffect = makeAuraTemplate();
    ball.explodeParticles = makeExplosionTemplate();
    manager.ball = Ref<GameObject>(ballObject);
    return ball;
}

// Its landing puff and the burst of a power-up flight, fired by the ball.
void buildBallEffects(Scene& scene, BallBounceController& ball) {
    GameObject& ballObject = ball.gameObject();
    GameObject& touchdown = scene.createGameObject("Touchdown Effect");
    ball.ballTouchdownEffect = Ref<ParticleSystem>(touchdown.addComponent<ParticleSystem>(touchdownBurst()));
    GameObject& powerJump = scene.createGameObject("Power Jump Effect", &ballObject.transform());
    ball.powerJumpEffect = Ref<ParticleSystem>(powerJump.addComponent<ParticleSystem>(touchdownBurst()));
}

BoxSpawner& buildSpawner(Scene& scene, const catalogue::WorldType& world, RunManager& manager,
                         ScoreCounter& counter, BallBounceController& ball) {
    GameObject& spawnerObject = scene.createGameObject("Box Spawner");
    auto& spawner = spawnerObject.addComponent<BoxSpawner>();
    spawner.boxGroupPrefab =
        makeBoxGroupTemplate({.boxHalfSpacing = boxHalfSpacing, .ringColour = world.ringColor});
    for (const ObstacleKind* kind : obstacleKinds)
        spawner.obstacleTemplate(*kind) = makeObstacleTemplate(*kind);
    spawner.scoreCounter = Ref<ScoreCounter>(counter);
    manager.boxSpawner = Ref<BoxSpawner>(spawner);
    ball.boxSpawner = Ref<BoxSpawner>(spawner);

    return spawner;
}

Transform& buildCanvas(Scene& scene) {
    GameObject& canvasObject = scene.createGameObject("Canvas");
    canvasObject.addComponent<Canvas>();
    Transform& canvas = canvasObject.transform();
    canvas.anchorMin = {0.f, 0.f};
    canvas.anchorMax = {1.f, 1.f};

    return canvas;
}

// Each HUD reading stands on a dark chip: white and gold read at 3:1 or better on every world's
// sky, the palest (Frost Peaks) included, and over white boxes.
Image& backing(Transform& parent, const char* name, const ui::Placement& placement) {
    Image& chip = ui::panel(parent, name, placement, hudBacking, placement.size.y / 2.f);
    chip.raycastTarget = false;
    return chip;
}

struct SteeringPair {
    SteeringButton& left;
    SteeringButton& right;
};

// The run's readings (score, bonus, iCoins), the pause button and the two steering buttons.
SteeringPair buildHud(Scene& scene, Transform& canvas, RunManager& manager, ScoreCounter& counter,
                      BallBounceController& ball) {
    GameObject& hud = ui::group(canvas, "HUD", ui::centered({1080.f, 1920.f}));
    ui::stretch(hud.transform());
    manager.nonPauseMenu = Ref<GameObject>(hud);
    buildAlerts(scene, hud.transform(), counter);
    backing(hud.transform(), "Score Backing", ui::at({0.5f, 1.f}, {0.f, -130.f}, {460.f, 180.f}));
    backing(hud.transform(), "iCoins Backing", ui::at({1.f, 1.f}, {-20.f, -45.f}, {360.f, 120.f}));
    backing(hud.transform(), "Pause Backing", ui::at({0.f, 1.f}, {30.f, -30.f}, {170.f, 170.f}));
    Text& score = ui::label(hud.transform(), "Score", "0", ui::at({0.5f, 1.f}, {0.f, -120.f}, {800.f, 200.f}),
                            scoreFontSize, ui::palette::white);
    score.color = {1.f, 1.f, 1.f, 1.f};
    counter.scoreLabel = Ref<Text>(score);
    // A sibling of the score, not its child, so the score's beat does not scale the flying +10; just
    // under it, as big as the score itself: a power-up landing is the run's event.
    Text& bonus =
        ui::label(hud.transform(), "Score Bonus", "+10", ui::at({0.5f, 1.f}, {40.f, -330.f}, {420.f, 190.f}),
                  bonusFontSize, ui::palette::white);
    bonus.color = {1.f, 0.95f, 0.4f, 1.f};
    counter.scoreBonusTextObject = Ref<GameObject>(bonus.gameObject());
    // The run's iCoins: the count with the wallet's coin to its right, as on the home menu.
    ui::icon(hud.transform(), "iCoin Icon", ui::icons::coin, ui::at({1.f, 1.f}, {-40.f, -70.f}, {70.f, 70.f}),
             ui::palette::gold);
    Text& coins =
        ui::label(hud.transform(), "iCoins", "0", ui::at({1.f, 1.f}, {-130.f, -60.f}, {300.f, 90.f}),
                  labelFontSize, ui::palette::white);
    coins.align = TextAlign::right;
    counter.iCoinCounterLabel = Ref<Text>(coins);

    GameObject& pauseButtonObject =
        ui::group(hud.transform(), "Pause Button", ui::at({0.f, 1.f}, {40.f, -40.f}, {150.f, 150.f}));
    Image& pauseImage = pauseButtonObject.addComponent<Image>();
    pauseImage.sprite.shape = SpriteShape::icon;
    pauseImage.sprite.icon = ui::icons::pause;
    pauseButtonObject.addComponent<Button>().onClick.add<&RunManager::pauseClicked>(&manager);

    SteeringButton& left = steeringButton("Left Button", hud.transform(), 0.f, ui::icons::left);
    SteeringButton& right = steeringButton("Right Button", hud.transform(), 1.f, ui::icons::right);
    left.steeredBall = right.steeredBall = Ref<BallBounceController>(ball);
    left.onButtonPressedDown.add<&BallBounceController::moveBallLeftClicked>(&ball);
    right.onButtonPressedDown.add<&BallBounceController::moveBallRightClicked>(&ball);
    auto& keys = manager.gameObject().addComponent<SteeringKeys>();
    keys.leftButton = Ref<SteeringButton>(left);
    keys.rightButton = Ref<SteeringButton>(right);
    keys.ball = Ref<BallBounceController>(ball);
    keys.runManager = Ref<RunManager>(manager);
    keys.pauseButton = Ref<GameObject>(pauseButtonObject);

    return {left, right};
}

void buildSwipeSensor(Transform& canvas, BallBounceController& ball) {
    GameObject& swipeObject = ui::group(canvas, "Swipe Sensor", ui::centered({0.f, 0.f}));
    ui::stretch(swipeObject.transform());
    auto& swipe = swipeObject.addComponent<SwipeSteering>();
    swipe.minimumSwipingDistance = swipeDistanceOfScreenWidth * static_cast<float>(Input::screenSize().x);
    Text& hint =
        ui::label(swipeObject.transform(), "Swipe Hint",
                  savedLanguageText("run.swipeHint", "Swipe left or right to steer"),
                  ui::at({0.5f, 0.f}, {0.f, 480.f}, {1000.f, 120.f}), labelFontSize, ui::palette::white);
    swipe.swipeSignalUIObject = Ref<GameObject>(hint.gameObject());
    ball.swipeSensor = Ref<SwipeSteering>(swipe);
    // Before the hint, so it draws under it; shown and hidden with it.
    Image& hintBacking = backing(swipeObject.transform(), "Swipe Hint Backing",
                                 ui::at({0.5f, 0.f}, {0.f, 480.f}, {1000.f, 120.f}));
    hintBacking.transform().setSiblingIndex(hint.transform().siblingIndex());
    auto& hintBackingFollows = swipeObject.addComponent<StandInWhileHidden>();
    hintBackingFollows.watched = Ref<GameObject>(hint.gameObject());
    hintBackingFollows.standIn = Ref<GameObject>(hintBacking.gameObject());
    hintBackingFollows.alongside = true;
}

void buildResumeCountdown(Transform& canvas, RunManager& manager) {
    // The white digit stands on a dimmed disc: over the pale boxes and a light sky it is read at
    // a glance, and the track still shows through around the ball.
    Image& countdownBacking = ui::circle(canvas, "Countdown Backing",
                                         ui::centered(glm::vec2(countdownBackingSize)), ui::palette::shade);
    countdownBacking.raycastTarget = false;
    Text& countdown = ui::label(canvas, "Countdown", "3", ui::at({0.5f, 0.5f}, {0.f, 0.f}, {600.f, 400.f}),
                                300.f, ui::palette::white);
    countdown.color = ui::palette::white;
    manager.unfreezingCountdownText = Ref<Text>(countdown);
    auto& backingFollows = canvas.gameObject().addComponent<StandInWhileHidden>();
    backingFollows.watched = Ref<GameObject>(countdown.gameObject());
    backingFollows.standIn = Ref<GameObject>(countdownBacking.gameObject());
    backingFollows.alongside = true;
    countdownBacking.gameObject().setActive(countdown.gameObject().activeSelf());
}

} // namespace

void buildGameScene(Scene& scene) {
    nameBoxLayers();
    const catalogue::WorldType& world = worldLook();
    const bool tutorialRun = savedState().tutorialMode();
    const glm::vec3 ballStart{tutorialRun ? tutorialBallStartX : ballStartX, 0.f, 0.f};

    const GameCameraRig view = buildWorldView(scene, world, ballStart);
    auto [manager, counter] = buildRunManagers(scene);
    BallBounceController& ball = buildBall(scene, ballStart, manager, counter);
    wireGameCamera(view, manager, ball);
    buildBackgroundArt(scene, manager);
    buildBallShadow(scene, ball);
    buildBallOutline(scene, ball, world);
    buildBallEffects(scene, ball);
    BoxSpawner& spawner = buildSpawner(scene, world, manager, counter, ball);

    // ---- HUD and menus ----
    Transform& canvas = buildCanvas(scene);
    auto [left, right] = buildHud(scene, canvas, manager, counter, ball);
    buildSwipeSensor(canvas, ball);
    buildResumeCountdown(canvas, manager);

    buildPauseMenu(canvas, manager);
    buildGameEndMenu(canvas, manager);

    buildRatingDialog(canvas, manager);

    buildContinuationOffer(canvas, manager, counter);
    TutorialManager& tutorial = buildTutorial(canvas, manager, spawner);
    // After the ball's own handler: the press steers, then the lesson card closes.
    left.onButtonPressedDown.add<&TutorialManager::steeringPressed>(&tutorial);
    right.onButtonPressedDown.add<&TutorialManager::steeringPressed>(&tutorial);
    MenuAudio audio = buildRunAudio(scene, manager);

    // The run opens behind the curtain's reveal and every way out of it (home, replay, a
    // continue) sweeps it across, which is where the compulsory advert schedule runs.
    buildAdvertPlayer(scene);
    GameCurtain curtain = buildGameCurtain(scene, &manager);
    if (curtain.curtain) {
        curtain.curtain->musicManager = Ref<MusicManager>(audio.music);
        if (audio.sfx)
            attachWindowSounds(curtain.curtain->gameObject(), *audio.sfx, SoundId::curtainSwoosh,
                               SoundId::curtainSwoosh);
    }
}

} // namespace game
