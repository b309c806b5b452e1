#pragma once
// Scrolls the pattern of the object's own material with the game clock, so the scroll carries
// on seamlessly from scene to scene.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class TextureScroll : public Component {
  public:
    float scrollX = 0.5f; // offset per second
    float scrollY = 0.5f;

    void update() override;

    HOPLINE_FIELDS(scrollX, scrollY)
};

} // namespace game
