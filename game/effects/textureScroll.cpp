/*
 * Works the offset out from the total time, not frame by frame: 0.5 a second gives 2 after 4 s.
 */
#include "game/effects/textureScroll.hpp"

#include "platform/render/meshRenderer.hpp"

namespace game {

void TextureScroll::update() {
    auto* renderer = getComponent<MeshRenderer>();
    if (!renderer) return;
    const float t = Time::time();
    renderer->setTextureOffset({t * scrollX, t * scrollY});
}

} // namespace game
