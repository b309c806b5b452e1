/*
 * Turns a few look values into the platform's material and particle settings; fields a builder
 * leaves out keep the platform's defaults. matte() goes through lit(), so a change there reaches
 * both.
 */
#include "game/scenes/sceneKit.hpp"

namespace game::kit {

using namespace platform;

Material lit(Color colour, float gloss, float rim, glm::vec3 emission) {
    return {.color = colour, .emission = emission, .gloss = gloss, .rim = rim};
}

Material matte(Color colour, float gloss) {
    return lit(colour, gloss);
}

Material glow(Color colour, glm::vec3 emission, bool fogged) {
    return {.color = colour,
            .emission = emission,
            .transparent = true,
            .additive = true,
            .unlit = true,
            .fogged = fogged};
}

// The conversion to vec3 drops alpha: {0.2, 0.95, 1, 1} emits {0.2, 0.95, 1}.
Material neon(Color colour) {
    return {.color = colour, .emission = glm::vec3(colour), .unlit = true};
}

// With a zero rate over time, the single entry at time 0 is what emits the particles, and without
// looping it does not repeat.
ParticleSettings burst(const Burst& look) {
    return {.duration = look.duration,
            .loop = false,
            .playOnAwake = look.playOnAwake,
            .rateOverTime = 0.f,
            .bursts = {{0.f, look.count}},
            .lifetime = look.lifetime,
            .startSpeed = look.speed,
            .startSize = look.size,
            .startColor = look.colour,
            .startColorAlt = look.colourAlt,
            .colorAtEnd = look.colourAtEnd,
            .gravity = look.gravity,
            .drag = look.drag,
            .shape = EmitterShape::sphere,
            .shapeRadius = look.radius,
            .space = look.space,
            .billboard = look.billboard};
}

} // namespace game::kit
