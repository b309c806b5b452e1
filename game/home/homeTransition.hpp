#pragma once
// The sweep the home menu is left behind (the home curtain): the home manager holds a Ref to this
// and the curtain implements it, so the home menu includes no curtain.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <string_view>

namespace game {

class HomeTransition : public Component {
  public:
    // "toGame" or "toEraseData".
    virtual void activateTransition(std::string_view gameState) = 0;
};

} // namespace game
