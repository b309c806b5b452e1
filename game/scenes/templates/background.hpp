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

struct GameCameraLook {
    glm::vec3 offset{0.f}; // from the followed point to the rig
    float lookAhead = 6.f; // the rig looks this far down the track past the followed point
    float fieldOfView = 60.f;
    float sidewaysFollow = 1.f; // the share of the ball's x the followed point takes
    glm::vec3 powerUpPullBack{0.f};
};

// The rig sits behind and above the ball's start (its x scaled by the sideways share) by the
// look's offset, looking `lookAhead` units down the track.
GameCameraRig buildGameCamera(Scene& scene, glm::vec3 ballStart, const GameCameraLook& look);
// Once the run manager and the ball exist: the rig follows the ball, the ball asks it for shakes.
void wireGameCamera(const GameCameraRig& rig, RunManager& manager, BallBounceController& ball);

// One background piece template per world type, in the catalogue's order. Each piece spans
// 100 units of z centred on its origin and lines both sides of the track.
std::vector<ObjectTemplate> makeBackgroundPieceTemplates();

BackgroundArtManager& buildBackgroundArt(Scene& scene, RunManager& manager);

} // namespace game
