/*
 * Sets up what the player sees during a run: the following camera and the scenery along the track.
 * The camera takes two steps, because a start position is enough to place the rig, while its links
 * need the ball and the run manager to exist. The scenery goes to its manager as one template per
 * world beside lists of sky and fog colours, all filled in catalogue order, so one index means the
 * same world in each.
 */
#include "game/scenes/templates/background.hpp"

#include "game/ball/ballBounceController.hpp"
#include "game/run/runManager.hpp"
#include "game/runScenery/backgroundArtManager.hpp"
#include "game/runScenery/cameraShaker.hpp"
#include "game/runScenery/runCamera.hpp"
#include "game/scenes/templates/sceneryPieces.hpp"
#include "game/scenes/worlds.hpp"
#include "platform/render/camera.hpp"

#include <cassert>
#include <memory>

namespace game {
namespace {

// ---- Camera ----------------------------------------------------------------------------------
// z follows closely (the flights move the ball 6 units forward each hop); x and y follow softly,
// so a bend glides across and the hops do not bob the view.
constexpr float zSmoothFactor = 3.f;
constexpr float xySmoothFactor = 14.f;
// ------------------------------------------------------------------------------------------------

} // namespace

GameCameraRig buildGameCamera(Scene& scene, glm::vec3 ballStart, const GameCameraLook& look) {
    GameCameraRig r;
    const glm::vec3 followed{ballStart.x * look.sidewaysFollow, ballStart.y, ballStart.z};
    r.rig = &scene.createGameObject("Game Camera");
    r.rig->transform().setPosition(followed + look.offset);
    // Aimed from the followed point, not from the rig: with an offset of z = -8 and a look-ahead
    // of 6, the aim lies 14 units ahead of the rig.
    r.rig->transform().lookAt(followed + glm::vec3(0.f, 0.f, look.lookAhead));
    r.camera = &scene.createGameObject("Main Camera", &r.rig->transform());
    r.camera->setTag("MainCamera");
    r.camera->addComponent<Camera>().fieldOfView = look.fieldOfView;
    auto& shaker = r.camera->addComponent<CameraShaker>();
    r.controller = &r.rig->addComponent<RunCamera>();
    r.controller->zSmoothTime = zSmoothFactor;
    r.controller->xySmoothTime = xySmoothFactor;
    r.controller->sidewaysFollow = look.sidewaysFollow;
    r.controller->powerUpPullBack = look.powerUpPullBack;
    r.controller->cameraShaker = Ref<CameraShaker>(shaker);
    return r;
}

void wireGameCamera(const GameCameraRig& rig, RunManager& manager, BallBounceController& ball) {
    rig.controller->ballController = Ref<BallBounceController>(ball);
    rig.controller->runManager = Ref<RunManager>(manager);
}

std::vector<ObjectTemplate> makeBackgroundPieceTemplates() {
    std::vector<ObjectTemplate> pieces;
    const auto worlds = catalogue::worldTypes();
    // One counter shared by all the templates, kept alive by their copies of the pointer. The
    // first piece built gets seed 0xB4C6 and each later one 7919 more, whatever its world, so two
    // pieces of the same world get different seeds.
    auto pieceCount = std::make_shared<uint64_t>(0);
    for (const catalogue::WorldType& world : worlds) {
        assert(world.dress && "every world dresses its run");
        // Holds the catalogue entry by reference, so the entry must outlive the template.
        pieces.push_back([&world, pieceCount](Scene& scene) -> GameObject& {
            PieceBuilder b(scene, 0xB4C6u + 7919u * (*pieceCount)++);
            world.dress(b, world);
            return b.root();
        });
    }
    return pieces;
}

BackgroundArtManager& buildBackgroundArt(Scene& scene, RunManager& manager) {
    GameObject& o = scene.createGameObject("Background Art Manager");
    auto& art = o.addComponent<BackgroundArtManager>();
    art.worldTypes = makeBackgroundPieceTemplates();
    for (const catalogue::WorldType& world : catalogue::worldTypes()) {
        art.worldTypesCameraColour.push_back(world.skyHorizon);
        art.worldTypesCameraTopColour.push_back(world.skyTop);
        // Fog takes the horizon's colour, so distant pieces fade into the sky behind them.
        art.worldTypesFogColour.push_back(world.skyHorizon);
    }
    art.runManager = Ref<RunManager>(manager);
    return art;
}

} // namespace game
