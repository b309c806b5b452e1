#pragma once
// A window button that also takes the home panel away while its window is open, for windows
// that cover the whole menu.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class FullScreenWindowButton : public Component {
  public:
    Ref<GameObject> windowToOpen;
    Ref<GameObject> homePanel;

    void openWindowClicked();
    void closeWindowClicked();

    HOPLINE_FIELDS(windowToOpen, homePanel)
};

} // namespace game
