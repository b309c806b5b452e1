// The scene side of a frame: what the render module costs on top of the game's own updates
// (walking the renderers, culling, copying materials, particle billboards) for a scene about the
// size of a run, and the particle stepping alone.

#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"
#include "platform/render/renderModule.hpp"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

MeshPtr boxMesh() {
    MeshData data;
    data.name = "box";
    for (int i = 0; i < 8; ++i)
        data.vertices.push_back(
            {{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f}, {0, 1, 0}, {0, 0}});
    data.indices = {0, 1, 2, 1, 3, 2};
    return makeMesh(std::move(data));
}

ParticleSettings aura() {
    ParticleSettings s;
    s.rateOverTime = 120.f;
    s.lifetime = {0.6f, 1.f};
    s.startSpeed = {0.5f, 2.f};
    s.shape = EmitterShape::sphere;
    s.shapeRadius = 0.5f;
    s.gravity = 0.2f;
    s.sizeAtEnd = 0.f;
    s.colorAtEnd = {1, 1, 1, 0};
    return s;
}

// A run's worth of scene: 16 box groups along z with their pieces, scenery, and a few effects.
void buildRunLikeScene(Scene& scene, const MeshPtr& mesh) {
    GameObject& camera = scene.createGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 5.5f, -8});
    camera.transform().lookAt({0, 0, 6});
    camera.addComponent<Camera>();
    for (int group = 0; group < 16; ++group) {
        GameObject& root = scene.createGameObject("group");
        root.transform().setPosition({0, 0, 6.f * group});
        for (int piece = 0; piece < 12; ++piece) {
            GameObject& part = scene.createGameObject("piece", &root.transform());
            part.transform().setLocalPosition({piece % 2 ? 2.f : -2.f, 0.1f * piece, 0});
            part.addComponent<MeshRenderer>(mesh, Material{});
        }
    }
    for (int i = 0; i < 60; ++i) { // scenery, half of it behind the camera
        GameObject& piece = scene.createGameObject("scenery");
        piece.transform().setPosition({i % 2 ? 30.f : -30.f, 5.f, -100.f + 5.f * i});
        piece.addComponent<MeshRenderer>(mesh, Material{});
    }
    for (int i = 0; i < 4; ++i)
        scene.createGameObject("effect").addComponent<ParticleSystem>(aura());
}

void BM_RenderModuleFrame(benchmark::State& state) {
    Random::setSeed(1);
    NullRenderDevice device;
    Engine engine;
    RenderModule module(device);
    engine.addModule(&module);
    const MeshPtr mesh = boxMesh();
    engine.loadSceneNow([&](Scene& scene) { buildRunLikeScene(scene, mesh); });
    for (int i = 0; i < 120; ++i) // particles up to their steady count
        engine.tick(1.f / 60);
    for (auto _ : state) {
        module.render();
        benchmark::DoNotOptimize(module.lastFrame().meshes.data());
    }
    state.counters["meshes"] = double(module.lastFrame().meshes.size());
    state.counters["billboards"] = double(module.lastFrame().billboards.size());
}
BENCHMARK(BM_RenderModuleFrame);

void BM_ParticleStep(benchmark::State& state) {
    ParticleSimulation sim([](float lo, float hi) { return Random::range(lo, hi); });
    sim.settings = aura();
    sim.settings.maxParticles = 1000;
    sim.settings.rateOverTime = 1000.f;
    sim.play();
    const glm::mat4 emitter{1.f};
    for (int i = 0; i < 120; ++i)
        sim.step(1.f / 60, emitter);
    std::vector<Billboard> out;
    out.reserve(1000);
    for (auto _ : state) {
        sim.step(1.f / 60, emitter);
        out.clear();
        sim.appendBillboards(out, emitter);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = double(sim.particles().size());
}
BENCHMARK(BM_ParticleStep);

} // namespace

BENCHMARK_MAIN();
