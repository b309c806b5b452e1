#include "game/scenes/templates/pickups.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/scenes/sceneKit.hpp"
#include "game/world/iCoinPickup.hpp"
#include "game/world/innerRingBumper.hpp"
#include "game/world/landingBox.hpp"
#include "game/world/powerUpPickup.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"

namespace game {
namespace {

// ---- Tuning -------------------------------------------------------------------------------------
// Heights above the box centre (its top is at 0.3): the landing ball (radius 0.5, centre at 0.8
// over the centre) passes through both.
constexpr float coinHeight = 1.2f;
constexpr float powerUpHeight = 1.3f;
constexpr float pickupReach = 0.6f; // trigger radius
constexpr Color coinColour{1.f, 0.78f, 0.2f, 1.f};
constexpr Color powerUpColour{0.35f, 0.9f, 1.f, 1.f};
// Ring: swells by a quarter in 0.06 s, settles in four times that.
constexpr float ringSizeIncrease = 1.25f;
constexpr float ringBumpSpeed = 4.f;
constexpr float ringScale = 0.7f; // inside the box's top (radius 1.2 x 0.7)
constexpr float ringGloss = 0.4f;
// -------------------------------------------------------------------------------------------------

// Polished, with a little glow of its own colour.
Material shiny(Color colour, float glow) {
    return kit::lit(colour, 0.9f, 0.5f, glm::vec3(colour) * glow);
}

// Faint: the shells are additive and the skies are bright, so more would wash out to white.
Material glowShell(Color colour) {
    return kit::glow({colour.r, colour.g, colour.b, 0.2f}, glm::vec3(colour) * 0.5f);
}

ParticleSettings collectionBurst(Color colour) {
    return kit::burst({.count = 24,
                       .duration = 0.6f,
                       .lifetime = {0.3f, 0.6f},
                       .speed = {2.f, 5.f},
                       .size = {0.12f, 0.3f},
                       .colour = colour,
                       .radius = 0.3f,
                       .drag = 2.f,
                       .billboard = BillboardShape::spark});
}

GameObject& child(Scene& scene, GameObject& parent, const char* name, glm::vec3 position) {
    GameObject& o = scene.createGameObject(name, &parent.transform());
    o.transform().setLocalPosition(position);
    return o;
}

// A pickup's root: its trigger (reached by the landing ball) and its sound.
GameObject& pickupRoot(Scene& scene, const char* name, glm::vec3 centre, SoundId sound) {
    GameObject& root = scene.createGameObject(name);
    root.addComponent<SphereCollider>(pickupReach, centre).setTrigger(true);
    root.addComponent<AudioSource>(SoundLibrary::get(sound));
    return root;
}

// The glow shell and the collection burst around a pickup's body, and the pickup wired to them.
template <class P>
P& addPickup(Scene& scene, GameObject& root, GameObject& body, glm::vec3 centre, Color colour,
             float glowScale) {
    GameObject& glow = child(scene, root, "Glow", centre);
    glow.transform().setLocalScale(glm::vec3(glowScale));
    glow.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::glowSphere), glowShell(colour));
    GameObject& burst = child(scene, root, "Burst", centre);
    burst.addComponent<ParticleSystem>(collectionBurst(colour));
    P& pickup = root.addComponent<P>();
    pickup.body = Ref<GameObject>(body);
    pickup.burst = Ref<GameObject>(burst);
    pickup.glow = Ref<GameObject>(glow);
    return pickup;
}

} // namespace

ObjectTemplate makeICoinTemplate() {
    return [](Scene& scene) -> GameObject& {
        const glm::vec3 centre{0.f, coinHeight, 0.f};
        GameObject& coin = pickupRoot(scene, "iCoin", centre, SoundId::coin);
        GameObject& body = child(scene, coin, "Coin Body", centre);
        body.transform().setLocalScale(glm::vec3(0.9f));
        body.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::coin), shiny(coinColour, 0.25f));
        addPickup<ICoinPickup>(scene, coin, body, centre, coinColour, 1.3f);
        return coin;
    };
}

ObjectTemplate makePowerUpTemplate() {
    return [](Scene& scene) -> GameObject& {
        const glm::vec3 centre{0.f, powerUpHeight, 0.f};
        GameObject& powerUp = pickupRoot(scene, "Power Up", centre, SoundId::powerUp);
        powerUp.setTag("Power up");
        // The spin is about the body's own z: turned so that z points up, it spins like a top,
        // and the gem inside is turned back upright.
        GameObject& spin = child(scene, powerUp, "Gem Spin", centre);
        spin.transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
        GameObject& gem = child(scene, spin, "Gem", glm::vec3(0.f));
        gem.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
        gem.transform().setLocalScale(glm::vec3(0.9f));
        gem.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::powerUpGem), shiny(powerUpColour, 0.4f));
        addPickup<PowerUpPickup>(scene, powerUp, spin, centre, powerUpColour, 1.25f);
        return powerUp;
    };
}

void addInnerRing(Scene& scene, LandingBox& box, float topY, Color ringColour) {
    GameObject& ring = child(scene, box.gameObject(), "Inner Ring", {0.f, topY + 0.01f, 0.f});
    ring.transform().setLocalScale(glm::vec3(ringScale));
    ring.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ring),
                                    kit::lit(ringColour, ringGloss, 0.f, glm::vec3(ringColour) * 0.2f));
    auto& bumper = ring.addComponent<InnerRingBumper>();
    bumper.sizeIncrease = ringSizeIncrease;
    bumper.speed = ringBumpSpeed;
    box.innerRingBumper = Ref<InnerRingBumper>(bumper);
}

} // namespace game
