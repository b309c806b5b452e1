/*
 * Builds the background scenery from a few primitives: profiles turned about the y axis, spheres,
 * boxes and a half torus. buildSceneryMesh picks the shape by id; simple pieces go straight
 * through the lathe or blobCluster helpers, while compound ones place several primitives in one
 * MeshBuilder and build it once. Parts that meet are made to overlap, and pieces drawn together,
 * such as peak and cap or trunk and crown, are separate meshes whose dimensions must be changed
 * together.
 */
#include "game/content/sceneryMeshes.hpp"

#include "game/content/meshBuilder.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace game {

namespace {

using Profile = std::vector<glm::vec2>;

struct Blob {
    glm::vec3 centre;
    float radius;
};

// Overlapping low-poly spheres, flat-shaded: the toy look of round tree crowns.
platform::MeshPtr blobCluster(MeshId id, std::initializer_list<Blob> blobs, int segments, int rings) {
    MeshBuilder b{std::string(meshName(id))};
    for (const Blob& blob : blobs) {
        b.place(blob.centre);
        b.addSphere(blob.radius, segments, rings);
    }
    // Runs once, after the last sphere, so that it covers the whole cluster.
    b.flatten();
    return b.build();
}

// Profile points are (radius, height) pairs running from bottom to top. The profiles used here
// start and end at radius 0, which closes the shape at both ends. Faceted shapes are flattened
// after the lathe has added them; smooth ones skip that step.
platform::MeshPtr lathe(MeshId id, const Profile& profile, int segments, bool smooth, float wobble = 0.f,
                        uint32_t seed = 1) {
    MeshBuilder b{std::string(meshName(id))};
    b.addLathe(profile, segments, smooth, wobble, seed);
    if (!smooth) b.flatten();
    return b.build();
}

// The peak and its cap share a seed and the heights 2.0 and up, so the cap lies flush on it.
constexpr uint32_t peakSeed = 5;

platform::MeshPtr islandRock() {
    return lathe(MeshId::islandRock,
                 {{0.f, -2.4f},
                  {0.5f, -1.9f},
                  {0.8f, -1.5f},
                  {1.3f, -0.9f},
                  {1.7f, -0.45f},
                  {2.f, -0.15f},
                  {2.05f, 0.f},
                  {0.f, 0.f}},
                 10, false, 0.12f, 3);
}

// At y = 0 the grass has radius 2.15 against the rock's 2.05, so its edge overhangs the rock
// before wobble is applied.
platform::MeshPtr islandGrass() {
    return lathe(MeshId::islandGrass,
                 {{0.f, 0.f}, {2.15f, 0.f}, {2.2f, 0.1f}, {1.8f, 0.25f}, {0.9f, 0.33f}, {0.f, 0.35f}}, 12,
                 false, 0.05f, 4);
}

platform::MeshPtr coralPillar() {
    MeshBuilder b{std::string(meshName(MeshId::coralPillar))};
    Profile profile{{0.f, 0.f}};
    // Nine rings, 0.4 apart, from y = 0 to 3.2. The sine swells the radius between 0.32 and 0.52:
    // k = 0 gives 0.42 and k = 1 about 0.52. The two points added afterwards round off the top.
    for (int k = 0; k <= 8; ++k)
        profile.push_back(
            {0.42f + 0.1f * std::sin(static_cast<float>(k) * 1.7f), static_cast<float>(k) * 0.4f});
    profile.push_back({0.25f, 3.4f});
    profile.push_back({0.f, 3.5f});
    b.addLathe(profile, 14, true);
    // Both knobs are sunk into the pillar: this one reaches in to 0.45 - 0.25 = 0.2 from the axis,
    // well inside the pillar's smallest radius of 0.32.
    b.place({0.45f, 1.6f, 0.f});
    b.addSphere(0.25f, 10, 6);
    b.place({-0.4f, 2.4f, 0.1f});
    b.addSphere(0.22f, 10, 6);
    return b.build();
}

platform::MeshPtr bubble() {
    MeshBuilder b{std::string(meshName(MeshId::bubble))};
    b.addSphere(0.5f, 18, 10);
    return b.build();
}

platform::MeshPtr neonArch() {
    MeshBuilder b{std::string(meshName(MeshId::neonArch))};
    // The torus lies in xz; a quarter turn about x stands its upper half up in the xy plane.
    b.place(glm::rotate(glm::mat4(1.f), glm::radians(-90.f), glm::vec3(1.f, 0.f, 0.f)));
    // Sweeping only 180 degrees leaves two open ends, at x = -2.5 and 2.5 on y = 0. This is why
    // meshIsClosed excludes the arch.
    b.addTorus(2.5f, 0.12f, 32, 8, 180.f);
    return b.build();
}

platform::MeshPtr neonGrid() {
    MeshBuilder b{std::string(meshName(MeshId::neonGrid))};
    // Five bars each way at -2, -1, 0, 1 and 2 outline a 4 x 4 grid of unit cells. Each bar is
    // 4.06 long, the 4 unit span plus half a bar's width at both ends, so the outer corners meet
    // flush. Lifting by 0.03, half the thickness, rests them on y = 0.
    for (int i = 0; i <= 4; ++i) {
        const float at = -2.f + static_cast<float>(i);
        b.place({at, 0.03f, 0.f});
        b.addBevelledBox({0.06f, 0.06f, 4.06f}, 0.f);
        b.place({0.f, 0.03f, at});
        b.addBevelledBox({4.06f, 0.06f, 0.06f}, 0.f);
    }
    return b.build();
}

platform::MeshPtr snowyPeak() {
    return lathe(MeshId::snowyPeak,
                 {{0.f, 0.f}, {3.f, 0.f}, {2.4f, 0.9f}, {1.7f, 2.f}, {1.05f, 3.f}, {0.5f, 3.8f}, {0.f, 4.3f}},
                 9, false, 0.14f, peakSeed);
}

platform::MeshPtr snowCap() {
    constexpr float over = 1.05f; // just proud of the rock so it never flickers through
    // Segments and wobble must match snowyPeak as well as the seed, or the facets of the two would
    // no longer line up. Scaling widens the cap from 1.7 to 1.785 at y = 2 but does nothing at
    // radius 0, so the tip is raised separately, from 4.3 to 4.36. The underside dips to 1.9 on
    // the axis, inside the rock.
    return lathe(MeshId::snowCap,
                 {{0.f, 1.9f}, {1.7f * over, 2.f}, {1.05f * over, 3.f}, {0.5f * over, 3.8f}, {0.f, 4.36f}}, 9,
                 false, 0.14f, peakSeed);
}

platform::MeshPtr pineFoliage() {
    MeshBuilder b{std::string(meshName(MeshId::pineFoliage))};
    // Each cone starts below the tip of the one beneath and is wider than it there, which makes
    // the overhanging tiers. At y = 1.2 the lowest cone has narrowed to about 0.42 while the next
    // begins at 0.8.
    b.addLathe({{0.f, 0.5f}, {1.f, 0.5f}, {0.f, 1.7f}}, 9, false);
    b.addLathe({{0.f, 1.2f}, {0.8f, 1.2f}, {0.f, 2.3f}}, 9, false);
    b.addLathe({{0.f, 1.9f}, {0.6f, 1.9f}, {0.f, 2.9f}}, 9, false);
    b.flatten();
    return b.build();
}

platform::MeshPtr dune() {
    MeshBuilder b{std::string(meshName(MeshId::dune))};
    // Stretches the round profile along x, so a base radius of 2 becomes 4.4 along x and stays 2
    // along z.
    b.place({0.f, 0.f, 0.f}, {2.2f, 1.f, 1.f});
    b.addLathe({{0.f, 0.f}, {2.f, 0.f}, {1.8f, 0.22f}, {1.3f, 0.5f}, {0.7f, 0.68f}, {0.f, 0.74f}}, 16, true);
    return b.build();
}

// The quick drops in radius between y = 0.9 and 1, and again between 2 and 2.1, form ledges
// between steeper cliffs.
platform::MeshPtr mesa() {
    return lathe(MeshId::mesa,
                 {{0.f, 0.f},
                  {2.3f, 0.f},
                  {2.1f, 0.9f},
                  {1.9f, 1.f},
                  {1.75f, 2.f},
                  {1.55f, 2.1f},
                  {1.5f, 2.7f},
                  {0.f, 2.7f}},
                 10, false, 0.07f, 9);
}

platform::MeshPtr cactus() {
    MeshBuilder b{std::string(meshName(MeshId::cactus))};
    const Profile stem{{0.f, 0.f}, {0.28f, 0.f}, {0.28f, 1.9f}, {0.24f, 2.08f}, {0.14f, 2.2f}, {0.f, 2.24f}};
    const Profile arm{{0.f, 0.f}, {0.17f, 0.f}, {0.17f, 0.7f}, {0.14f, 0.82f}, {0.08f, 0.9f}, {0.f, 0.92f}};
    const Profile elbow{{0.f, 0.f}, {0.15f, 0.f}, {0.15f, 0.5f}, {0.f, 0.5f}};
    b.addLathe(stem, 10, true);
    for (const float side : {1.f, -1.f}) {
        // Arms start at different heights, so their tops end at 1.92 and 1.62, both below the
        // stem's 2.24.
        const float height = side > 0.f ? 1.f : 0.7f;
        // The elbow lies along x from the stem's axis out to the arm.
        b.place(glm::rotate(glm::translate(glm::mat4(1.f), {0.f, height + 0.05f, 0.f}),
                            glm::radians(-90.f * side), glm::vec3(0.f, 0.f, 1.f)));
        b.addLathe(elbow, 8, true);
        // The arm spans 0.38 to 0.72 from the stem's axis, so the elbow's end at 0.5 is buried
        // inside it.
        b.place({0.55f * side, height, 0.f});
        b.addLathe(arm, 8, true);
    }
    return b.build();
}

platform::MeshPtr hill() {
    return lathe(MeshId::hill, {{0.f, 0.f}, {3.2f, 0.f}, {2.8f, 0.45f}, {2.f, 1.f}, {1.f, 1.4f}, {0.f, 1.5f}},
                 20, true);
}

} // namespace

platform::MeshPtr buildSceneryMesh(MeshId id) {
    switch (id) {
    case MeshId::islandRock:
        return islandRock();
    case MeshId::islandGrass:
        return islandGrass();
    case MeshId::roundTreeCrown:
        // The main sphere reaches down to 1.5 - 0.7 = 0.8, so a treeTrunk 1.2 tall ends inside the
        // crown.
        return blobCluster(
            id, {{{0.f, 1.5f, 0.f}, 0.7f}, {{0.45f, 1.3f, 0.2f}, 0.5f}, {{-0.4f, 1.35f, -0.2f}, 0.5f}}, 10,
            6);
    case MeshId::treeTrunk:
        return lathe(id, {{0.f, 0.f}, {0.16f, 0.f}, {0.11f, 1.2f}, {0.f, 1.2f}}, 8, false);
    case MeshId::coralPillar:
        return coralPillar();
    case MeshId::bubble:
        return bubble();
    case MeshId::neonArch:
        return neonArch();
    case MeshId::neonGrid:
        return neonGrid();
    case MeshId::snowyPeak:
        return snowyPeak();
    case MeshId::snowCap:
        return snowCap();
    case MeshId::pineFoliage:
        return pineFoliage();
    case MeshId::dune:
        return dune();
    case MeshId::mesa:
        return mesa();
    case MeshId::cactus:
        return cactus();
    case MeshId::hill:
        return hill();
    case MeshId::bigTreeCrown:
        // The central sphere's bottom is at 2.9 - 1.3 = 1.6, which hides the top of bigTreeTrunk
        // at 2.3.
        return blobCluster(id,
                           {{{0.f, 2.9f, 0.f}, 1.3f},
                            {{0.9f, 2.5f, 0.3f}, 0.9f},
                            {{-0.85f, 2.55f, -0.3f}, 0.9f},
                            {{0.2f, 3.6f, -0.2f}, 0.8f},
                            {{-0.2f, 2.4f, 0.8f}, 0.8f}},
                           12, 8);
    case MeshId::bigTreeTrunk:
        return lathe(id, {{0.f, 0.f}, {0.42f, 0.f}, {0.3f, 0.25f}, {0.24f, 2.3f}, {0.f, 2.3f}}, 10, false);
    default:
        // buildMesh passes this null on to its caller, so a new id needs a case here or in
        // buildCoreMesh.
        return nullptr;
    }
}

} // namespace game
