#pragma once
// The home menu button that opens the ball skin shop window. While a window is open the back key must
// not quit the game, so opening clears the home menu's quit permission and closing restores it;
// the window itself is hidden by its closing animation (WindowFill).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class BallSkinShopButton : public Component {
  public:
    Ref<GameObject> ballSkinShopWindow;

    void openBallSkinShopClicked();
    void closeBallSkinShopClicked();

    HOPLINE_FIELDS(ballSkinShopWindow)
};

} // namespace game
