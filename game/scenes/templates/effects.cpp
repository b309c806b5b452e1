#include "game/scenes/templates/effects.hpp"

#include "game/ball/ballEnergyAura.hpp"
#include "game/ball/blastField.hpp"
#include "game/content/meshLibrary.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/effects/timedRemoval.hpp"
#include "game/run/worldResetMover.hpp"
#include "game/scenes/sceneKit.hpp"
#include "game/world/boxGlow.hpp"
#include "game/world/landingBox.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"

namespace game {
namespace {

// ---- Tuning -------------------------------------------------------------------------------------
// Aura: a soft hum that fades over the last fifth of a 2.6 s powered flight (about 0.5 s).
constexpr float auraSoundFadePerSecond = 2.f;
constexpr float auraVolume = 0.7f;
// Blended, not added, in deep saturated colours: an added pale glow vanished on the light skies
// (Sunset Drift, Frost Peaks); these read on every sky and every box.
constexpr Color auraColour{0.1f, 0.55f, 1.f, 0.85f};
constexpr Color auraStrongColour{1.f, 0.6f, 0.05f, 0.95f};
constexpr Color auraTrailColour{1.f, 0.8f, 0.1f, 0.9f};
constexpr float auraTrailRate = 140.f; // per second, about six per metre of a powered flight
// Blast: grows to a field of radius 8 (over a group ahead) in 0.4 s and is gone after 1 s.
constexpr float blastFullScale = 16.f; // the unit sphere has radius 0.5
constexpr float blastScaleSpeed = 40.f;
constexpr float blastDestroyDelay = 1.f;
constexpr Color blastColour{0.5f, 0.85f, 1.f, 0.35f};
// The burst where the ball is lost outlives its particles a little.
constexpr float explosionLifespan = 2.f;
// Box glow: a warm flash over the box top and a ring that shrinks away.
constexpr Color touchGlowColour{1.f, 0.95f, 0.75f, 1.f};
constexpr float collisionSignScale = 1.f;
// -------------------------------------------------------------------------------------------------

// A looping swirl about the ball while it holds the power-up.
ParticleSettings auraParticles(Color colour, float rate, float size) {
    return {.duration = 1.f,
            .loop = true,
            .playOnAwake = false,
            .rateOverTime = rate,
            .lifetime = {0.4f, 0.7f},
            .startSpeed = {0.3f, 0.9f},
            .startSize = {size * 0.6f, size},
            .startColor = colour,
            .startColorAlt = {1.f, 1.f, 1.f, colour.a},
            .sizeAtEnd = 0.3f,
            .colorAtEnd = {1.f, 1.f, 1.f, 0.f},
            .shape = EmitterShape::sphere,
            .shapeRadius = 0.6f,
            .space = SimulationSpace::local,
            .additive = false};
}

// Left where the ball was: world space, barely moving, shrinking and fading behind it.
ParticleSettings auraTrail() {
    ParticleSettings s = auraParticles(auraTrailColour, auraTrailRate, 1.1f);
    s.lifetime = {0.5f, 0.7f};
    s.startSpeed = {0.f, 0.2f};
    s.startColorAlt = {0.1f, 0.55f, 1.f, 0.85f};
    s.colorAtEnd = {1.f, 1.f, 1.f, 0.f};
    s.sizeAtEnd = 0.15f;
    s.shapeRadius = 0.3f;
    s.space = SimulationSpace::world;
    return s;
}

// A spray of `count` sparks, lasting `lifetime` at the most, flying at up to `speed`.
ParticleSettings burst(Color colour, int count, float speed, float lifetime) {
    return kit::burst({.count = count,
                       .duration = lifetime,
                       .lifetime = {lifetime * 0.5f, lifetime},
                       .speed = {speed * 0.5f, speed},
                       .size = {0.15f, 0.4f},
                       .colour = colour,
                       .colourAlt = {1.f, 1.f, 1.f, colour.a},
                       .radius = 0.3f,
                       .drag = 1.5f,
                       .billboard = BillboardShape::spark});
}

Ref<ParticleSystem> particleChild(Scene& scene, GameObject& parent, const char* name,
                                  const ParticleSettings& settings) {
    GameObject& o = scene.createGameObject(name, &parent.transform());
    return Ref<ParticleSystem>(o.addComponent<ParticleSystem>(settings));
}

// Drawn over the fog: the blast and the box glow read at any distance.
Material glowMaterial(Color colour) {
    return kit::glow(colour, glm::vec3(colour) * 0.6f, false);
}

} // namespace

ObjectTemplate makeAuraTemplate() {
    return [](Scene& scene) -> GameObject& {
        GameObject& aura = scene.createGameObject("Energy Aura");
        auto& hum = aura.addComponent<AudioSource>(SoundLibrary::get(SoundId::auraLoop), auraVolume, true);
        (void)hum;
        auto& property = aura.addComponent<BallEnergyAura>();
        property.audioReductionRateOverTime = auraSoundFadePerSecond;
        property.energyAura1 =
            particleChild(scene, aura, "Aura Pickup", auraParticles(auraColour, 60.f, 0.7f));
        property.energyAura2 =
            particleChild(scene, aura, "Aura Flight", auraParticles(auraStrongColour, 110.f, 0.9f));
        property.flightTrail = particleChild(scene, aura, "Aura Trail", auraTrail());
        ParticleSettings closing = burst(auraStrongColour, 40, 5.f, 0.8f);
        closing.playOnAwake = false;
        closing.space = SimulationSpace::local;
        property.energyAura3 = particleChild(scene, aura, "Aura End", closing);
        return aura;
    };
}

ObjectTemplate makeBlastTemplate() {
    return [](Scene& scene) -> GameObject& {
        GameObject& blast = scene.createGameObject("Ball Blast");
        blast.addComponent<WorldResetMover>();
        blast.addComponent<AudioSource>(SoundLibrary::get(SoundId::blast));
        GameObject& field = scene.createGameObject("Forcefield", &blast.transform());
        field.setTag("Ball Blast Forcefield");
        field.transform().setLocalScale(glm::vec3(blastFullScale));
        field.addComponent<SphereCollider>(0.5f).setTrigger(true);
        // Kinematic, so the field meets the glass boxes' triggers (a pair needs one body).
        auto& body = field.addComponent<Rigidbody>();
        body.setKinematic(true);
        body.setUseGravity(false);
        field.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::glowSphere), glowMaterial(blastColour));
        auto& property = blast.addComponent<BlastField>();
        property.childBlastField = Ref<GameObject>(field);
        property.forcefieldScaleSpeed = blastScaleSpeed;
        property.destroyDelay = blastDestroyDelay;
        return blast;
    };
}

ObjectTemplate makeExplosionTemplate() {
    return [](Scene& scene) -> GameObject& {
        GameObject& explosion = scene.createGameObject("Ball Explosion");
        explosion.addComponent<ParticleSystem>(burst({1.f, 0.6f, 0.3f, 1.f}, 60, 9.f, 1.f));
        auto& cleanUp = explosion.addComponent<TimedRemoval>();
        cleanUp.lifespan = explosionLifespan;
        return explosion;
    };
}

void addBoxTouchGlow(Scene& scene, LandingBox& box, float topY) {
    GameObject& owner = box.gameObject();
    GameObject& glow = scene.createGameObject("Touch Glow", &owner.transform());
    glow.transform().setLocalPosition({0.f, topY + 0.02f, 0.f});
    glow.transform().setLocalScale({2.3f, 1.f, 2.3f});
    glow.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::groundQuad), glowMaterial(touchGlowColour));
    glow.setActive(false);
    GameObject& sign = scene.createGameObject("Collision Sign", &owner.transform());
    sign.transform().setLocalPosition({0.f, topY + 0.04f, 0.f});
    sign.transform().setLocalScale(glm::vec3(collisionSignScale));
    sign.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ring), glowMaterial({1.f, 1.f, 1.f, 0.9f}));
    sign.setActive(false);
    auto& handler = owner.addComponent<BoxGlow>();
    handler.boxTouchGlow = Ref<GameObject>(glow);
    handler.collisionSignGraphicTransform = Ref<Transform>(sign.transform());
}

} // namespace game
