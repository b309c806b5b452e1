#pragma once
// Lights a box up: its glow surface fades in to full strength and straight out again, and its
// collision sign shrinks away. Each box animates its own material, so one glow never lights
// another box.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/render/material.hpp"
#include "platform/render/meshRenderer.hpp"

namespace game {

class box_glow_handler : public Component {
  public:
    Ref<GameObject> boxTouchGlow;
    Ref<Transform> collisionSignGraphicTransform;
    float transitionSmooth = 6.f; // fraction of the way per second of game time
    Color initialColor{0.f};
    Color maxColour{0.f};
    bool FadeInActivated = false;
    bool FadeOutActivated = false;
    bool scaleInActivated = false;

    static constexpr float fadeInDoneBelowFull = 0.06f;
    static constexpr float signShrinkPerFrame = 0.3f; // per frame, not per second

    void start() override;
    void update() override;

    // The glow renderer's own material instance (taken at start); null before, or without one.
    Material* currentGlowSurfMaterial() const;

    void show_TouchedGlow();
    void showCollisionSignGraphic();

  private:
    Ref<MeshRenderer> glowRenderer_;
    void fadeIn(Material& material, float fraction);
    void fadeOut(Material& material, float fraction);
    void shrinkSign();
};

} // namespace game
