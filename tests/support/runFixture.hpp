#pragma once
// A loaded "GameScene" with handles on the run's main components, for the run's scene tests.

#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxGroup.hpp"
#include "game/world/boxSpawner.hpp"
#include "game/world/landingBox.hpp"
#include "platform/physics/sphereCollider.hpp"
#include "tests/support/testGame.hpp"

#include <vector>

namespace runTest {

using namespace game;

struct RunFixture {
    testSupport::TestGame game;

    // controlType 1 = the two buttons (the first-run value), 0 = swipes.
    explicit RunFixture(int controlType = 1) {
        writeFirstRunValues(game.store());
        game.store().setInt(keys::controlType, controlType);
        game.store().setString(keys::tutorialMode, savedFalse); // a normal run, not the first one
    }

    void load() { game.loadScene("GameScene"); }
    // The run opens behind the curtain's reveal: it covers the screen and takes every touch until
    // it has slid away and hidden its canvas. The run itself has already begun behind it.
    bool revealed() {
        return game.stepUntil(
            [&] {
                const platform::GameObject* curtain = manager().loadingScreenCanvas.get();
                return !curtain || !curtain->activeSelf();
            },
            5.f);
    }
    // The spawner lays its groups in the first frame; they choose their layouts in the second.
    void startGroups() { game.step(2); }

    RunManager& manager() const { return *component<RunManager>("Game Manager"); }
    ScoreCounter& counter() const { return *component<ScoreCounter>("Game Manager"); }
    BallBounceController& ball() const { return *component<BallBounceController>("Ball"); }
    BallTrack& track() const { return *component<BallTrack>("Ball Track"); }
    BoxSpawner& spawner() const { return *component<BoxSpawner>("Box Spawner"); }

    std::vector<BoxGroup*> groups() const {
        return platform::Engine::current().findObjectsOfType<BoxGroup>();
    }
    BoxGroup* groupAtZ(float z) const {
        for (BoxGroup* g : groups())
            if (std::abs(g->transform().position().z - z) < 0.01f) return g;
        return nullptr;
    }

    // Steps until the ball is in flight at progress `t` or beyond.
    bool flyTo(float t) {
        return game.stepUntil([&] { return ball().canBounce && ball().t >= t; }, 5.f);
    }
    // Steps until the flight in progress has landed (the landing pause began).
    bool land() {
        return game.stepUntil([&] { return !ball().canBounce; }, 5.f);
    }
    // The ball touches a power-up's trigger, as it does flying through one on a box.
    void pickUpPowerUp() {
        platform::GameObject& pickup = platform::createGameObject("Power Up");
        pickup.setTag("Power up");
        auto& trigger = pickup.addComponent<platform::SphereCollider>(0.5f);
        trigger.setTrigger(true);
        ball().onTriggerEnter(trigger);
    }

    template <class T>
    T* component(const char* object) const {
        platform::GameObject* o = game.find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
};

} // namespace runTest
