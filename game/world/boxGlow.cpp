/*
 * Animates a glow and a sign from flags: the show methods raise them, update steps whichever are
 * up, and each step clears its own when done. The fade in hands over to the fade out, which ends
 * by hiding the glow. start records the glow colour and the sign's scale that rest later puts
 * back.
 */
#include "game/world/boxGlow.hpp"

#include <array>
#include <cmath>

namespace game {
namespace {

using Channels = std::array<int, 4>;

// Clamps each channel to 0..1 and rounds to the nearest of 0..255, halves upwards: 0.5 gives
// 127.5, so 128.
Channels toChannels(Color c) {
    Channels out{};
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<int>(std::lround(clamp01(c[i]) * 255.f));
    return out;
}

} // namespace

void BoxGlow::start() {
    if (const Transform* sign = collisionSignGraphicTransform.get()) signBuiltScale_ = sign->localScale();
    GameObject* glow = boxTouchGlow.get();
    MeshRenderer* renderer = glow ? glow->getComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
        Log::warning("BoxGlow: " + name() + " has no glow surface to light");
        return;
    }
    glowRenderer_ = Ref<MeshRenderer>(*renderer);
    const Color c = renderer->material().color;
    // Both ends keep the material's own red, green and blue, so the fades change opacity alone.
    initialColor = {c.r, c.g, c.b, 0.f};
    maxColour = {c.r, c.g, c.b, 1.f};
    renderer->material().color = initialColor;
}

Material* BoxGlow::currentGlowSurfaceMaterial() const {
    MeshRenderer* renderer = glowRenderer_.get();
    return renderer ? &renderer->material() : nullptr;
}

void BoxGlow::update() {
    // At the default 6, a frame of 0.02 s covers 0.12 of the remaining way; the clamp stops a long
    // frame overshooting.
    const float fraction = clamp01(transitionSmooth * Time::deltaTime());
    if (Material* material = currentGlowSurfaceMaterial()) {
        if (fadeInActivated)
            fadeIn(*material, fraction);
        else if (fadeOutActivated)
            fadeOut(*material, fraction);
    }
    if (scaleInActivated) shrinkSign();
}

void BoxGlow::fadeIn(Material& material, float fraction) {
    Color& c = material.color;
    c = lerp(c, maxColour, fraction);
    // Each lerp covers only part of what is left, so full alpha is approached, not reached; from
    // about 0.94 it counts as done.
    if (static_cast<double>(c.a) >= static_cast<double>(maxColour.a) - fadeInDoneBelowFull) {
        fadeInActivated = false;
        fadeOutActivated = true;
    }
}

void BoxGlow::fadeOut(Material& material, float fraction) {
    // In 8-bit steps that truncate, so the fade reaches its end in a finite number of frames
    // instead of creeping towards it for ever.
    const Channels from = toChannels(material.color);
    const Channels to = toChannels(initialColor);
    Color next;
    for (size_t i = 0; i < 4; ++i) {
        // With a fraction of 0.12 and a target of 0, alpha 5 gives 4.4 and is cut to 4, while 1
        // gives 0.88 and is cut to 0.
        const float step = static_cast<float>(from[i]) + static_cast<float>(to[i] - from[i]) * fraction;
        next[static_cast<glm::length_t>(i)] = static_cast<float>(static_cast<int>(step)) / 255.f;
    }
    material.color = next;
    // Compared on the 8-bit channels: a colour off that grid (0.3 is 76.5 of 255) would never
    // equal its own 8-bit form, and the glow would stay up for good.
    if (toChannels(next) != to) return;
    // Puts back the exact colour in place of its 8-bit rounding.
    material.color = initialColor;
    fadeOutActivated = false;
    if (GameObject* glow = boxTouchGlow.get()) glow->setActive(false);
}

void BoxGlow::shrinkSign() {
    Transform* sign = collisionSignGraphicTransform.get();
    if (!sign) {
        scaleInActivated = false;
        return;
    }
    sign->setLocalScale(moveTowards(sign->localScale(), glm::vec3(0.f), signShrinkPerFrame));
    // The exact comparison relies on moveTowards landing on its target in the last step.
    if (sign->localScale() != glm::vec3(0.f)) return;
    sign->gameObject().setActive(false);
    scaleInActivated = false;
}

void BoxGlow::showTouchedGlow() {
    if (GameObject* glow = boxTouchGlow.get()) glow->setActive(true);
    // The colour is not reset, so a touch during the fade out brightens again from the alpha
    // reached.
    fadeInActivated = true;
    fadeOutActivated = false;
}

void BoxGlow::showCollisionSignGraphic() {
    if (Transform* sign = collisionSignGraphicTransform.get()) sign->gameObject().setActive(true);
    scaleInActivated = true;
}

void BoxGlow::rest() {
    fadeInActivated = false;
    fadeOutActivated = false;
    scaleInActivated = false;
    if (Material* material = currentGlowSurfaceMaterial()) material->color = initialColor;
    if (GameObject* glow = boxTouchGlow.get()) glow->setActive(false);
    if (Transform* sign = collisionSignGraphicTransform.get()) {
        // Unset until start has run, when there is no built scale to restore.
        if (signBuiltScale_) sign->setLocalScale(*signBuiltScale_);
        sign->gameObject().setActive(false);
    }
}

} // namespace game
