/*
 * Turns a mesh id into finished geometry and keeps one shared copy per id. A request to the
 * library locks the cache and, if the slot is empty, runs the recipes: the core ones here are
 * tried first, and an id they don't know goes on to the scenery recipes. Names and closed flags
 * come from tables expanded from the same list as the enum, so an id's integer value indexes the
 * tables and the cache alike.
 */
#include "game/content/meshLibrary.hpp"

#include "game/content/meshBuilder.hpp"
#include "game/content/sceneryMeshes.hpp"

#include <array>
#include <cassert>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <mutex>
#include <string>
#include <vector>

namespace game {

namespace {

MeshBuilder builderFor(MeshId id) {
    return MeshBuilder{std::string(meshName(id))};
}

platform::MeshPtr coin() {
    MeshBuilder b = builderFor(MeshId::coin);
    // Profile of half the coin's cross-section: a shallow face inside a raised rim, with a
    // bevelled edge; the lathe's y axis is turned to face the camera (+z).
    b.place(glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
    b.addLathe({{0.f, -0.045f},
                {0.36f, -0.045f},
                {0.4f, -0.06f},
                {0.47f, -0.06f},
                {0.5f, -0.035f},
                {0.5f, 0.035f},
                {0.47f, 0.06f},
                {0.4f, 0.06f},
                {0.36f, 0.045f},
                {0.f, 0.045f}},
               28, false);
    // Has to follow the lathe, since it works on the vertices already added.
    b.flatten();
    return b.build();
}

platform::MeshPtr powerUpGem() {
    MeshBuilder b = builderFor(MeshId::powerUpGem);
    constexpr int sides = 8;
    constexpr float girdle = 0.45f, table = 0.26f, crownHeight = 0.28f, tip = -0.62f;
    const glm::vec3 inside{0.f, 0.f, 0.f};
    // The turn is a fraction of one side: with 8 sides, 0.5 shifts the points by 22.5 degrees, so
    // t[i] sits midway between g[i] and g[j].
    auto ring = [](float radius, float y, float turn) {
        std::vector<glm::vec3> points;
        for (int i = 0; i < sides; ++i) {
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + turn) / sides;
            points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
        return points;
    };
    const auto g = ring(girdle, 0.f, 0.f), t = ring(table, crownHeight, 0.5f);
    const glm::vec3 bottom{0.f, tip, 0.f}, top{0.f, crownHeight, 0.f};
    for (int i = 0; i < sides; ++i) {
        // Wraps the last side back to point 0, which closes the gem.
        const int j = (i + 1) % sides;
        // Four facets per side: one down to the tip, two forming the zigzag band between the
        // offset rings, and one closing the flat top. The origin lies within the solid, so it
        // serves as the inside point for them all.
        b.addFacet(g[i], g[j], bottom, inside);
        b.addFacet(g[i], g[j], t[i], inside);
        b.addFacet(t[i], t[j], g[j], inside);
        b.addFacet(t[i], t[j], top, inside);
    }
    return b.build();
}

platform::MeshPtr glassShardMesh(MeshId id, int index) {
    MeshBuilder b = builderFor(id);
    // A few corners at increasing angles round an ellipse always make a convex outline.
    uint32_t state = 7919u * static_cast<uint32_t>(index + 1);
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1. The seed
    // depends only on the index, so a shard has the same shape on every run; adding or reordering
    // draws changes the shapes.
    auto random01 = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    };
    const int corners = 3 + index % 3;
    const float rx = 0.25f + 0.2f * random01(), rz = 0.2f + 0.15f * random01();
    std::vector<glm::vec2> outline;
    for (int i = 0; i < corners; ++i) {
        // The jitter stays below 0.7 of a step, so corners can't swap order: with 4 corners,
        // corner 1 falls between 90 and 153 degrees and corner 2 starts at 180.
        const float a =
            glm::two_pi<float>() * (static_cast<float>(i) + 0.7f * random01()) / static_cast<float>(corners);
        outline.push_back({rx * std::cos(a), rz * std::sin(a)});
    }
    const float thickness = 0.06f + 0.06f * random01();
    // The prism grows upwards from y = 0, so lowering it by half its thickness first centres the
    // shard on the origin.
    b.place({0.f, -thickness * 0.5f, 0.f});
    b.addPrism(outline, thickness);
    return b.build();
}

platform::MeshPtr buildCoreMesh(MeshId id) {
    MeshBuilder b = builderFor(id);
    switch (id) {
    case MeshId::ball:
        b.addSphere(0.5f, 32, 16);
        break;
    case MeshId::glowSphere:
        b.addSphere(0.5f, 24, 12);
        break;
    case MeshId::platformBox:
        b.addBevelledBox({2.2f, 0.6f, 2.2f}, 0.12f, 2);
        break;
    case MeshId::cube:
        b.addBevelledBox({1.f, 1.f, 1.f}, 0.1f, 2);
        break;
    case MeshId::ring:
        // Thin and seen from above: 32 segments read as round, and every box group has one, so
        // its triangles are a large share of a frame's (each costs the rasteriser memory).
        b.addTorus(1.2f, 0.07f, 32, 6);
        break;
    case MeshId::coin:
        return coin();
    case MeshId::powerUpGem:
        return powerUpGem();
    case MeshId::glassShard0:
    case MeshId::glassShard1:
    case MeshId::glassShard2:
    case MeshId::glassShard3:
    case MeshId::glassShard4:
        // Relies on the five shard ids being consecutive in the mesh list.
        return glassShardMesh(id, static_cast<int>(id) - static_cast<int>(MeshId::glassShard0));
    case MeshId::quad:
        b.addQuad({1.f, 1.f});
        break;
    case MeshId::groundQuad:
        b.place(glm::rotate(glm::mat4(1.f), glm::radians(-90.f), glm::vec3(1.f, 0.f, 0.f)));
        b.addQuad({1.f, 1.f});
        break;
    default:
        // Null tells buildMesh to try the scenery recipes.
        return nullptr;
    }
    return b.build();
}

} // namespace

bool meshIsClosed(MeshId id) {
    static constexpr std::array<bool, meshCount> closed{
#define HOPLINE_MESH_CLOSED(name, isClosed) isClosed,
        HOPLINE_MESHES(HOPLINE_MESH_CLOSED)
#undef HOPLINE_MESH_CLOSED
    };
    assert(static_cast<size_t>(id) < closed.size());
    return closed[static_cast<size_t>(id)];
}

std::string_view meshName(MeshId id) {
    static constexpr std::array<std::string_view, meshCount> names{
#define HOPLINE_MESH_NAME(name, closed) #name,
        HOPLINE_MESHES(HOPLINE_MESH_NAME)
#undef HOPLINE_MESH_NAME
    };
    assert(static_cast<size_t>(id) < names.size());
    return names[static_cast<size_t>(id)];
}

platform::MeshPtr buildMesh(MeshId id) {
    if (platform::MeshPtr mesh = buildCoreMesh(id)) return mesh;
    return buildSceneryMesh(id);
}

platform::MeshPtr MeshLibrary::get(MeshId id) {
    static std::mutex mutex;
    static std::array<platform::MeshPtr, meshCount> meshes;
    const auto index = static_cast<size_t>(id);
    assert(index < meshes.size() && "an id outside the mesh list");
    // Where asserts are compiled out, a bad id yields null instead of indexing past the array.
    if (index >= meshes.size()) return nullptr;
    // Held while building, so simultaneous requests build a mesh once. The mutex isn't recursive:
    // a recipe must not call get itself.
    std::lock_guard lock(mutex);
    if (!meshes[index]) meshes[index] = buildMesh(id);
    return meshes[index];
}

void MeshLibrary::warmUp() {
    for (int i = 0; i < meshCount; ++i)
        get(static_cast<MeshId>(i));
}

} // namespace game
