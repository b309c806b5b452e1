#pragma once
// Keeps a card that has just come up from taking a tap meant for what it replaced: for a short
// while after it shows, and while a finger that was already down when it showed stays down, a
// clear cover over the card takes the touches. A late tap on the continuation offer's buttons
// would otherwise land on the game-end card's.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <vector>

namespace game {

class FreshCardGuard : public Component {
  public:
    static constexpr float guardSeconds = 0.3f; // real time

    Ref<GameObject> cover; // a clear image above the card that takes pointer input

    void onEnable() override;

  private:
    Routine liftCoverWhenSettled();

    std::vector<int> fingersDownAtShow_;

    HOPLINE_FIELDS(cover, fingersDownAtShow_)
};

} // namespace game
