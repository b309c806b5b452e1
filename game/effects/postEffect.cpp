#include "game/effects/postEffect.hpp"

#include "platform/render/camera.hpp"

namespace game {

void PostEffect::lateUpdate() {
    if (auto* camera = getComponent<Camera>()) {
        camera->fullScreenPass = camMat;
        camera->fullScreenPass.enabled = true;
    }
}

void PostEffect::onDisable() {
    if (auto* camera = getComponent<Camera>()) camera->fullScreenPass.enabled = false;
}

} // namespace game
