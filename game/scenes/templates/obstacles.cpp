#include "game/scenes/templates/obstacles.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/effects/timedRemoval.hpp"
#include "game/scenes/sceneKit.hpp"
#include "game/world/boxObstacle.hpp"
#include "game/world/glassBox.hpp"
#include "game/world/obstacleKinds.hpp"
#include "game/world/obstacleMarker.hpp"
#include "game/world/plasmaBox.hpp"
#include "game/world/shardScatter.hpp"
#include "game/world/slidingBox.hpp"
#include "platform/physics/boxCollider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"

namespace game {
namespace {

// ---- Tuning -------------------------------------------------------------------------------------
// Every obstacle stands on the top of its box (0.3 above the box centre) and fills most of it, so
// a ball coming down on that box meets it, and the other box of the group stays clear.
constexpr float boxTop = 0.3f;
constexpr glm::vec3 obstacleSize{1.7f, 1.5f, 1.7f};
constexpr Color slidingBoxColour = boxObstacleKind.colour;
constexpr Color glassColour = glassBoxKind.colour;
constexpr Color plasmaColour = plasmaBoxKind.colour;
// Every hazard wears dark bands across its faces: a pattern no box has, and a luminance of its
// own, so it is told from the boxes by more than its hue (against light and mid-tone boxes the
// bands, against dark ones the bright face).
constexpr Color hazardBandColour{0.06f, 0.02f, 0.07f, 1.f};
constexpr float hazardBandPairs = 2.f; // per face
// Shards: a 2 x 2 x 2 block of pieces, all within the push's reach of 1 from the centre.
constexpr float shardOffset = 0.4f;
constexpr float shardRadius = 0.3f;
constexpr float shardsHideAfter = 3.f; // fallen out of sight by then
// The obstacles' painted surface.
constexpr float solidGloss = 0.6f;
constexpr float solidRim = 0.3f;
// -------------------------------------------------------------------------------------------------

constexpr glm::vec3 obstacleCentre{0.f, boxTop + obstacleSize.y * 0.5f, 0.f};

Material banded(Material look) {
    look.pattern = SurfacePattern::stripes;
    look.secondaryColor = hazardBandColour;
    look.patternScale = hazardBandPairs;
    return look;
}

GameObject& body(Scene& scene, GameObject& parent, const char* name, MeshId mesh, const Material& look,
                 glm::vec3 scale) {
    GameObject& o = scene.createGameObject(name, &parent.transform());
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(MeshLibrary::get(mesh), look);
    return o;
}

void markObstacle(GameObject& o) {
    o.addComponent<ObstacleMarker>().objectHeight = obstacleSize.y;
}

ParticleSettings slideSparks() {
    return kit::burst({.count = 30,
                       .duration = 0.4f,
                       .lifetime = {0.2f, 0.45f},
                       .speed = {3.f, 7.f},
                       .size = {0.08f, 0.2f},
                       .colour = {1.f, 0.85f, 0.4f, 1.f},
                       .colourAtEnd = {1.f, 0.4f, 0.1f, 0.f},
                       .radius = 0.6f,
                       .gravity = 1.f,
                       .billboard = BillboardShape::spark});
}

} // namespace

ObjectTemplate makeBoxObstacleTemplate() {
    return [](Scene& scene) -> GameObject& {
        GameObject& root = scene.createGameObject(std::string(boxObstacleKind.name));
        markObstacle(root);
        // First child: the sliding box, at the middle of its box and hidden until the ball nears.
        GameObject& sliding = scene.createGameObject("Sliding Box", &root.transform());
        sliding.setTag(std::string(boxObstacleKind.lethalTag));
        sliding.transform().setLocalPosition(obstacleCentre);
        sliding.addComponent<BoxCollider>(obstacleSize).setTrigger(true);
        sliding.addComponent<AudioSource>(SoundLibrary::get(SoundId::slideArrival));
        sliding.addComponent<SlidingBox>();
        body(scene, sliding, "Body", MeshId::cube,
             banded(kit::lit(slidingBoxColour, solidGloss, solidRim, {0.15f, 0.02f, 0.13f})), obstacleSize);
        sliding.setActive(false);
        GameObject& spark = scene.createGameObject("Slide Spark", &root.transform());
        spark.transform().setLocalPosition({0.f, boxTop, 0.f});
        spark.addComponent<ParticleSystem>(slideSparks());
        spark.setActive(false);
        root.addComponent<BoxObstacle>().slideSpark = Ref<GameObject>(spark);
        return root;
    };
}

ObjectTemplate makeGlassBoxTemplate() {
    return [](Scene& scene) -> GameObject& {
        GameObject& glass = scene.createGameObject(std::string(glassBoxKind.name));
        glass.setTag(std::string(glassBoxKind.lethalTag));
        markObstacle(glass);
        glass.addComponent<BoxCollider>(obstacleSize, obstacleCentre).setTrigger(true);
        glass.addComponent<AudioSource>(SoundLibrary::get(SoundId::glassBreak));
        Material glassLook = banded(kit::lit(glassColour, 1.f, 0.8f));
        glassLook.transparent = true;
        GameObject& whole = body(scene, glass, "Smooth Glass", MeshId::cube, glassLook, obstacleSize);
        whole.transform().setLocalPosition(obstacleCentre);

        GameObject& broken = scene.createGameObject("Broken Glass", &glass.transform());
        broken.transform().setLocalPosition(obstacleCentre);
        int index = 0;
        for (float x : {-shardOffset, shardOffset})
            for (float y : {-shardOffset, shardOffset})
                for (float z : {-shardOffset, shardOffset}) {
                    GameObject& shard = body(scene, broken, "Shard", glassShard(index++), glassLook,
                                             glm::vec3(shardRadius * 2.f));
                    shard.setTag("Broken Glass Part");
                    shard.transform().setLocalPosition({x, y, z});
                    shard.addComponent<SphereCollider>(0.5f);
                    shard.addComponent<Rigidbody>();
                }
        broken.addComponent<ShardScatter>();
        auto& cleanUp = broken.addComponent<TimedRemoval>();
        cleanUp.isForDeactivating = true;
        cleanUp.isOneTime = true;
        cleanUp.lifespan = shardsHideAfter;
        broken.setActive(false);

        auto& property = glass.addComponent<GlassBox>();
        property.smoothGlass = Ref<GameObject>(whole);
        property.brokenGlass = Ref<GameObject>(broken);
        return glass;
    };
}

ObjectTemplate makePlasmaBoxTemplate() {
    return [](Scene& scene) -> GameObject& {
        GameObject& plasma = scene.createGameObject(std::string(plasmaBoxKind.name));
        // The buzz and the destroyer field on one object: the touch reaches both.
        plasma.setTag(std::string(plasmaBoxKind.lethalTag));
        markObstacle(plasma);
        plasma.addComponent<BoxCollider>(obstacleSize, obstacleCentre).setTrigger(true);
        plasma.addComponent<AudioSource>(SoundLibrary::get(SoundId::plasmaBuzz));
        plasma.addComponent<PlasmaBox>();
        // Unlit, it shows its colour flat; a glow on top would wash its bands out.
        Material look = banded(kit::lit(plasmaColour, solidGloss, solidRim));
        look.unlit = true;
        body(scene, plasma, "Core", MeshId::cube, look, obstacleSize * 0.7f)
            .transform()
            .setLocalPosition(obstacleCentre);
        Material field = kit::lit({plasmaColour.r, plasmaColour.g, plasmaColour.b, 0.3f}, solidGloss,
                                  solidRim, glm::vec3(plasmaColour) * 0.4f);
        field.additive = true;
        field.transparent = true;
        body(scene, plasma, "Field", MeshId::cube, field, obstacleSize)
            .transform()
            .setLocalPosition(obstacleCentre);
        return plasma;
    };
}

ObjectTemplate makeObstacleTemplate(const ObstacleKind& kind) {
    if (&kind == &boxObstacleKind) return makeBoxObstacleTemplate();
    if (&kind == &glassBoxKind) return makeGlassBoxTemplate();
    if (&kind == &plasmaBoxKind) return makePlasmaBoxTemplate();
    Log::error("No template for the obstacle kind " + std::string(kind.name));
    return {};
}

} // namespace game
