#pragma once
// How the engine's modules (physics, input and UI, audio, rendering) join the frame without the
// core knowing them: a front end creates the modules and adds them to the engine, and the engine
// calls these hooks at fixed points of its frame order.

#include <string_view>

namespace platform {

class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // Frame step 3: once per fixed step, after fixedUpdate has run on all components.
    virtual void fixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // Frame step 4: this frame's input becomes readable and UI pointer events are dispatched.
    virtual void processInput() {}
    // Frame step 9: draw (rendering) and hand the live voices to the sound device (audio).
    virtual void render() {}
    // Frame step 11, after a scene load has built and awakened the new scene.
    virtual void sceneLoaded() {}
    // Frame step 1, once the clocks have advanced: the frame's step is known.
    virtual void frameStarted() {}
    // After step 11: the frame is over, a scene load included.
    virtual void frameEnded() {}
    // Frame step 11 (or a load outside a frame): the old scene is gone, the new one `name` is
    // about to be built. Nothing of it exists yet, so whatever it reads can still be set here.
    virtual void sceneBuilding(std::string_view name) { (void)name; }
};

} // namespace platform
