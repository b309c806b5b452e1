#pragma once
// Lights a box up: its glow surface fades in to full strength and straight out again, and its
// collision sign shrinks away. Each box animates its own material, so one glow never lights
// another box. A box laid again puts both back to rest: glow hidden and clear, sign hidden at its
// built size, so the next landing lights it as it lit the first.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/material.hpp"
#include "platform/render/meshRenderer.hpp"

#include <optional>

namespace game {

class BoxGlow : public Component {
  public:
    Ref<GameObject> boxTouchGlow;
    Ref<Transform> collisionSignGraphicTransform;
    float transitionSmooth = 6.f; // fraction of the way per second of game time
    Color initialColor{0.f};
    Color maxColour{0.f};
    bool fadeInActivated = false;
    bool fadeOutActivated = false;
    bool scaleInActivated = false;

    static constexpr float fadeInDoneBelowFull = 0.06f;
    static constexpr float signShrinkPerFrame = 0.3f; // per frame, not per second

    void start() override;
    void update() override;

    // The glow renderer's own material instance (taken at start); null before, or without one.
    Material* currentGlowSurfaceMaterial() const;

    void showTouchedGlow();
    void showCollisionSignGraphic();
    void rest();

  private:
    Ref<MeshRenderer> glowRenderer_;
    std::optional<glm::vec3> signBuiltScale_; // taken at start, before any shrinking
    void fadeIn(Material& material, float fraction);
    void fadeOut(Material& material, float fraction);
    void shrinkSign();

    HOPLINE_FIELDS(boxTouchGlow, collisionSignGraphicTransform, transitionSmooth, initialColor, maxColour,
                   fadeInActivated, fadeOutActivated, scaleInActivated, glowRenderer_, signBuiltScale_)
};

} // namespace game
