#pragma once
// The home menu button that opens the settings window. While a window is open the back key must
// not quit the game, so opening clears the home menu's quit permission and closing restores it;
// the window itself is hidden by its closing animation (WindowFill).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SettingsButton : public Component {
  public:
    Ref<GameObject> settingsWindow;

    void openSettingsClicked();
    void closeSettingsClicked();

    HOPLINE_FIELDS(settingsWindow)
};

} // namespace game
