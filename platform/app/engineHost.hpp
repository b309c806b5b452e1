#pragma once
// One engine with its modules wired in the frame's order, as every front end needs it: the
// headless runner, the desktop window, the web page and the test harness all build their game
// through this, so a test drives exactly the wiring the player gets.

#include "platform/app/storeKeeper.hpp"
#include "platform/audio/audioDevice.hpp"
#include "platform/audio/audioModule.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/inputModule.hpp"
#include "platform/physics/physicsWorld.hpp"
#include "platform/render/renderDevice.hpp"
#include "platform/render/renderModule.hpp"
#include "platform/ui/uiModule.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

struct HostConfig {
    std::optional<uint64_t> seed;         // none: seeded from the system's entropy
    RenderDevice* renderDevice = nullptr; // none: a null device of `screenSize`
    AudioDevice* audioDevice = nullptr;   // none: the null device
    glm::ivec2 screenSize{1080, 1920};
    // Nothing watches or listens (a headless run): with the null devices, no draw list is built
    // and clip makers may skip synthesising sound (see AudioOutput). Tests leave it off: they
    // read the draw lists and the clips.
    bool outputUnused = false;
};

class EngineHost {
  public:
    explicit EngineHost(const HostConfig& config = {});
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engine& engine() { return engine_; }
    InputModule& input() { return input_; }
    UiModule& ui() { return ui_; }
    PhysicsWorld& physics() { return physics_; }
    RenderModule& render() { return *render_; }
    AudioModule& audio() { return *audio_; }
    RenderDevice& renderDevice() { return *renderDevice_; }
    AudioDevice& audioDevice() { return *audioDevice_; }

    // Keeps the input module's idea of the screen in step with the drawable (resizes, rotation).
    void syncScreenSize();
    void tick(float realDelta);

  private:
    Engine engine_;
    std::unique_ptr<NullRenderDevice> ownedRenderDevice_;
    std::unique_ptr<NullAudioDevice> ownedAudioDevice_;
    RenderDevice* renderDevice_;
    AudioDevice* audioDevice_;
    InputModule input_;
    StoreKeeper storeKeeper_{input_};
    UiModule ui_;
    PhysicsWorld physics_;
    std::unique_ptr<RenderModule> render_;
    std::unique_ptr<AudioModule> audio_;
    bool silenced_ = false;
};

} // namespace platform
