#pragma once
// Washes its camera's picture through a full-screen pass (a tint and a vignette over the 3D
// scene, under the canvases).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/drawList.hpp"

namespace game {

class PostEffect : public Component {
  public:
    FullScreenPass cameraMaterial;

    // The pass is read every frame, so a scene may animate cameraMaterial.
    void lateUpdate() override;
    void onDisable() override;

    HOPLINE_FIELDS(cameraMaterial)
};

} // namespace game
