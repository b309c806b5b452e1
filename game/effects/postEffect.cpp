/*
 * Copies cameraMaterial to the camera on each late update and forces it on; onDisable must switch
 * that copy off.
 */
#include "game/effects/postEffect.hpp"

#include "platform/render/camera.hpp"

namespace game {

void PostEffect::lateUpdate() {
    if (auto* camera = getComponent<Camera>()) {
        camera->fullScreenPass = cameraMaterial;
        camera->fullScreenPass.enabled = true;
    }
}

void PostEffect::onDisable() {
    if (auto* camera = getComponent<Camera>()) camera->fullScreenPass.enabled = false;
}

} // namespace game
