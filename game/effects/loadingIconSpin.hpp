#pragma once
// Spins a loading icon about its own z axis at 70 degrees a second.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class LoadingIconSpin : public Component {
  public:
    Ref<Transform> uiTransform;

    void start() override;
    void update() override;

    HOPLINE_FIELDS(uiTransform)
};

} // namespace game
