#pragma once
// Spare pieces of one kind (iCoins, power-ups, box obstacles) kept on a hidden shelf for every
// box group of the run, built before the run starts. Laying a group takes them down instead of
// building new ones, so a flight never stops to allocate; a group that goes back to the pool puts
// its pieces back. Each piece sets itself up afresh whenever it is shown.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <vector>

namespace game {

class PieceShelf {
  public:
    // Builds `count` pieces from `make` onto `shelf`, an inactive object, so nothing on it wakes.
    void stock(const ObjectTemplate& make, int count, Transform& shelf);
    // A spare shown on `parent`. With none left (or no shelf) one is built from `make`; a stocked
    // shelf keeps it for later, so the shelf grows to what the run needs at most.
    GameObject* take(Transform& parent, const ObjectTemplate& make);
    // Hides `piece` back on the shelf; false when it is not one of this shelf's.
    bool putBack(GameObject& piece);
    // Lets the hidden `box` hold a piece without its child list growing in a flight.
    void makeRoomOn(Transform& box);

  private:
    Ref<Transform> shelf_;
    RefList<GameObject> pieces_;

    HOPLINE_FIELDS(shelf_, pieces_)
};

} // namespace game
