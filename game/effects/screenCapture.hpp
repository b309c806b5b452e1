#pragma once
// The developer's key for promotional pictures: the up-arrow key saves the next frame at twice
// the screen's resolution, named by the game time so a series never overwrites itself.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <string>

namespace game {

class ScreenCapture : public Component {
  public:
    void update() override;

    static std::string fileNameFor(float gameTime);
};

} // namespace game
