/*
 * Reapplies its full-screen pass to the camera beside it every late update, until disabled.
 */
#include "game/scenery/postEffectScript.hpp"

#include "platform/render/camera.hpp"

namespace game {

void postEffectScript::lateUpdate() {
    if (auto* camera = getComponent<Camera>()) {
        camera->fullScreenPass = camMat;
        // Set after the assignment, which replaces the pass.
        camera->fullScreenPass.enabled = true;
    }
}

void postEffectScript::onDisable() {
    if (auto* camera = getComponent<Camera>()) camera->fullScreenPass.enabled = false;
}

} // namespace game
