/*
 * Connects a particle simulation to a scene object: the engine's random source goes in at
 * construction, and each late update steps it with the frame's time and the object's current
 * matrix.
 */
#include "platform/render/particleSystem.hpp"

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace platform {

namespace {

// A plain function, because the simulation takes a bare function pointer.
float engineRandom(float lo, float hi) {
    return Random::range(lo, hi);
}

} // namespace

ParticleSystem::ParticleSystem() : simulation_(engineRandom) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings) : simulation_(engineRandom) {
    simulation_.settings = settings;
}

void ParticleSystem::emit(int count) {
    simulation_.emit(count, transform().localToWorldMatrix());
}

void ParticleSystem::appendBillboards(std::vector<Billboard>& out) const {
    simulation_.appendBillboards(out, transform().localToWorldMatrix());
}

void ParticleSystem::onEnable() {
    if (simulation_.settings.playOnAwake) simulation_.play();
}

void ParticleSystem::onDisable() {
    simulation_.stop();
    // stop() alone would leave the living particles in place until the next enable.
    simulation_.clear();
}

void ParticleSystem::lateUpdate() {
    simulation_.step(Time::deltaTime(), transform().localToWorldMatrix());
}

} // namespace platform
