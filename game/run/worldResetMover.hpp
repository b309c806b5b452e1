#pragma once
// The world-reset mover: any object that must stay in step with the floating origin carries one.
// When the box spawner has laid the file of groups far enough along z, the run manager raises
// its world-reset event and this moves its object back by the same distance in that frame.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class RunControl;

class WorldResetMover : public Component {
  public:
    Ref<RunControl> runManager;

    void awake() override;
    void onDestroy() override;

    void worldPositionResetActivated(float farthestWorldPoint);
    // The owner calls this just before it destroys the object, so the event never holds a
    // handler for an object that is on its way out.
    void unlinkFromRunManager();

  private:
    bool linked_ = false;

    HOPLINE_FIELDS(runManager, linked_)
};

} // namespace game
