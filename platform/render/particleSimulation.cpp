/*
 * Runs one particle system on a random source supplied by the caller. A step first ages and moves
 * the living particles, then emits for the time just passed; new particles must come second,
 * because spawn() itself advances them by the part of the step they have lived through. cycleTime_
 * and rateCarry_ carry the place in the cycle and the unpaid fraction of a particle from step to
 * step. Particles keep no fixed order, since a dead one is replaced by the last.
 */
#include "platform/render/particleSimulation.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

constexpr float gravityAcceleration = 9.81f;
constexpr float shortestCycle = 0.01f; // keeps a zero-length looping cycle from spinning forever

glm::vec3 randomUnitVector(RandomRangeFn random) {
    // Bands of equal height on a sphere have equal area, so a uniform z with a uniform angle
    // favours no direction.
    const float z = random(-1.f, 1.f);
    const float angle = random(0.f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace

ParticleSimulation::ParticleSimulation(RandomRangeFn random) : random_(random) {}

float ParticleSimulation::duration() const {
    return std::max(settings.duration, shortestCycle);
}

void ParticleSimulation::play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.f;
    rateCarry_ = 0.f;
    // Reserving the full cap here spares spawn() from reallocating unless maxParticles is raised
    // later.
    if (particles_.capacity() < static_cast<size_t>(std::max(settings.maxParticles, 0)))
        particles_.reserve(static_cast<size_t>(settings.maxParticles));
}

void ParticleSimulation::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSimulation::clear() {
    particles_.clear();
}

void ParticleSimulation::emit(int count, const glm::mat4& emitterToWorld) {
    for (int i = 0; i < count; ++i)
        spawn(emitterToWorld, 0.f);
}

void ParticleSimulation::step(float dt, const glm::mat4& emitterToWorld) {
    // Written as a negation so that NaN is turned away together with zero and negative steps.
    if (!(dt > 0.f)) return;
    ageAndMove(dt, emitterToWorld);
    if (emitting_) emitOver(dt, emitterToWorld);
    // A one-cycle system counts as playing until its last particle is gone; stop() ends it at once.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSimulation::ageAndMove(float dt, const glm::mat4& emitterToWorld) {
    glm::vec3 gravity{0.f, -gravityAcceleration * settings.gravity, 0.f};
    if (settings.space == SimulationSpace::local && settings.gravity != 0.f) {
        // Gravity pulls down in the world, whatever way the emitter is turned.
        const glm::mat3 linear{emitterToWorld};
        // Local particles are turned into world space when drawn, so world gravity goes through
        // the inverse first. An emitter flattened by its scale has no inverse, and gravity is then
        // used as it is.
        if (std::abs(glm::determinant(linear)) > 1e-12f) gravity = glm::inverse(linear) * gravity;
    }
    // A drag of 2 over 0.1 seconds keeps 0.8 of the speed. The floor at 0 stops a long step from
    // reversing the motion.
    const float keep = std::max(0.f, 1.f - settings.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the one moved here is still aged
            // in this pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
}

void ParticleSimulation::emitOver(float dt, const glm::mat4& emitterToWorld) {
    const float cycle = duration();
    float from = cycleTime_;
    float remaining = dt;
    float emittingTime = 0.f;
    // One pass for each cycle the step touches. Looping with a cycle of 1, from 0.75 and a dt of
    // 0.5, the first pass covers 0.75 to 1 with 0.25 carried over, the second 0 to 0.25.
    while (remaining > 0.f) {
        const float to = from + remaining;
        if (to < cycle) {
            fireBursts(from, to, false, 0.f, emitterToWorld);
            emittingTime += remaining;
            cycleTime_ = to;
            break;
        }
        // A system that does not loop has no later span to catch a burst timed exactly at the end,
        // so its last span includes it.
        fireBursts(from, cycle, !settings.loop, to - cycle, emitterToWorld);
        emittingTime += cycle - from;
        remaining -= cycle - from;
        if (!settings.loop) {
            cycleTime_ = cycle;
            emitting_ = false;
            break;
        }
        from = 0.f;
        cycleTime_ = 0.f;
    }
    // At 10 particles per second and steps of 0.016 seconds, each step adds 0.16; starting from 0,
    // the seventh reaches 1.12, releases one particle and keeps 0.12.
    rateCarry_ += std::max(settings.rateOverTime, 0.f) * emittingTime;
    const auto whole = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(whole);
    // Spread over the step so a slow frame does not release its particles as one clump.
    for (int i = 0; i < whole; ++i)
        spawn(emitterToWorld, dt * (static_cast<float>(i) + 0.5f) / static_cast<float>(whole));
}

void ParticleSimulation::fireBursts(float from, float to, bool includeEnd, float carriedAge,
                                    const glm::mat4& emitterToWorld) {
    for (const ParticleBurst& burst : settings.bursts) {
        // Half-open spans [from, to) meet without gaps or overlaps from step to step.
        const bool inside = burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to));
        if (!inside) continue;
        // Born part-way through the step: already as old as the rest of the step.
        const float age = to - burst.time + carriedAge;
        for (int i = 0; i < burst.count; ++i)
            spawn(emitterToWorld, age);
    }
}

void ParticleSimulation::spawn(const glm::mat4& emitterToWorld, float age) {
    // Tested before any random draw, so a particle dropped here does not advance the generator.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    const ParticleSettings& s = settings;

    glm::vec3 position{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    switch (s.shape) {
    case EmitterShape::point:
        direction = randomUnitVector(random_);
        break;
    case EmitterShape::sphere:
        direction = randomUnitVector(random_);
        // Volume grows with the cube of the radius, so without the cube root the particles would
        // crowd around the centre.
        position = direction * (s.shapeRadius * std::cbrt(random_(0.f, 1.f)));
        break;
    case EmitterShape::cone: {
        // The square root does the same for the disc, whose area grows with the square of the
        // radius.
        const float discRadius = s.shapeRadius * std::sqrt(random_(0.f, 1.f));
        const float discAngle = random_(0.f, glm::two_pi<float>());
        position = {discRadius * std::cos(discAngle), discRadius * std::sin(discAngle), 0.f};
        // Uniform over the cone's solid angle, so the edge is not denser than the axis.
        const float cosMax = std::cos(glm::radians(std::clamp(s.coneAngle, 0.f, 180.f)));
        // An angle of 0 leaves only straight ahead, and 90 degrees gives a half sphere.
        const float cosTheta = random_(cosMax, 1.f);
        const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
        const float phi = random_(0.f, glm::two_pi<float>());
        direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        break;
    }
    }

    Particle p;
    // The order of these draws is part of a seeded run's result; moving one changes the particles
    // that follow.
    const float speed = random_(s.startSpeed.x, s.startSpeed.y);
    if (s.space == SimulationSpace::world) {
        position = glm::vec3(emitterToWorld * glm::vec4(position, 1.f));
        const glm::vec3 turned = glm::mat3(emitterToWorld) * direction;
        const float length = glm::length(turned);
        // Normalised again so that the emitter's scale does not change the speed.
        direction = length > 1e-6f ? turned / length : direction;
    }
    p.position = position;
    p.velocity = direction * speed;
    // The lower limit keeps the division by lifetime in appendBillboards() away from zero.
    p.lifetime = std::max(random_(s.lifetime.x, s.lifetime.y), 1e-4f);
    p.size = random_(s.startSize.x, s.startSize.y);
    p.rotation = random_(s.startRotation.x, s.startRotation.y);
    p.rotationSpeed = random_(s.rotationSpeed.x, s.rotationSpeed.y);
    p.color = glm::mix(s.startColor, s.startColorAlt, random_(0.f, 1.f));
    if (age >= p.lifetime) return;
    p.age = age;
    // Catches up in a straight line; gravity and drag apply from the next step on.
    p.position += p.velocity * age;
    p.rotation += p.rotationSpeed * age;
    particles_.push_back(p);
}

void ParticleSimulation::appendBillboards(std::vector<Billboard>& out,
                                          const glm::mat4& emitterToWorld) const {
    const ParticleSettings& s = settings;
    const bool local = s.space == SimulationSpace::local;
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        Billboard b;
        // Only the position passes through the matrix, so scaling the emitter does not resize its
        // billboards.
        b.position = local ? glm::vec3(emitterToWorld * glm::vec4(p.position, 1.f)) : p.position;
        b.size = p.size * glm::mix(s.sizeAtStart, s.sizeAtEnd, t);
        b.rotation = p.rotation;
        b.color = p.color * glm::mix(s.colorAtStart, s.colorAtEnd, t);
        b.shape = s.billboard;
        b.additive = s.additive;
        out.push_back(b);
    }
}

} // namespace platform
