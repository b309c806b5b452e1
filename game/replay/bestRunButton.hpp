#pragma once
// The home menu's "watch your best run": shown only once a best run this build can play is kept;
// a tap plays it as a film.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/button.hpp"

namespace game {

class BestRunButton : public Component {
  public:
    Ref<Button> button; // scene data: the button on this object

    void start() override;
    void onDestroy() override;
    void watchClicked();

    HOPLINE_FIELDS(button)
};

} // namespace game
