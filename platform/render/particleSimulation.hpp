#pragma once
// The particles of one system, without the scene: emission (continuous and bursts), motion and
// ageing, and the billboards they draw as. The ParticleSystem component drives one of these with
// its transform and the frame's scaled delta; tests drive it directly.

#include "platform/render/drawList.hpp"
#include "platform/render/particleSettings.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

// A uniform draw in [lo, hi]; the component passes the engine's generator.
using RandomRangeFn = float (*)(float lo, float hi);

struct Particle {
    glm::vec3 position{0.f}; // world or emitter-local, by the settings' simulation space
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    float rotation = 0.f;
    float rotationSpeed = 0.f;
    glm::vec4 color{1.f};
};

class ParticleSimulation {
  public:
    explicit ParticleSimulation(RandomRangeFn random);

    ParticleSettings settings;

    // Starts a new cycle (bursts at time 0 fire on the next step); live particles carry on.
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Removes every live particle (emission state is unchanged).
    void clear();
    // Emits `count` particles at once, whether or not the system is playing.
    void emit(int count, const glm::mat4& emitterToWorld);

    // Advances by `dt` seconds of game time; nothing happens when dt is 0 (a paused game).
    void step(float dt, const glm::mat4& emitterToWorld);

    // Adds one billboard per live particle.
    void appendBillboards(std::vector<Billboard>& out, const glm::mat4& emitterToWorld) const;

    // True from play() until stop(), or for a one-cycle system until its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    float cycleTime() const { return cycleTime_; }

  private:
    void ageAndMove(float dt, const glm::mat4& emitterToWorld);
    void emitOver(float dt, const glm::mat4& emitterToWorld);
    // Emits the bursts timed in [from, to) of the cycle (or [from, to] at a one-cycle system's end);
    // `carriedAge` is the part of the step left after `to`.
    void fireBursts(float from, float to, bool includeEnd, float carriedAge, const glm::mat4& emitterToWorld);
    void spawn(const glm::mat4& emitterToWorld, float age);
    float duration() const;

    RandomRangeFn random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.f;
    float rateCarry_ = 0.f; // fraction of a particle owed by continuous emission
};

} // namespace platform
