#pragma once
// Shows the model of one skin at a time in the home menu: the chosen skin at start, and whichever
// skin the shop last picked.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <vector>

namespace game {

class BallSkinShowcase : public Component {
  public:
    RefList<GameObject> allBallSkinsForShowcase; // entry n: the model of skin n
    int skinInFocus = 0;

    void start() override;
    void showcaseBallSkin(int skinID);

  private:
    void setModelShown(int skinID, bool shown);

    HOPLINE_FIELDS(allBallSkinsForShowcase, skinInFocus)
};

} // namespace game
