#pragma once
// The home menu buttons that open a window (the ball skin shop, the world type shop, the
// settings). While a window is open the back key must not quit the game, so opening clears the
// home menu's quit permission and closing restores it; the window itself is hidden by its closing
// animation (WindowFill).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class HomeWindowButton : public Component {
  public:
    Ref<GameObject> window;

    void openClicked();
    // The open handler's pair, kept though the windows' own close buttons give the quit
    // permission back themselves (closeHomeWindow) and nothing calls it.
    void closeClicked();

    HOPLINE_FIELDS(window)
};

// One name per button, so a scene's outline tells which window a button opens.
class BallSkinShopButton final : public HomeWindowButton {};
class WorldTypeShopButton final : public HomeWindowButton {};
class SettingsButton final : public HomeWindowButton {};

} // namespace game
