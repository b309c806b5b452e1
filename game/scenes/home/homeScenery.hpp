#pragma once
// The 3D backdrop behind both menu scenes, in the chosen world type's look: the sky, fog, a light,
// a box in the middle for the showcase ball to stand on, and the world's background pieces
// around it. The home menu's camera rig sways slowly and its camera glides into place.

#include "game/prelude.hpp"
#include "game/scenes/worlds.hpp"
#include "platform/core/core.hpp"
#include "platform/render/camera.hpp"

namespace game {

struct HomeScenery {
    GameObject* cameraRig = nullptr; // sways from side to side
    GameObject* camera = nullptr;    // child of the rig: settles into place
    GameObject* stand = nullptr;     // the box the showcase stands on
    glm::vec3 showcasePosition{0.f}; // where the showcase ball's centre goes
};

// `moving`: the home menu's sway and settle; the start-up scene keeps its camera still.
HomeScenery buildHomeScenery(Scene& scene, int worldType, bool moving);

// The set-up every still view of a world shares (the menus' backdrop, the app icon): the scene's
// main camera on `object`, placed before the call, with the world's sky behind what it sees, and
// the scenery's warm sun turned by `sunAngles`.
Camera& addWorldCamera(GameObject& object, const catalogue::WorldType& world, float fieldOfView);
GameObject& addWorldSun(Scene& scene, glm::vec3 sunAngles);

} // namespace game
