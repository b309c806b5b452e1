#pragma once
// Fills the place of an object while something else keeps it hidden: the home menu's rank panel
// is hidden until the first run scores, and an empty half of the score card reads as broken.
// Sits on an object that stays shown (the card), so it sees the panel come and go. The same
// watch keeps a backing shown along with the label it backs.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class StandInWhileHidden : public Component {
  public:
    Ref<GameObject> watched;
    Ref<GameObject> standIn;
    // Set, the stand-in shows along with the watched object instead of in its place: a backing
    // behind a label that its owner shows and hides.
    bool alongside = false;

    // After every update, so the stand-in follows a change made in the same frame.
    void lateUpdate() override;

    HOPLINE_FIELDS(watched, standIn, alongside)
};

} // namespace game
