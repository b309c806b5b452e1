#pragma once
// Gives the memory a scene's start leaves freed back to the system. Building a scene, compiling
// its shaders in the driver and rendering its music loops on worker threads allocate far more
// scratch than the scene keeps; the C library holds on to those freed pages (in the main heap and
// in each thread's own arena) unless asked to return them. A couple of frames after a scene load
// the shader compiles are over, and within half a second to two seconds the music renders have
// finished: it asks at those points. A no-op outside glibc.

#include "platform/core/engineModule.hpp"

#include <array>
#include <cstdint>

namespace platform {

class FreedMemoryReturner final : public EngineModule {
  public:
    // Frames after a scene load (and after the front end's start) at which freed memory goes back.
    static constexpr std::array<int64_t, 3> returnFrames{2, 30, 120};

    void render() override;
    void sceneLoaded() override { framesSinceLoad_ = 0; }

    // Returns every whole free page of the C library's heaps to the system now.
    static void returnFreedMemory();

  private:
    int64_t framesSinceLoad_ = 0;
};

} // namespace platform
