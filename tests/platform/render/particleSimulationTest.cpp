/*
 * Steps particle systems by hand with fixed time steps and checks how many particles live, where
 * they are and when the system ends. Most tests replace the random source with midpoint, so counts
 * and positions can be worked out beforehand; the last one uses the seeded engine generator. The
 * usual order is settings, play(), step(), then a look at particles() or at the billboards made
 * from them.
 */
#include "platform/render/particleSimulation.hpp"

#include "platform/core/random.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A fixed "random" draw (the middle of every range) so counts and positions are exact.
float midpoint(float lo, float hi) {
    return (lo + hi) * 0.5f;
}

const glm::mat4 identity{1.f};

// One burst at time 0, no steady emission and no looping, so every particle comes from that burst.
// Tests adjust the returned settings before they call play().
ParticleSimulation burstOnly(int count, float lifetime = 1.f) {
    ParticleSimulation sim(midpoint);
    sim.settings.rateOverTime = 0.f;
    sim.settings.bursts = {{0.f, count}};
    sim.settings.lifetime = {lifetime, lifetime};
    sim.settings.loop = false;
    return sim;
}

} // namespace

TEST(ParticleSimulation, BurstEmitsItsCountOnceOnTheFirstStep) {
    auto sim = burstOnly(12, 5.f);
    sim.play();
    sim.step(1.f / 60, identity);
    // Lifetime is 5 s and the test covers about half a second, so a changed count would mean a
    // second emission and not a death.
    EXPECT_EQ(sim.particles().size(), 12u);
    for (int i = 0; i < 30; ++i)
        sim.step(1.f / 60, identity);
    EXPECT_EQ(sim.particles().size(), 12u);
}

TEST(ParticleSimulation, LoopingBurstsRepeatEveryCycleAndRateEmitsSteadily) {
    ParticleSimulation sim(midpoint);
    sim.settings.duration = 0.5f;
    sim.settings.rateOverTime = 0.f;
    sim.settings.bursts = {{0.f, 3}, {0.25f, 2}};
    sim.settings.lifetime = {10.f, 10.f};
    sim.play();
    // Each 0.5 s cycle emits 3 + 2, so two make 10. Steps of 0.125 are exact in binary, so the
    // clock reaches 1.0 without rounding into the third cycle.
    for (int i = 0; i < 8; ++i) // exactly one second: two whole cycles, the third not begun
        sim.step(0.125f, identity);
    EXPECT_EQ(sim.particles().size(), 10u);

    ParticleSimulation steady(midpoint);
    steady.settings.rateOverTime = 30.f;
    steady.settings.lifetime = {10.f, 10.f};
    steady.play();
    for (int i = 0; i < 120; ++i)
        steady.step(1.f / 60, identity);
    // 30 a second for 2 s is 60; the margin of 1 is for 1/60, which a float cannot hold exactly.
    EXPECT_NEAR(static_cast<double>(steady.particles().size()), 60.0, 1.0);
}

TEST(ParticleSimulation, StandsStillWithoutTimeAndMovesWithIt) {
    auto sim = burstOnly(1, 5.f);
    sim.settings.shape = EmitterShape::cone;
    sim.settings.coneAngle = 0.f;
    sim.settings.startSpeed = {2.f, 2.f};
    sim.play();
    sim.step(1.f / 60, identity);
    // A copy, because the particle itself changes in the steps that follow.
    const Particle start = sim.particles().at(0);

    for (int i = 0; i < 30; ++i)
        sim.step(0.f, identity);
    EXPECT_EQ(sim.particles().at(0).position, start.position);
    EXPECT_EQ(sim.particles().at(0).age, start.age);

    sim.step(0.5f, identity);
    // A cone of angle 0 shoots straight along z: 2 units a second for 0.5 s is 1.
    EXPECT_NEAR(sim.particles().at(0).position.z - start.position.z, 1.f, 1e-5f);
}

TEST(ParticleSimulation, StopEndsEmissionButLiveParticlesFinish) {
    ParticleSimulation sim(midpoint);
    sim.settings.rateOverTime = 60.f;
    sim.settings.lifetime = {0.5f, 0.5f};
    sim.play();
    for (int i = 0; i < 30; ++i)
        sim.step(1.f / 60, identity);
    const size_t alive = sim.particles().size();
    ASSERT_GT(alive, 0u);

    sim.stop();
    EXPECT_FALSE(sim.isPlaying());
    sim.step(1.f / 60, identity);
    EXPECT_GT(sim.particles().size(), 0u);
    EXPECT_LE(sim.particles().size(), alive);
    // Together with the step above this is 31/60 s, just over the 0.5 s lifetime, so even a
    // particle born right before stop() is gone.
    for (int i = 0; i < 30; ++i)
        sim.step(1.f / 60, identity);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSimulation, OneCycleSystemPlaysUntilItsLastParticleDies) {
    auto sim = burstOnly(4, 1.f);
    sim.settings.duration = 0.2f;
    sim.play();
    sim.step(0.3f, identity);
    EXPECT_FALSE(sim.isEmitting());
    EXPECT_TRUE(sim.isPlaying());
    // The second step alone is shorter than the 1 s lifetime. The particles die because the part
    // of the first step after their birth counts towards their age, which makes up to 1.1 s.
    sim.step(0.8f, identity);
    EXPECT_FALSE(sim.isPlaying());
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSimulation, NeverHoldsMoreThanMaxParticles) {
    auto sim = burstOnly(500);
    sim.settings.maxParticles = 50;
    sim.play();
    // One burst asks for 500 at once, so the limit has to hold within a single step.
    sim.step(1.f / 60, identity);
    EXPECT_EQ(sim.particles().size(), 50u);
}

TEST(ParticleSimulation, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    const glm::mat4 moved = glm::translate(identity, glm::vec3(10.f, 0.f, 0.f));
    for (SimulationSpace space : {SimulationSpace::local, SimulationSpace::world}) {
        auto sim = burstOnly(1, 5.f);
        sim.settings.startSpeed = {0.f, 0.f};
        sim.settings.space = space;
        sim.play();
        sim.step(1.f / 60, identity); // emitted at the origin
        std::vector<Billboard> out;
        // The emitter moves just for this call. A local particle is placed by the matrix given now
        // and shows at x = 10; a world one stays where it was emitted.
        sim.appendBillboards(out, moved);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_FLOAT_EQ(out[0].position.x, space == SimulationSpace::local ? 10.f : 0.f);
    }
}

TEST(ParticleSimulation, GravityPullsDownAndSizeAndColourFollowLife) {
    auto sim = burstOnly(1, 2.f);
    sim.settings.startSpeed = {0.f, 0.f};
    sim.settings.gravity = 1.f;
    sim.settings.sizeAtEnd = 0.f;
    sim.settings.colorAtEnd = glm::vec4(1.f, 1.f, 1.f, 0.f);
    sim.play();
    // A tiny first step emits the particle with almost no age, so after the next one it is 1 s
    // into its 2 s life.
    sim.step(1e-4f, identity);
    sim.step(1.f, identity);
    ASSERT_EQ(sim.particles().size(), 1u);
    // A setting of 1 stands for full gravity, not 1 unit: after a second the fall must be faster
    // than 9.
    EXPECT_LT(sim.particles()[0].velocity.y, -9.f);

    std::vector<Billboard> out;
    sim.appendBillboards(out, identity);
    EXPECT_NEAR(out[0].size, 0.5f, 1e-3f); // half-way through its life
    EXPECT_NEAR(out[0].color.a, 0.5f, 1e-3f);
}

TEST(ParticleSimulation, SameEngineSeedGivesTheSameEffect) {
    auto run = [] {
        // The generator is shared static state, so each run sets the seed again; without that the
        // second run would continue the first one's sequence.
        Random::setSeed(42);
        ParticleSimulation sim([](float lo, float hi) { return Random::range(lo, hi); });
        sim.settings.shape = EmitterShape::sphere;
        sim.settings.shapeRadius = 1.f;
        sim.settings.startSpeed = {1.f, 3.f};
        sim.settings.rateOverTime = 50.f;
        sim.play();
        for (int i = 0; i < 30; ++i)
            sim.step(1.f / 60, identity);
        std::vector<glm::vec3> positions;
        for (const Particle& p : sim.particles())
            positions.push_back(p.position);
        return positions;
    };
    const auto first = run();
    ASSERT_FALSE(first.empty());
    // Positions are compared exactly: the same draws and the same steps must give the same floats.
    EXPECT_EQ(run(), first);
    EXPECT_NE(first.front(), first.back()); // really drawn at random, not all alike
}
