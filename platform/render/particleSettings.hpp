#pragma once
// What a particle system emits and how its particles live: the data a scene builder fills in.
// Ranges are (min, max) and each particle draws its own value between them from the engine's
// random generator, so a seeded run gives the same effects every time.

#include "platform/render/drawList.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

enum class EmitterShape : uint8_t {
    point,  // from the emitter's origin, in every direction
    sphere, // from anywhere inside `shapeRadius`, moving away from the centre
    cone,   // from a disc of `shapeRadius` facing local +z, spreading up to `coneAngle` off the axis
};

enum class SimulationSpace : uint8_t {
    local, // particles move with the emitter (an aura around the ball)
    world, // particles stay where they were emitted (a trail, a burst left behind)
};

struct ParticleBurst {
    float time = 0.f; // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.f; // length of one emission cycle, seconds of game time
    bool loop = true;     // start a new cycle at the end of each one; else stop emitting
    bool playOnAwake = true;
    int maxParticles = 200; // emission beyond this is dropped, so a burst cannot grow memory

    float rateOverTime = 10.f; // continuous emission, particles per second
    std::vector<ParticleBurst> bursts;

    glm::vec2 lifetime{1.f, 1.f};
    glm::vec2 startSpeed{5.f, 5.f};
    glm::vec2 startSize{1.f, 1.f};
    glm::vec2 startRotation{0.f, 0.f}; // radians
    glm::vec2 rotationSpeed{0.f, 0.f}; // radians per second
    glm::vec4 startColor{1.f};
    glm::vec4 startColorAlt{1.f}; // each particle's colour is a random mix of the two

    // Multipliers over a particle's life, linear from birth to death.
    float sizeAtStart = 1.f;
    float sizeAtEnd = 1.f;
    glm::vec4 colorAtStart{1.f};
    glm::vec4 colorAtEnd{1.f};

    float gravity = 0.f; // multiples of 9.81 units/s² downwards (world y)
    float drag = 0.f;    // fraction of speed lost per second

    EmitterShape shape = EmitterShape::cone;
    float shapeRadius = 0.f;
    float coneAngle = 25.f; // degrees
    SimulationSpace space = SimulationSpace::local;

    BillboardShape billboard = BillboardShape::softDot;
    bool additive = true;
};

} // namespace platform
