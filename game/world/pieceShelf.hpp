#pragma once
// Spare pieces of one kind (iCoins, power-ups, box obstacles) that a box group keeps on its hidden
// shelf, built before the run. Laying the group again takes them down instead of building new
// ones, so a flight never stops to allocate. A piece that is out sits on a box; putting everything
// back hides it on the shelf again. Each piece sets itself up afresh whenever it is shown.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <vector>

namespace game {

class PieceShelf {
  public:
    // Builds `count` pieces from `make` onto `shelf` (an inactive object, so nothing on it wakes).
    void stock(const ObjectTemplate& make, int count, Transform& shelf);
    // Lets `box` hold one of these pieces without growing in a flight (both must be hidden).
    void makeRoomOn(Transform& shelf, Transform& box);
    // A spare from `shelf` shown on `parent`; when none is left, one built from `make` that the
    // shelf does not keep. Null without either.
    GameObject* take(Transform& shelf, Transform& parent, const ObjectTemplate& make);
    // Every piece of this shelf that is out comes back, hidden.
    void putBackAll(Transform& shelf);

  private:
    std::vector<Ref<GameObject>> pieces_;
};

} // namespace game
