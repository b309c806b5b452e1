// Physics step cost on a run's worth of colliders: 40 box groups 6 units apart along z, each a
// group collider with two landing boxes, an obstacle trigger and a pickup trigger (200 colliders),
// and the ball (a sphere on a kinematic body) flying over them. target: one step under 20 us,
// with no heap allocation once warm (reported as allocs/step). A landing ray cast is measured too.

#include "bench/support/allocationCounter.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/boxCollider.hpp"
#include "platform/physics/layerMask.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physicsWorld.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <new>

using benchsupport::allocations;

namespace {

using namespace platform;

constexpr int kGroups = 40;
constexpr float kGroupSpacing = 6.0f;
constexpr int kBoxLayer = 8;
constexpr int kGroupLayer = 9;

void buildRun(Engine& engine) {
    LayerMask::setLayerName(kBoxLayer, "boxPlatformMask");
    LayerMask::setLayerName(kGroupLayer, "boxPlatformGroupMask");
    for (int g = 0; g < kGroups; ++g) {
        GameObject& group = engine.createGameObject("BoxGroup");
        group.transform().setPosition({0.0f, 0.0f, g * kGroupSpacing});
        group.setLayer(kGroupLayer);
        group.addComponent<BoxCollider>(glm::vec3(6.0f, 1.0f, 3.0f));
        for (int side = -1; side <= 1; side += 2) {
            GameObject& box = engine.createGameObject("Box", &group.transform());
            box.transform().setLocalPosition({side * 1.5f, 0.0f, 0.0f});
            box.setLayer(kBoxLayer);
            box.addComponent<BoxCollider>(glm::vec3(1.2f, 0.4f, 1.2f));
        }
        GameObject& obstacle = engine.createGameObject("Obstacle", &group.transform());
        obstacle.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
        obstacle.transform().rotate({0, 1, 0}, 20.0f);
        obstacle.setTag("Box Obstacle");
        obstacle.addComponent<BoxCollider>(glm::vec3(0.8f)).setTrigger(true);
        GameObject& pickup = engine.createGameObject("Pickup", &group.transform());
        pickup.transform().setLocalPosition({1.5f, 0.8f, 0.0f});
        pickup.setTag("Power up");
        pickup.addComponent<SphereCollider>(0.3f).setTrigger(true);
    }
}

GameObject& buildBall(Engine& engine) {
    GameObject& ball = engine.createGameObject("Ball");
    ball.setTag("Player");
    ball.addComponent<SphereCollider>(0.25f);
    ball.addComponent<Rigidbody>().setKinematic(true);
    return ball;
}

// The ball hops from group to group along a parabola, weaving left and right.
glm::vec3 ballPositionAt(int step) {
    const float along = static_cast<float>(step % 2000) * 0.12f;
    const float hop = along / kGroupSpacing - static_cast<float>(static_cast<int>(along / kGroupSpacing));
    return {1.5f * std::sin(along * 0.3f), 0.6f + 3.0f * hop * (1.0f - hop), along};
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world;
    buildRun(engine);
    GameObject& ball = buildBall(engine);
    int step = 0;
    for (int warm = 0; warm < 50; ++warm) {
        ball.transform().setPosition(ballPositionAt(step++));
        world.fixedStep(0.02f);
    }
    const long before = allocations.load();
    for (auto _ : state) {
        ball.transform().setPosition(ballPositionAt(step++));
        world.fixedStep(0.02f);
    }
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_LandingRaycast(benchmark::State& state) {
    Engine engine;
    buildRun(engine);
    const int boxes = LayerMask::getMask("boxPlatformMask");
    int step = 0;
    for (auto _ : state) {
        RaycastHit hit;
        const glm::vec3 from = ballPositionAt(step++) + glm::vec3(0.0f, 1.0f, 0.0f);
        benchmark::DoNotOptimize(Physics::raycast(from, {0.0f, -1.0f, 0.0f}, 10.0f, boxes, &hit));
    }
}
BENCHMARK(BM_LandingRaycast)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
