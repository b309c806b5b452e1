#pragma once
// Marks an object as an obstacle and records its height for the scene's own use; it does nothing
// by itself.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class ObstacleMarker : public Component {
  public:
    float objectHeight = 0.f;

    HOPLINE_FIELDS(objectHeight)
};

} // namespace game
