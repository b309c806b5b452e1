#include "game/scenes/home/homeScenery.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/effects/postEffect.hpp"
#include "game/homeScenery/homeCameraArrival.hpp"
#include "game/homeScenery/homeCameraSway.hpp"
#include "game/scenes/sceneKit.hpp"
#include "game/scenes/worlds.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/renderSettings.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

// ---- Camera --------------------------------------------------------------------------------------
// Low and close, a little above the stand, so the ball reads large in the middle of the menu.
// The settle starts the camera 2.1 units along the rig's z from its rest. The rig's z points from
// the showcase ball to the camera, so the opening move is a push in along that line: the ball
// keeps its place on screen between the score card and PLAY and only grows into it. (A pull back
// from closer framed the ball larger than that gap, behind the PLAY button.)
constexpr glm::vec3 rigPosition{0.f, 1.5f, -6.f};
constexpr glm::vec3 cameraRest{0.f, 0.f, 0.f}; // local to the rig
// Looking below the ball puts it in the upper middle of the screen, between the score card and
// the PLAY button.
constexpr glm::vec3 lookAt{0.f, -0.25f, 0.f};
constexpr float fieldOfView = 55.f;
constexpr glm::vec3 sunAngles{45.f, 35.f, 0.f};
constexpr float swayLeft = -0.35f, swayRight = 0.35f, swaySpeed = 0.12f; // a slow breath
constexpr float settleFactor = 40.f; // times the frame time: about two thirds of a second
constexpr float fogStart = 14.f, fogEnd = 60.f;
constexpr float sceneryGloss = 0.15f; // the pieces and rings: matte, a touch of highlight
// ---- The stand -----------------------------------------------------------------------------------
constexpr glm::vec3 standPosition{0.f, -0.3f, 0.f};
constexpr glm::vec3 showcaseAbove{0.f, 0.8f, 0.f}; // a ball of radius 0.5 on the box's top (0.3 up)
// ---- Background pieces ---------------------------------------------------------------------------
struct Piece {
    glm::vec3 position;
    float scale;
    float turn; // degrees about y
};
constexpr std::array<Piece, 7> pieces{{
    {{-5.5f, -2.2f, 9.f}, 1.6f, 20.f},
    {{6.5f, -1.2f, 13.f}, 2.1f, 140.f},
    {{-11.f, 0.5f, 22.f}, 2.8f, 75.f},
    {{12.f, 2.5f, 28.f}, 3.2f, 210.f},
    {{-2.f, 5.5f, 34.f}, 2.4f, 300.f},
    {{-17.f, -3.5f, 16.f}, 2.2f, 160.f},
    {{17.f, -4.f, 12.f}, 1.8f, 45.f},
}};
constexpr glm::vec3 floorSize{200.f, 1.f, 200.f};
// The ball on its stand sits in the band the menu leaves free between the score card (its foot
// 570 below the top) and PLAY (its top 1010 above the bottom), on every screen shape: the canvas
// keeps its 1080 width on tall screens and its 1920 height on wider ones, so that band is a
// different share of the picture on each. Where the band is too short for it the camera widens
// its view (the pair shrinks, down to a floor), and a lens shift moves the pair into the band.
constexpr float menuTopInUse = 570.f;
constexpr float menuBottomInUse = 1010.f;
constexpr float showcaseMargin = 30.f;
constexpr float smallestShowcase = 0.55f;
constexpr float standHalfSize = 1.1f;

void frameShowcase(Camera& camera, glm::vec3 stand, glm::vec3 ball) {
    const glm::vec2 screen = glm::vec2(Input::screenSize());
    if (screen.x <= 0.f || screen.y <= 0.f) return;
    const float aspect = screen.x / screen.y;
    const float canvasHeight = screen.y / std::min(screen.x / 1080.f, screen.y / 1920.f);
    const float bandTop = 1.f - 2.f * (menuTopInUse + showcaseMargin) / canvasHeight;
    const float bandBottom = -1.f + 2.f * (menuBottomInUse + showcaseMargin) / canvasHeight;
    float top = -1e9f, bottom = 1e9f;
    for (const glm::vec3 p :
         {ball + glm::vec3(0.f, 0.5f, 0.f), stand + glm::vec3(-standHalfSize, -0.3f, standHalfSize),
          stand + glm::vec3(standHalfSize, -0.3f, standHalfSize),
          stand + glm::vec3(-standHalfSize, -0.3f, -standHalfSize)}) {
        const float y = camera.worldToViewportPoint(p, aspect).y * 2.f - 1.f;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
    }
    if (top <= bottom || bandTop <= bandBottom) return;
    const float scale = std::clamp((bandTop - bandBottom) / (top - bottom), smallestShowcase, 1.f);
    const float halfView = std::tan(glm::radians(camera.fieldOfView) / 2.f) / scale;
    camera.fieldOfView = glm::degrees(2.f * std::atan(halfView));
    camera.lensShift.y = (bandTop + bandBottom) / 2.f - (top + bottom) / 2.f * scale;
}

constexpr float floorCentreZ = 80.f; // from behind the camera to past the fog's end
// --------------------------------------------------------------------------------------------------

void addPiece(Scene& scene, const catalogue::HomeRecipe& recipe, const Piece& piece, glm::vec4 sceneryColour,
              bool glows) {
    GameObject& root = scene.createGameObject("Background Piece");
    root.transform().setPosition(piece.position);
    root.transform().setEulerAngles({0.f, piece.turn, 0.f});
    root.transform().setLocalScale(glm::vec3(piece.scale));
    for (int i = 0; i < recipe.partCount; ++i) {
        const catalogue::HomePiecePart& part = recipe.parts[static_cast<size_t>(i)];
        GameObject& object = scene.createGameObject(std::string(meshName(part.mesh)), &root.transform());
        object.transform().setLocalPosition(part.offset);
        object.transform().setLocalScale(glm::vec3(part.scale));
        Material m = kit::matte(part.colour.a > 0.f ? part.colour : sceneryColour, sceneryGloss);
        if (part.glassy) {
            m.transparent = true;
            m.gloss = 0.9f;
        }
        if (glows) {
            m.unlit = true;
            m.emission = glm::vec3(m.color) * 0.8f;
        }
        object.addComponent<MeshRenderer>(MeshLibrary::get(part.mesh), m);
    }
}

} // namespace

Camera& addWorldCamera(GameObject& object, const catalogue::WorldType& world, float fieldOfView) {
    object.setTag("MainCamera");
    auto& camera = object.addComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.backgroundColor = world.skyHorizon;
    camera.backgroundTopColor = world.skyTop;
    return camera;
}

GameObject& addWorldSun(Scene& scene, glm::vec3 sunAngles) {
    GameObject& lightObject = scene.createGameObject("Directional Light");
    lightObject.addComponent<Light>().color = {1.f, 0.96f, 0.9f};
    lightObject.transform().setEulerAngles(sunAngles);
    return lightObject;
}

HomeScenery buildHomeScenery(Scene& scene, int worldType, bool moving) {
    const catalogue::WorldType& world = catalogue::savedWorldType(worldType);
    HomeScenery parts;

    RenderSettings::fog.enabled = true;
    RenderSettings::fog.color = glm::vec3(world.skyHorizon);
    RenderSettings::fog.start = fogStart;
    RenderSettings::fog.end = fogEnd;

    GameObject& rig = scene.createGameObject("Camera Rig");
    rig.transform().setPosition(rigPosition);
    rig.transform().setRotation(lookRotation(rigPosition - (standPosition + showcaseAbove)));
    GameObject& cameraObject = scene.createGameObject("Main Camera", &rig.transform());
    cameraObject.transform().setLocalPosition(cameraRest);
    cameraObject.transform().lookAt(lookAt);
    Camera& camera = addWorldCamera(cameraObject, world, fieldOfView);
    frameShowcase(camera, standPosition, standPosition + showcaseAbove);
    // A soft vignette pulls the eye to the middle of the menu.
    auto& wash = cameraObject.addComponent<PostEffect>();
    wash.cameraMaterial.colorTop = {1.f, 1.f, 1.f, 0.f};
    wash.cameraMaterial.colorBottom = {1.f, 1.f, 1.f, 0.f};
    wash.cameraMaterial.vignette = 0.35f;
    if (moving) {
        auto& sway = rig.addComponent<HomeCameraSway>();
        sway.xDelta1 = swayLeft;
        sway.xDelta2 = swayRight;
        sway.smoothSpeed = swaySpeed;
        auto& settle = cameraObject.addComponent<HomeCameraArrival>();
        settle.finalCamLocalPosition = cameraRest;
        settle.positionAdaptSmooth = settleFactor;
    }
    parts.cameraRig = &rig;
    parts.camera = &cameraObject;

    addWorldSun(scene, sunAngles);

    GameObject& stand = scene.createGameObject("Stand");
    stand.transform().setPosition(standPosition);
    stand.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::platformBox), world.boxLook);
    GameObject& ring = scene.createGameObject("Stand Ring", &stand.transform());
    ring.transform().setLocalPosition({0.f, 0.31f, 0.f});
    Material ringLook = kit::matte(world.ringColor, sceneryGloss);
    ringLook.unlit = true;
    ring.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ring), ringLook);
    parts.stand = &stand;
    parts.showcasePosition = standPosition + showcaseAbove;

    for (const Piece& piece : pieces)
        addPiece(scene, world.home, piece, world.sceneryColor, world.glows);
    const catalogue::HomeFloor& floor = world.home.floor;
    if (floor.shown) {
        glm::vec4 colour = floor.fixedColour;
        if (floor.shadeOfSkyTop > 0.f) colour = glm::vec4(glm::vec3(world.skyTop) * floor.shadeOfSkyTop, 1.f);
        if (floor.shadeOfScenery > 0.f)
            colour = glm::vec4(glm::vec3(world.sceneryColor) * floor.shadeOfScenery, 1.f);
        GameObject& ground = scene.createGameObject("Floor");
        ground.transform().setPosition({0.f, floor.y, floorCentreZ});
        ground.transform().setLocalScale(floorSize);
        ground.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::groundQuad),
                                          kit::matte(colour, sceneryGloss));
    }
    return parts;
}

} // namespace game
