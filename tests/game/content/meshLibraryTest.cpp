/*
 * Checks the geometry of the game's built-in meshes as data, without drawing anything. Each test
 * fetches its meshes from MeshLibrary by id. One parameterised test runs over the full range of
 * ids and holds them to common rules for indices, normals, texture coordinates and winding. The
 * other tests take chosen ids and check what the game relies on in them, such as size, standing
 * height and the ball's texture mapping. The small helpers turn triangles into a face direction or
 * a volume whose sign shows which way a surface faces.
 */
#include "game/content/meshLibrary.hpp"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace game {

// gtest finds this through the namespace of MeshId, so it has to stay in game and outside the
// unnamed namespace. Failures then print the mesh's name instead of a raw value.
void PrintTo(MeshId id, std::ostream* os) {
    *os << meshName(id);
}

namespace {

// Casts 0 to meshCount - 1, which relies on the ids being numbered without gaps from 0. A new mesh
// joins the common checks as soon as the count includes it.
std::vector<MeshId> allMeshIds() {
    std::vector<MeshId> ids;
    for (int i = 0; i < meshCount; ++i)
        ids.push_back(static_cast<MeshId>(i));
    return ids;
}

// The argument t is the position of the triangle's first index, not the triangle's number. The
// result is not normalised: its direction follows the winding and its length is twice the area.
// Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
glm::vec3 faceNormal(const platform::MeshData& m, size_t t) {
    const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                    c = m.vertices[m.indices[t + 2]].position;
    return glm::cross(b - a, c - a);
}

// Positive when a closed surface's triangles wind counter-clockwise seen from outside.
double signedVolume(const platform::MeshData& m) {
    // Adds up the signed tetrahedra between the origin and each triangle; corners (1,0,0),
    // (0,1,0), (0,0,1) add 1/6. On a closed surface the choice of origin cancels out, but on an
    // open one it does not, so the sign means something only for closed meshes.
    double volume = 0.0;
    // Written as t + 2 < size because size - 2 would wrap round to a huge number on an empty mesh.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        volume +=
            glm::dot(m.vertices[m.indices[t]].position, glm::cross(m.vertices[m.indices[t + 1]].position,
                                                                   m.vertices[m.indices[t + 2]].position)) /
            6.0;
    return volume;
}

class EveryMesh : public testing::TestWithParam<MeshId> {};

TEST_P(EveryMesh, IsLightValidAndFacesOutwards) {
    const MeshId id = GetParam();
    const platform::MeshPtr mesh = MeshLibrary::get(id);
    ASSERT_TRUE(mesh);
    const platform::MeshData& m = *mesh;
    EXPECT_EQ(m.name, meshName(id));
    EXPECT_NE(m.id, 0u);
    ASSERT_FALSE(m.indices.empty());
    // This and the range check on the indices are asserts because the triangle loop below reads
    // three indices at a time and uses them to reach into the vertices.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    EXPECT_LE(m.indices.size() / 3, 5000u) << "too heavy for a phone";
    for (uint32_t index : m.indices)
        ASSERT_LT(index, m.vertices.size());

    for (const platform::Vertex& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
        ASSERT_GE(v.uv.x, -1e-4f);
        ASSERT_LE(v.uv.x, 1.f + 1e-4f);
        ASSERT_GE(v.uv.y, -1e-4f);
        ASSERT_LE(v.uv.y, 1.f + 1e-4f);
    }
    // Front faces are counter-clockwise on the side the normals show.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 n = faceNormal(m, t);
        // Tested before the direction, since a triangle without area has a zero normal and would
        // fail the next check with a misleading message.
        ASSERT_GT(glm::length(n), 0.f) << "degenerate triangle " << t / 3;
        // The sum stands in for the average of the corner normals, as only the sign of the dot
        // product is used. Smooth normals may lean away from the face but not to its other side.
        const glm::vec3 shading = m.vertices[m.indices[t]].normal + m.vertices[m.indices[t + 1]].normal +
                                  m.vertices[m.indices[t + 2]].normal;
        ASSERT_GT(glm::dot(n, shading), 0.f) << "triangle " << t / 3;
    }
    // A mesh with both its winding and its normals reversed passes the loop above, because the two
    // still agree. The volume turns negative then and gives it away.
    if (meshIsClosed(id)) {
        EXPECT_GT(signedVolume(m), 0.0) << "inside out";
    }
}

// gtest builds test names from these, so mesh names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(MeshLibrary, EveryMesh, testing::ValuesIn(allMeshIds()),
                         [](const auto& info) { return std::string(meshName(info.param)); });

TEST(MeshLibrary, ConvexShapesPointEveryNormalAwayFromTheirCentre) {
    for (MeshId id : {MeshId::ball, MeshId::platformBox, MeshId::cube, MeshId::bubble, MeshId::powerUpGem,
                      MeshId::glassShard0, MeshId::glassShard3}) {
        const platform::MeshData& m = *MeshLibrary::get(id);
        glm::vec3 centre(0.f);
        for (const platform::Vertex& v : m.vertices)
            centre += v.position;
        // The mean of the vertices lies inside a convex solid even when corners are repeated, so
        // an outward normal has a positive dot product. A ring would fail, as its inner side faces
        // the centre.
        centre /= static_cast<float>(m.vertices.size());
        for (const platform::Vertex& v : m.vertices)
            ASSERT_GT(glm::dot(v.normal, v.position - centre), 0.f) << meshName(id);
    }
}

TEST(MeshLibrary, GameplayMeshesHaveTheSizesTheGameIsTunedFor) {
    struct Case {
        MeshId id;
        glm::vec3 min, max;
    } cases[] = {
        {MeshId::ball, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {MeshId::platformBox, {-1.1f, -0.3f, -1.1f}, {1.1f, 0.3f, 1.1f}},
        {MeshId::cube, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {MeshId::ring, {-1.27f, -0.07f, -1.27f}, {1.27f, 0.07f, 1.27f}},
        {MeshId::coin, {-0.5f, -0.5f, -0.06f}, {0.5f, 0.5f, 0.06f}}, // faces the camera
        {MeshId::quad, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
        {MeshId::groundQuad, {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}},
    };
    for (const Case& c : cases) {
        const platform::MeshData& m = *MeshLibrary::get(c.id);
        // Both ends of each axis are compared, so a mesh of the right size that sits off its
        // origin fails too.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m.boundsMin[axis], c.min[axis], 0.01f) << meshName(c.id) << " axis " << axis;
            EXPECT_NEAR(m.boundsMax[axis], c.max[axis], 0.01f) << meshName(c.id) << " axis " << axis;
        }
    }
}

TEST(MeshLibrary, BackgroundPiecesStandOnTheGround) {
    for (MeshId id :
         {MeshId::treeTrunk, MeshId::coralPillar, MeshId::neonGrid, MeshId::snowyPeak, MeshId::dune,
          MeshId::mesa, MeshId::cactus, MeshId::hill, MeshId::bigTreeTrunk, MeshId::islandGrass}) {
        const platform::MeshData& m = *MeshLibrary::get(id);
        EXPECT_NEAR(m.boundsMin.y, 0.f, 1e-3f) << meshName(id);
        EXPECT_GT(m.boundsMax.y, 0.05f) << meshName(id);
    }
    // The arch's tube dips its own thickness into the ground; the rock hangs under its grass.
    EXPECT_NEAR(MeshLibrary::get(MeshId::neonArch)->boundsMin.y, 0.f, 0.15f);
    // The grass starts at height 0 and the rock ends there, so the two meet when placed at the
    // same height.
    EXPECT_NEAR(MeshLibrary::get(MeshId::islandRock)->boundsMax.y, 0.f, 1e-3f);
    // Crowns and foliage sit above their trunks.
    for (auto [crown, trunk] : {std::pair{MeshId::roundTreeCrown, MeshId::treeTrunk},
                                std::pair{MeshId::pineFoliage, MeshId::treeTrunk},
                                std::pair{MeshId::bigTreeCrown, MeshId::bigTreeTrunk}}) {
        const platform::MeshData& c = *MeshLibrary::get(crown);
        const platform::MeshData& t = *MeshLibrary::get(trunk);
        // The crown has to begin between a fifth of the trunk's height and its top: on a trunk 2
        // units high, between 0.4 and 2.
        EXPECT_GT(c.boundsMin.y, 0.2f * t.boundsMax.y) << meshName(crown);
        EXPECT_LT(c.boundsMin.y, t.boundsMax.y) << meshName(crown) << " floats off its trunk";
    }
}

TEST(MeshLibrary, BallUvRunsAroundAndFromPoleToPole) {
    const platform::MeshData& m = *MeshLibrary::get(MeshId::ball);
    for (const platform::Vertex& v : m.vertices) {
        // v climbs with height, so bands and a pole disc follow it.
        EXPECT_NEAR(v.uv.y, std::acos(-v.position.y / 0.5f) / 3.14159265f, 1e-3f);
        // Near the poles x and z almost vanish and the angle means nothing, and at the seam one
        // position carries both u = 0 and u = 1, so those vertices are left out.
        if (std::abs(v.position.y) < 0.49f && v.uv.x > 1e-4f && v.uv.x < 1.f - 1e-4f) {
            const float around = std::atan2(v.position.z, v.position.x) / 6.2831853f;
            // atan2 gives negative angles for half of the circle, and these are moved up by one
            // turn: straight along -z, -0.25 becomes 0.75.
            EXPECT_NEAR(v.uv.x, around < 0.f ? around + 1.f : around, 1e-3f);
        }
    }
}

TEST(MeshLibrary, BuildsEachMeshOnceAndKeepsThemApart) {
    std::set<std::string_view> names;
    std::set<uint64_t> ids;
    for (MeshId id : allMeshIds()) {
        names.insert(meshName(id));
        ids.insert(MeshLibrary::get(id)->id);
    }
    // Sets drop repeats, so a full count means that no two meshes share a name or an id.
    EXPECT_EQ(names.size(), static_cast<size_t>(meshCount));
    EXPECT_EQ(ids.size(), static_cast<size_t>(meshCount));
    // Compares the pointers, so building an equal mesh a second time would fail.
    EXPECT_EQ(MeshLibrary::get(MeshId::coin), MeshLibrary::get(MeshId::coin));
    EXPECT_EQ(glassShard(7), MeshId::glassShard2);
}

} // namespace
} // namespace game
