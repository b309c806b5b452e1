#pragma once
// The looks every scene's builder dresses its objects in, beside the UI kit: the few kinds of
// surface the game draws (lit, glowing, neon) and the one-shot particle burst every effect starts
// from. A builder names its values once here and reads like a row of what the object looks like.

#include "platform/core/mathUtil.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particleSettings.hpp"

namespace game::kit {

// A lit surface: `gloss` for the highlight, `rim` for the light along its edge, `emission` for a
// glow of its own that the light does not change.
platform::Material lit(platform::Color colour, float gloss, float rim = 0.f,
                       glm::vec3 emission = glm::vec3(0.f));
// Dull paint with hardly a highlight: hills, trees, rocks, the ground.
platform::Material matte(platform::Color colour, float gloss = 0.1f);
// A glow laid over the scene: additive, unlit, its brightness in `emission`. One that must read
// through the fog (a blast over the whole track) is drawn `fogged = false`.
platform::Material glow(platform::Color colour, glm::vec3 emission, bool fogged = true);
// Lights of its own colour that no light or shade changes (signs, strips in the night world).
platform::Material neon(platform::Color colour);

// A one-shot burst of `count` particles from a small sphere, fading from `colour` (each one mixed
// with `colourAlt`) to `colourAtEnd`.
struct Burst {
    int count = 20;
    float duration = 0.5f; // the emitter's one cycle
    glm::vec2 lifetime{0.3f, 0.6f};
    glm::vec2 speed{2.f, 5.f};
    glm::vec2 size{0.15f, 0.3f};
    platform::Color colour{1.f};
    platform::Color colourAlt{1.f};
    platform::Color colourAtEnd{1.f, 1.f, 1.f, 0.f};
    float radius = 0.3f;
    float gravity = 0.f; // multiples of 9.81 units/s² downwards
    float drag = 0.f;    // fraction of speed lost per second
    platform::BillboardShape billboard = platform::BillboardShape::softDot;
    bool playOnAwake = true; // false: fired by the component that holds it
    platform::SimulationSpace space = platform::SimulationSpace::world;
};
platform::ParticleSettings burst(const Burst& look);

} // namespace game::kit
