#include "game/runScenery/backgroundArtManager.hpp"

#include "game/run/runManager.hpp"
#include "game/runScenery/backgroundPiece.hpp"
#include "game/runScenery/runCamera.hpp"
#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "platform/core/random.hpp"
#include "platform/render/renderSettings.hpp"

#include <string>

namespace game {

void BackgroundArtManager::awake() {
    if (RunCamera* rig = Engine::current().findObjectOfType<RunCamera>())
        mainCamera = rig->getComponentInChildren<Camera>();
    if (!mainCamera) Log::warning("BackgroundArtManager: no camera under the game camera rig");
}

void BackgroundArtManager::start() {
    if (const RunManager* manager = runManager.get()) currentWorldType = manager->currentWorldType();
    if (currentWorldType < 0 || currentWorldType >= static_cast<int>(worldTypes.size())) {
        Log::warning("BackgroundArtManager: unknown world type " + std::to_string(currentWorldType) +
                     ", showing world type 0");
        currentWorldType = 0;
    }
    colourSkyAndFog();
    chooseNextRunsWorldType();
    if (RunManager* manager = runManager.get())
        manager->returnWorldToBeginning.add<&BackgroundArtManager::worldPositionResetInvoked>(this);
    buildPool();
    nextSpawnPoint = glm::vec3(0.f);
    spawnNextBackgroundArt();
}

void BackgroundArtManager::buildPool() {
    const auto n = static_cast<size_t>(currentWorldType);
    if (n >= worldTypes.size() || !worldTypes[n]) return;
    for (int i = 0; i < piecePoolSize; ++i) {
        GameObject& piece = instantiate(worldTypes[n], nextSpawnPoint, glm::quat(1.f, 0.f, 0.f, 0.f));
        piece.setActive(false);
        pool_.emplace_back(piece);
    }
}

GameObject* BackgroundArtManager::freePiece() {
    for (const Ref<GameObject>& piece : pool_)
        if (GameObject* p = piece.get(); p && !p->activeSelf()) return p;
    return nullptr;
}

void BackgroundArtManager::recycleBackgroundArt(GameObject& piece) {
    piece.setActive(false);
}

void BackgroundArtManager::colourSkyAndFog() {
    const auto n = static_cast<size_t>(currentWorldType);
    if (Camera* camera = mainCamera.get()) {
        if (n < worldTypesCameraColour.size()) camera->backgroundColor = worldTypesCameraColour[n];
        if (n < worldTypesCameraTopColour.size()) camera->backgroundTopColor = worldTypesCameraTopColour[n];
    }
    if (n < worldTypesFogColour.size()) RenderSettings::fog.color = glm::vec3(worldTypesFogColour[n]);
}

void BackgroundArtManager::chooseNextRunsWorldType() {
    const std::vector<int> owned = parseIndexList(savedState().unlockedWorldTypes());
    if (owned.size() < 2) return;
    // Draw among the owned types other than this run's: the same equal chances as drawing until
    // the pick differs, and a damaged list that repeats only the current type cannot loop forever.
    // An id this game has no world for (a damaged list) is never saved as the next run's.
    std::vector<int> others;
    for (int type : owned)
        if (type != currentWorldType && type >= 0 && type < static_cast<int>(worldTypes.size()))
            others.push_back(type);
    if (others.empty()) return;
    const int pick = others[static_cast<size_t>(Random::range(0, static_cast<int>(others.size())))];
    savedState().setCurrentWorldType(pick);
}

void BackgroundArtManager::spawnNextBackgroundArt() {
    const auto n = static_cast<size_t>(currentWorldType);
    if (n >= worldTypes.size() || !worldTypes[n]) return;
    GameObject* piece = freePiece();
    if (piece) {
        piece->transform().setPosition(nextSpawnPoint);
        if (auto* property = piece->getComponent<BackgroundPiece>())
            property->hasCalledForNewBackgroundArt = false;
        piece->setActive(true);
    } else {
        // Only when the pool is short (never in a normal run): build one more and keep it.
        piece = &instantiate(worldTypes[n], nextSpawnPoint, glm::quat(1.f, 0.f, 0.f, 0.f));
        pool_.emplace_back(*piece);
    }
    newBackgroundObject = Ref<GameObject>(*piece);
    nextSpawnPoint += glm::vec3(0.f, 0.f, pieceSpacing);
}

void BackgroundArtManager::worldPositionResetInvoked(float farthestWorldPoint) {
    (void)farthestWorldPoint;
    // A piece that asks for its successor later in this frame lands at (0, 0, 100); the chain's
    // true next point is known only once every piece has moved back, at the end of the frame.
    nextSpawnPoint = glm::vec3(0.f, 0.f, pieceSpacing);
    startRoutine(waitThenReassignNextSpawnPoint());
}

Routine BackgroundArtManager::waitThenReassignNextSpawnPoint() {
    co_await endOfFrame();
    if (GameObject* newest = newBackgroundObject.get())
        nextSpawnPoint = newest->transform().position() + glm::vec3(0.f, 0.f, pieceSpacing);
}

} // namespace game
