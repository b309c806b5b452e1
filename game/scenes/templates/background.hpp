#pragma once
// The run's view: the camera rig that follows the ball (with its shaking camera child), and the
// background pieces of every world type with the manager that lays them along the track.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class BallBounceController;
class RunManager;
class RunCamera;
class BackgroundArtManager;

struct GameCameraRig {
    GameObject* rig = nullptr;    // follows the ball; carries the RunCamera
    GameObject* camera = nullptr; // the camera child; carries the Camera and its CameraShaker
    RunCamera* controller = nullptr;
};

// The rig sits behind and above `ballStart` by `offset`, looking `lookAhead` units down the track.
GameCameraRig buildGameCamera(Scene& scene, glm::vec3 ballStart, glm::vec3 offset, float lookAhead,
                              float fieldOfView);
// Once the run manager and the ball exist: the rig follows the ball, the ball asks it for shakes.
void wireGameCamera(const GameCameraRig& rig, RunManager& manager, BallBounceController& ball);

// One background piece template per world type, in the catalogue's order. Each piece spans
// 100 units of z centred on its origin and lines both sides of the track.
std::vector<ObjectTemplate> makeBackgroundPieceTemplates();

BackgroundArtManager& buildBackgroundArt(Scene& scene, RunManager& manager);

} // namespace game
