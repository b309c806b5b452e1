/*
 * Wires an engine's modules around render and audio devices that come from the config or, where it
 * has none, are null devices owned here. Modules are added in the order a frame needs and removed
 * in reverse by the destructor.
 */
#include "platform/app/engineHost.hpp"

#include "platform/audio/audioOutput.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"

namespace platform {

EngineHost::EngineHost(const HostConfig& config)
    : ownedRenderDevice_(config.renderDevice ? nullptr
                                             : std::make_unique<NullRenderDevice>(config.screenSize)),
      ownedAudioDevice_(config.audioDevice ? nullptr : std::make_unique<NullAudioDevice>()),
      renderDevice_(config.renderDevice ? config.renderDevice : ownedRenderDevice_.get()),
      audioDevice_(config.audioDevice ? config.audioDevice : ownedAudioDevice_.get()),
      render_(std::make_unique<RenderModule>(*renderDevice_)),
      audio_(std::make_unique<AudioModule>(*audioDevice_)) {
    if (config.seed) Random::setSeed(*config.seed);
    if (config.outputUnused && ownedRenderDevice_) ownedRenderDevice_->setConsumesFrames(false);
    // Sound is silenced only if this host made its own null audio device; a supplied device still
    // gets real clips. The flag is kept because the heard setting is static and outlives the host,
    // so the destructor restores it only if this host turned it off.
    silenced_ = config.outputUnused && ownedAudioDevice_;
    if (silenced_) AudioOutput::setHeard(false);
    syncScreenSize();
    // The order matters: the UI reads the touches the input module produced this frame, and the
    // sound is handed over after the picture is drawn.
    engine_.addModule(&physics_);
    engine_.addModule(&input_);
    engine_.addModule(&storeKeeper_);
    engine_.addModule(&ui_);
    engine_.addModule(render_.get());
    engine_.addModule(audio_.get());
}

EngineHost::~EngineHost() {
    if (silenced_) AudioOutput::setHeard(true);
    engine_.removeModule(audio_.get());
    engine_.removeModule(render_.get());
    engine_.removeModule(&ui_);
    engine_.removeModule(&storeKeeper_);
    engine_.removeModule(&input_);
    engine_.removeModule(&physics_);
}

void EngineHost::syncScreenSize() {
    Input::setScreenSize(renderDevice_->drawableSize());
}

void EngineHost::tick(float realDelta) {
    // Read before the engine steps, so a resize since the last frame is known to this one.
    syncScreenSize();
    engine_.tick(realDelta);
}

} // namespace platform
