/*
 * Casts a ray straight down from the ball each late update, moves this object to the hit point and
 * turns the ball's height into one nearness value that drives both size and opacity. The update
 * relies on what start gathered: the layer mask for the ray and the alpha each layer was built
 * with.
 */
#include "game/ball/ballContactShadow.hpp"

#include "game/ball/ballBounceController.hpp"
#include "platform/physics/layerMask.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/meshRenderer.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr float rayLength = 10.f;

} // namespace

void BallContactShadow::start() {
    boxLayerMask_ = LayerMask::getMask("boxPlatformMask");
    for (int i = 0; i < transform().childCount(); ++i)
        if (const MeshRenderer* layer = transform().getChild(i)->gameObject().getComponent<MeshRenderer>())
            fullAlphas_.push_back(layer->material().color.a);
}

void BallContactShadow::lateUpdate() {
    const BallBounceController* followed = ball.get();
    RaycastHit hit;
    if (!followed || !followed->modelShown() ||
        !Physics::raycast(followed->transform().position(), glm::vec3(0.f, -1.f, 0.f), rayLength,
                          boxLayerMask_, &hit)) {
        show(false);
        return;
    }
    show(true);
    transform().setPosition(hit.point + glm::vec3(0.f, lift, 0.f));
    const float height = followed->transform().position().y - hit.point.y;
    // The floor of 0.01 keeps the division below defined when both heights are set equal.
    const float span = std::max(faintAtHeight - fullAtHeight, 0.01f);
    // With the default settings a ball 1.5 above the box gives near = 1 - 1.0 / 2.0 = 0.5, so
    // scale 0.7 and opacity 0.65.
    const float near = 1.f - std::clamp((height - fullAtHeight) / span, 0.f, 1.f);
    const float scale = faintScale + (1.f - faintScale) * near;
    transform().setLocalScale(glm::vec3(scale, 1.f, scale));
    const float opacity = faintOpacity + (1.f - faintOpacity) * near;
    for (int i = 0; i < transform().childCount() && i < static_cast<int>(fullAlphas_.size()); ++i)
        if (MeshRenderer* layer = transform().getChild(i)->gameObject().getComponent<MeshRenderer>()) {
            glm::vec4 c = layer->material().color;
            // Taken from the stored alpha, since scaling the current one would compound the fade
            // frame after frame.
            c.a = fullAlphas_[static_cast<size_t>(i)] * opacity;
            layer->setColor(c);
        }
}

void BallContactShadow::show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    // Only the children are switched; this object stays active, so lateUpdate can bring them back.
    for (int i = 0; i < transform().childCount(); ++i)
        transform().getChild(i)->gameObject().setActive(shown);
}

} // namespace game
