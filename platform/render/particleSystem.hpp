#pragma once
// A particle effect on an object: emits from its transform, steps in scaled game time after the
// frame's updates (so it freezes while the game's time scale is 0) and is drawn as billboards.
// With `settings().playOnAwake` it plays whenever its object becomes active; deactivating the
// object stops it and removes its particles. Random draws come from the engine's generator, so a
// seeded run repeats its effects exactly.

#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"
#include "platform/render/particleSimulation.hpp"

namespace platform {

class ParticleSystem : public Component, public Tracked<ParticleSystem> {
  public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSettings& settings);

    ParticleSettings& settings() { return simulation_.settings; }
    const ParticleSettings& settings() const { return simulation_.settings; }

    void play() { simulation_.play(); }
    // Stops emitting; live particles finish their lives.
    void stop() { simulation_.stop(); }
    void clear() { simulation_.clear(); }
    void emit(int count);
    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isEmitting() const { return simulation_.isEmitting(); }
    size_t particleCount() const { return simulation_.particles().size(); }
    const ParticleSimulation& simulation() const { return simulation_; }

    void appendBillboards(std::vector<Billboard>& out) const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

  private:
    ParticleSimulation simulation_;
};

} // namespace platform
