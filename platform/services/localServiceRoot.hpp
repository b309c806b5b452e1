#pragma once
// The one kept root object a local service owns. It survives scene loads, calls the service once
// per frame from its update (main thread, real time: it runs whatever the time scale is) and
// carries a canvas that draws above everything else, for the service's own screens.
//
// The object is created on first need in the live engine (and again if that engine went away).
// Destroying the holder first cuts the per-frame call, then destroys the object, so nothing left
// in the scene can call back into a service that has gone.

#include "platform/core/gameObject.hpp"
#include "platform/core/ref.hpp"

#include <functional>
#include <string>

namespace platform {

class LocalServiceRoot {
  public:
    // Above every canvas of the game, its curtains included.
    static constexpr int canvasSortOrder = 30000;

    LocalServiceRoot(std::string name, std::function<void()> everyFrame);
    ~LocalServiceRoot();
    LocalServiceRoot(const LocalServiceRoot&) = delete;
    LocalServiceRoot& operator=(const LocalServiceRoot&) = delete;

    // Creates the object if it does not exist; false (logged once) when there is no engine.
    bool ensure();
    // The screen canvas (the object is created first if needed); null when there is no engine.
    GameObject* canvas();

  private:
    std::string name_;
    std::function<void()> everyFrame_;
    Ref<GameObject> root_;
    Ref<GameObject> canvas_;
    Ref<Component> pump_;
    bool warnedNoEngine_ = false;
};

} // namespace platform
