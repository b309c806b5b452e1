#pragma once
// Lays the run's background pieces end to end along z, 100 units apart, in the look of this run's
// world type, colours the sky and fog for it, and picks another owned world type for the next run
// so that a player who owns several sees them in turn. Pieces ask for their successor as the ball
// comes near; after a world reset the chain goes on from the newest piece.
// Pieces are built once, when the run starts, and reused: a piece the ball has passed goes back
// to the pool and is laid again further on, so the flights never stop to build scenery.

#include "game/prelude.hpp"
#include "game/runScenery/backgroundPiece.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/camera.hpp"

#include <vector>

namespace game {

class RunManager;

class BackgroundArtManager : public BackgroundPool {
  public:
    static constexpr float pieceSpacing = 100.f;
    // At most three pieces are in use at once (behind, under and ahead of the ball); one spare
    // makes the repeat of a piece's layout 400 units long.
    static constexpr int piecePoolSize = 4;

    std::vector<ObjectTemplate> worldTypes;
    std::vector<Color> worldTypesCameraColour;
    // The sky's top colour by world type: the camera draws its sky as a gradient.
    std::vector<Color> worldTypesCameraTopColour;
    std::vector<Color> worldTypesFogColour;
    Ref<RunManager> runManager;
    glm::vec3 nextSpawnPoint{0.f};
    Ref<Camera> mainCamera;
    int currentWorldType = 0;
    Ref<GameObject> newBackgroundObject;

    void awake() override;
    void start() override;

    void spawnNextBackgroundArt() override;
    void worldPositionResetInvoked(float farthestWorldPoint);
    Routine waitThenReassignNextSpawnPoint();
    void recycleBackgroundArt(GameObject& piece) override;

  private:
    void colourSkyAndFog();
    void chooseNextRunsWorldType();
    void buildPool();
    GameObject* freePiece();

    RefList<GameObject> pool_;

    HOPLINE_FIELDS(worldTypes, worldTypesCameraColour, worldTypesCameraTopColour, worldTypesFogColour,
                   runManager, nextSpawnPoint, mainCamera, currentWorldType, newBackgroundObject, pool_)
};

} // namespace game
