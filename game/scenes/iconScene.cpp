#include "game/scenes/iconScene.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/scenes/home/homeScenery.hpp"
#include "platform/core/core.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/renderSettings.hpp"

namespace game {
namespace {

// ---- Framing (world units) -----------------------------------------------------------------------
// A little above and in front of the box, close enough that box and ball fill the square, the
// ball high in it so the hop reads.
constexpr glm::vec3 cameraPosition{0.f, 1.75f, -4.3f};
constexpr glm::vec3 lookAt{0.f, 0.8f, 0.f};
constexpr float fieldOfView = 44.f;
constexpr glm::vec3 sunAngles{50.f, 30.f, 0.f};
constexpr glm::vec3 boxPosition{0.f, 0.f, 0.f};
constexpr glm::vec3 ballPosition{0.f, 1.55f, 0.f}; // mid-hop, a ball's height above the ring
constexpr glm::vec3 shadowPosition{0.f, 0.305f, 0.f};
constexpr float shadowScale = 0.75f; // the coin's radius is 0.5
// --------------------------------------------------------------------------------------------------

} // namespace

void buildIconScene(platform::Scene& scene) {
    using namespace platform;
    const catalogue::WorldType& world = catalogue::worldTypes()[0];
    RenderSettings::fog.enabled = false;

    GameObject& cameraObject = scene.createGameObject("Main Camera");
    cameraObject.transform().setPosition(cameraPosition);
    cameraObject.transform().lookAt(lookAt);
    addWorldCamera(cameraObject, world, fieldOfView);
    addWorldSun(scene, sunAngles);

    GameObject& box = scene.createGameObject("Box");
    box.transform().setPosition(boxPosition);
    box.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::platformBox), world.boxLook);
    Material ringLook;
    ringLook.color = world.ringColor;
    ringLook.unlit = true;
    GameObject& ring = scene.createGameObject("Ring", &box.transform());
    ring.transform().setLocalPosition({0.f, 0.31f, 0.f});
    ring.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ring), ringLook);

    // The ball's shadow on the box: a coin's disc laid flat, dark and see-through.
    Material shadowLook;
    shadowLook.color = {0.f, 0.f, 0.f, 0.18f};
    shadowLook.unlit = true;
    shadowLook.transparent = true;
    GameObject& shadow = scene.createGameObject("Shadow", &box.transform());
    shadow.transform().setLocalPosition(shadowPosition);
    shadow.transform().setEulerAngles({90.f, 0.f, 0.f});
    shadow.transform().setLocalScale(glm::vec3(shadowScale, shadowScale, 0.02f));
    shadow.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::coin), shadowLook);

    Material ballLook;
    ballLook.color = {0.96f, 0.96f, 0.98f, 1.f};
    ballLook.gloss = 0.8f;
    ballLook.rim = 0.3f;
    GameObject& ball = scene.createGameObject("Ball Model");
    ball.transform().setPosition(ballPosition);
    ball.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ball), ballLook);
}

} // namespace game
