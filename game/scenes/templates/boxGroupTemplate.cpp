/*
 * Returns a template that builds one group of two landing boxes side by side in the given scene
 * and hands back its root. The root gets its trigger, mover and BoxGroup first, then makeBox adds
 * each box as a child with its own collider, body, ring and glow. Refs are set last, in both
 * directions, once the group and both boxes exist.
 */
#include "game/scenes/templates/boxGroupTemplate.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/run/worldResetMover.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/templates/effects.hpp"
#include "game/scenes/templates/pickups.hpp"
#include "game/world/boxGroup.hpp"
#include "game/world/landingBox.hpp"
#include "platform/physics/boxCollider.hpp"
#include "platform/physics/layerMask.hpp"
#include "platform/render/meshRenderer.hpp"

#include <vector>

namespace game {
namespace {

// One box look per world type, in the world shop's order.
std::vector<Material> boxMaterials() {
    std::vector<Material> materials;
    for (const catalogue::WorldType& world : catalogue::worldTypes())
        materials.push_back(world.boxLook);
    return materials;
}

LandingBox& makeBox(Scene& scene, GameObject& group, const char* name, float x, const BoxGroupLook& look) {
    GameObject& box = scene.createGameObject(name, &group.transform());
    box.setLayer(boxLayer);
    box.transform().setLocalPosition({x, look.boxCentreY, 0.f});
    box.addComponent<BoxCollider>(look.boxSize);
    GameObject& body = scene.createGameObject("Body", &box.transform());
    auto& renderer = body.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::platformBox), Material{});
    auto& platform = box.addComponent<LandingBox>();
    platform.boxBody = Ref<GameObject>(body);
    // The list must hold at least one material, because the body starts with the first one.
    platform.boxPlatformMaterialTypes = boxMaterials();
    renderer.setMaterial(platform.boxPlatformMaterialTypes.front());
    // Half the box's height is the distance from its centre to its top: 0.6 * 0.5 = 0.3 with the
    // default look.
    addInnerRing(scene, platform, look.boxSize.y * 0.5f, look.ringColour);
    addBoxTouchGlow(scene, platform, look.boxSize.y * 0.5f);
    return platform;
}

} // namespace

void nameBoxLayers() {
    LayerMask::setLayerName(boxLayer, boxLayerName);
    LayerMask::setLayerName(boxGroupLayer, boxGroupLayerName);
}

ObjectTemplate makeBoxGroupTemplate(const BoxGroupLook& look) {
    // The look is captured by value, since the default argument is a temporary that is gone by the
    // time the template runs. The coin and power-up templates are made once here, not once per
    // group.
    return [look, coin = makeICoinTemplate(), powerUp = makePowerUpTemplate()](Scene& scene) -> GameObject& {
        GameObject& group = scene.createGameObject("Box Group");
        group.setLayer(boxGroupLayer);
        // Only the power-up look-ahead ray uses it: a trigger, so a falling ball passes through.
        auto& area = group.addComponent<BoxCollider>(
            glm::vec3(2.f * look.boxHalfSpacing + look.boxSize.x, look.boxSize.y, look.boxSize.z),
            glm::vec3(0.f, look.boxCentreY, 0.f));
        // With the default look the area is 2 * 2 + 2.2 = 6.2 wide, reaching from x = -3.1 to 3.1,
        // the outer edges of the two boxes.
        area.setTrigger(true);
        group.addComponent<WorldResetMover>();
        auto& property = group.addComponent<BoxGroup>();
        property.iCoinObject = coin;
        property.powerUpObject = powerUp;
        LandingBox& left = makeBox(scene, group, "Left Box", -look.boxHalfSpacing, look);
        LandingBox& right = makeBox(scene, group, "Right Box", look.boxHalfSpacing, look);
        left.parentBoxGroup = Ref<BoxGroup>(property);
        right.parentBoxGroup = Ref<BoxGroup>(property);
        property.leftBox = Ref<LandingBox>(left);
        property.rightBox = Ref<LandingBox>(right);
        return group;
    };
}

} // namespace game
