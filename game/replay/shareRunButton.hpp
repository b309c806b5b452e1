#pragma once
// The game-end menu's share button: passes on the best run as a link that opens it in the
// browser build (the browser's share sheet or clipboard; the desktop's clipboard), and on the
// desktop also as a file in the data directory's shared/ folder.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/button.hpp"

namespace game {

class ShareRunButton : public Component {
  public:
    Ref<Button> button; // scene data: the button on this object

    void start() override;
    void onDestroy() override;
    void shareClicked();

    HOPLINE_FIELDS(button)
};

} // namespace game
