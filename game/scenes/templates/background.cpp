#include "game/scenes/templates/background.hpp"

#include "game/ball/ballBounceController.hpp"
#include "game/content/meshLibrary.hpp"
#include "game/run/runManager.hpp"
#include "game/run/worldResetMover.hpp"
#include "game/runScenery/backgroundArtManager.hpp"
#include "game/runScenery/backgroundPiece.hpp"
#include "game/runScenery/cameraShaker.hpp"
#include "game/runScenery/runCamera.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/sceneKit.hpp"
#include "platform/core/mathUtil.hpp"
#include "platform/core/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/meshRenderer.hpp"

#include <memory>

namespace game {
namespace {

// ---- Camera ----------------------------------------------------------------------------------
// z follows closely (the flights move the ball 6 units forward each hop); x and y follow softly,
// so a bend glides across and the hops do not bob the view.
constexpr float zSmoothFactor = 3.f;
constexpr float xySmoothFactor = 14.f;
// ---- Background pieces (world units, relative to the piece's origin) --------------------------
constexpr float halfSpan = BackgroundArtManager::pieceSpacing / 2.f; // a piece covers z in ±50
constexpr float groundWidth = 160.f;
constexpr float groundDepth = -7.f; // far enough below the boxes that a fall reads as a fall
constexpr float nearSide = 6.f;     // the boxes' outer edges are at x = ±3.1
constexpr float archScale = 4.f;    // Neon Night's arches: 10 units high and 20 long
constexpr float archSideX = 16.f;
// ------------------------------------------------------------------------------------------------

Color shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// Builds one piece: a root with its property and world-reset mover, and props placed with a
// generator of its own so every piece differs without touching the game's random sequence.
class PieceBuilder {
  public:
    PieceBuilder(Scene& scene, uint64_t seed) : scene_(scene), rng_(seed) {
        root_ = &scene.createGameObject("Background Art");
        root_->addComponent<WorldResetMover>();
        root_->addComponent<BackgroundPiece>();
    }

    GameObject& root() { return *root_; }
    float range(float a, float b) { return rng_.range(a, b); }
    float side() { return rng_.value() < 0.5f ? -1.f : 1.f; }
    // A prop of a random size between `minScale` and `maxScale`, turned any way about y. The
    // draws are made one after the other: the arguments of one call are evaluated in an order
    // each compiler picks, and the desktop and the browser build must lay the same world.
    void scattered(MeshId mesh, const Material& look, glm::vec3 at, float minScale, float maxScale,
                   bool turned = true) {
        const float scale = range(minScale, maxScale);
        const float yaw = turned ? range(0.f, 360.f) : 0.f;
        prop(mesh, look, at, scale, yaw);
    }

    void prop(MeshId mesh, const Material& look, glm::vec3 at, glm::vec3 scale, float yawDegrees = 0.f) {
        GameObject& o = scene_.createGameObject(std::string(meshName(mesh)), &root_->transform());
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale(scale);
        o.transform().setLocalRotation(platform::angleAxis(yawDegrees, glm::vec3(0.f, 1.f, 0.f)));
        o.addComponent<MeshRenderer>(MeshLibrary::get(mesh), look);
    }
    void prop(MeshId mesh, const Material& look, glm::vec3 at, float scale, float yawDegrees = 0.f) {
        prop(mesh, look, at, glm::vec3(scale), yawDegrees);
    }

    void ground(const Material& look, float y = groundDepth) {
        prop(MeshId::groundQuad, look, {0.f, y, 0.f}, {groundWidth, 1.f, 2.f * halfSpan});
    }

    // A spot beside the track: x between `nearX` and `farX` on a random side, z anywhere in the piece.
    glm::vec3 beside(float nearX, float farX, float y) {
        const float s = side();
        const float x = range(nearX, farX);
        return {s * x, y, range(-halfSpan, halfSpan)};
    }
    // The same for a broad piece whose footprint reaches `radius` from its centre: its near edge
    // stays clear of the track however large the piece is drawn.
    glm::vec3 besideClear(float radius, float spread, float y) {
        const float s = side();
        const float x = nearSide + radius + range(0.f, spread);
        return {s * x, y, range(-halfSpan, halfSpan)};
    }

  private:
    Scene& scene_;
    Random::Generator rng_;
    GameObject* root_ = nullptr;
};

using Dress = void (*)(PieceBuilder&, const catalogue::WorldType&);

// Sunset Drift: floating islands below the track with round trees, in a peach sky.
void sunsetDrift(PieceBuilder& b, const catalogue::WorldType& w) {
    const Material rock = kit::matte({0.72f, 0.46f, 0.42f, 1.f});
    const Material grass = kit::matte(w.sceneryColor);
    const Material trunk = kit::matte({0.5f, 0.32f, 0.25f, 1.f});
    const Material crowns[] = {kit::matte({0.42f, 0.72f, 0.38f, 1.f}), kit::matte({0.98f, 0.62f, 0.5f, 1.f}),
                               kit::matte({0.62f, 0.8f, 0.4f, 1.f})};
    for (int i = 0; i < 10; ++i) {
        const float size = b.range(1.2f, 2.6f);
        const glm::vec3 at = b.besideClear(2.2f * size, 14.f, b.range(-9.f, -3.f));
        const float yaw = b.range(0.f, 360.f);
        b.prop(MeshId::islandRock, rock, at, size, yaw);
        b.prop(MeshId::islandGrass, grass, at, size, yaw);
        const int trees = static_cast<int>(b.range(0.f, 2.99f));
        for (int t = 0; t < trees; ++t) {
            const float dx = b.range(-1.f, 1.f);
            const float dz = b.range(-1.f, 1.f);
            const glm::vec3 foot = at + glm::vec3(dx * size, 0.3f * size, dz * size);
            const float treeSize = size * b.range(0.7f, 1.1f);
            b.prop(MeshId::treeTrunk, trunk, foot, treeSize);
            b.prop(MeshId::roundTreeCrown, crowns[(i + t) % 3], foot, treeSize, b.range(0.f, 360.f));
        }
    }
}

// Deep Lagoon: a sea floor far below with coral pillars and rising bubbles.
void deepLagoon(PieceBuilder& b, const catalogue::WorldType& w) {
    b.ground(kit::matte(shade(w.skyTop, 1.2f)), -10.f);
    const Material corals[] = {kit::matte(w.sceneryColor), kit::matte({1.f, 0.72f, 0.4f, 1.f}),
                               kit::matte({0.7f, 0.45f, 0.9f, 1.f})};
    for (int i = 0; i < 16; ++i)
        b.scattered(MeshId::coralPillar, corals[i % 3], b.beside(nearSide, 24.f, -10.f), 1.6f, 3.4f);
    Material bubble = kit::lit({0.9f, 1.f, 1.f, 0.45f}, 0.9f);
    bubble.transparent = true;
    for (int i = 0; i < 14; ++i) {
        const float y = b.range(-6.f, 3.f);
        b.scattered(MeshId::bubble, bubble, b.beside(nearSide - 1.f, 16.f, y), 0.3f, 0.9f, false);
    }
}

// Neon Night: a glowing grid floor and rows of neon arches along both sides of the track, turned
// to run beside it and far enough out that none crosses the ball on screen (nor the line from the
// camera through it, in a power-up flight's pulled-back view too).
void neonNight(PieceBuilder& b, const catalogue::WorldType& w) {
    b.ground(kit::matte({0.03f, 0.02f, 0.08f, 1.f}));
    const Material grid = kit::neon({0.2f, 0.95f, 1.f, 1.f});
    constexpr float tile = 25.f; // the grid mesh is 4 x 4 units
    for (float x = -tile * 1.5f; x <= tile * 1.5f; x += tile)
        for (float z = -halfSpan + tile / 2.f; z < halfSpan; z += tile)
            b.prop(MeshId::neonGrid, grid, {x, groundDepth, z}, {tile / 4.f, 1.f, tile / 4.f});
    const Material arches[] = {kit::neon(w.sceneryColor), kit::neon({0.2f, 0.95f, 1.f, 1.f})};
    for (int i = 0; i < 4; ++i)
        for (const float side : {-1.f, 1.f})
            b.prop(MeshId::neonArch, arches[i % 2],
                   {side * archSideX, groundDepth, -halfSpan + 12.5f + 25.f * i}, archScale, 90.f);
}

// Frost Peaks: a snowfield with snowy peaks behind rows of pines.
void frostPeaks(PieceBuilder& b, const catalogue::WorldType& w) {
    b.ground(kit::matte(w.sceneryColor));
    const Material rock = kit::matte({0.55f, 0.62f, 0.75f, 1.f});
    const Material snow = kit::matte({1.f, 1.f, 1.f, 1.f});
    for (int i = 0; i < 8; ++i) {
        const float size = b.range(3.f, 5.5f);
        const glm::vec3 at = b.besideClear(3.f * size, 16.f, groundDepth);
        const float yaw = b.range(0.f, 360.f);
        b.prop(MeshId::snowyPeak, rock, at, size, yaw);
        b.prop(MeshId::snowCap, snow, at, size, yaw);
    }
    const Material trunk = kit::matte({0.45f, 0.32f, 0.28f, 1.f});
    const Material pine = kit::matte({0.2f, 0.45f, 0.4f, 1.f});
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 at = b.beside(nearSide, 14.f, groundDepth);
        const float size = b.range(1.8f, 2.8f);
        b.prop(MeshId::treeTrunk, trunk, at, size);
        b.prop(MeshId::pineFoliage, pine, at, size, b.range(0.f, 360.f));
    }
}

// Desert Mirage: sand with dunes, far mesas and cacti near the track.
void desertMirage(PieceBuilder& b, const catalogue::WorldType& w) {
    b.ground(kit::matte(shade(w.skyTop, 1.02f)));
    const Material sand = kit::matte(w.sceneryColor);
    const Material mesa = kit::matte({0.78f, 0.45f, 0.32f, 1.f});
    const Material cactus = kit::matte({0.38f, 0.6f, 0.35f, 1.f});
    for (int i = 0; i < 10; ++i)
        b.scattered(MeshId::dune, sand, b.beside(nearSide, 26.f, groundDepth), 2.5f, 4.5f);
    for (int i = 0; i < 5; ++i)
        b.scattered(MeshId::mesa, mesa, b.beside(18.f, 36.f, groundDepth), 3.f, 5.f);
    for (int i = 0; i < 10; ++i)
        b.scattered(MeshId::cactus, cactus, b.beside(nearSide, 14.f, groundDepth), 1.5f, 2.5f);
}

// Verdant Vale: rolling hills and big round trees.
void verdantVale(PieceBuilder& b, const catalogue::WorldType& w) {
    b.ground(kit::matte(shade(w.sceneryColor, 1.15f)));
    const Material hill = kit::matte(w.sceneryColor);
    const Material trunk = kit::matte({0.48f, 0.33f, 0.24f, 1.f});
    const Material crowns[] = {kit::matte({0.25f, 0.55f, 0.28f, 1.f}), kit::matte({0.45f, 0.7f, 0.3f, 1.f})};
    for (int i = 0; i < 10; ++i) {
        const float size = b.range(2.5f, 5.f);
        b.prop(MeshId::hill, hill, b.besideClear(3.2f * size, 12.f, groundDepth), size);
    }
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 at = b.beside(nearSide, 20.f, groundDepth);
        const float size = b.range(1.4f, 2.2f);
        b.prop(MeshId::bigTreeTrunk, trunk, at, size);
        b.prop(MeshId::bigTreeCrown, crowns[i % 2], at, size, b.range(0.f, 360.f));
    }
}

constexpr Dress dresses[] = {sunsetDrift, deepLagoon, neonNight, frostPeaks, desertMirage, verdantVale};

} // namespace

GameCameraRig buildGameCamera(Scene& scene, glm::vec3 ballStart, const GameCameraLook& look) {
    GameCameraRig r;
    const glm::vec3 followed{ballStart.x * look.sidewaysFollow, ballStart.y, ballStart.z};
    r.rig = &scene.createGameObject("Game Camera");
    r.rig->transform().setPosition(followed + look.offset);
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
    ball.runCamera = Ref<RunCamera>(*rig.controller);
}

std::vector<ObjectTemplate> makeBackgroundPieceTemplates() {
    std::vector<ObjectTemplate> pieces;
    const auto worlds = catalogue::worldTypes();
    auto pieceCount = std::make_shared<uint64_t>(0);
    for (size_t n = 0; n < worlds.size(); ++n) {
        const Dress dress = dresses[n % std::size(dresses)];
        const catalogue::WorldType& world = worlds[n];
        pieces.push_back([dress, &world, pieceCount](Scene& scene) -> GameObject& {
            PieceBuilder b(scene, 0xB4C6u + 7919u * (*pieceCount)++);
            dress(b, world);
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
        art.worldTypesFogColour.push_back(world.skyHorizon);
    }
    art.runManager = Ref<RunManager>(manager);
    return art;
}

} // namespace game
