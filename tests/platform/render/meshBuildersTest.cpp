// The generic shapes: closed, outward-facing, unit normals, uv in range, the size asked for.

#include "platform/render/meshBuilders.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the mesh builders against a table of shapes with known bounds: whole triangles, outward
// winding, unit normals and uv between 0 and 1. A second test checks that two equal quads still
// get different ids.
TEST(MeshBuilders, ShapesFaceOutwardsWithUnitNormalsAndTheRequestedBounds) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        glm::vec3 expectedMin, expectedMax;
        bool convex; // outward test from the centre only holds for convex shapes
    };
    // The bevel of 5 on a unit box is far too large; the bounds must stay at ±0.5, so the builder
    // has to limit it. The quad counts as not convex because its centre lies in its own plane,
    // where the test from the centre gives 0.
    const Case cases[] = {
        {"bevelled box",
         makeBevelledBox({2.2f, 0.6f, 2.2f}, 0.15f),
         {-1.1f, -0.3f, -1.1f},
         {1.1f, 0.3f, 1.1f},
         true},
        {"sharp box", makeBevelledBox({1.f, 2.f, 3.f}, 0.f), {-0.5f, -1.f, -1.5f}, {0.5f, 1.f, 1.5f}, true},
        {"over-bevelled box",
         makeBevelledBox({1.f, 1.f, 1.f}, 5.f),
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true},
        {"sphere", makeUvSphere(0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"cylinder", makeCylinder(1.f, 2.f), {-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}, true},
        {"torus", makeTorus(2.f, 0.5f), {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}, false},
        {"quad", makeQuad({2.f, 1.f}), {-1.f, -0.5f, 0.f}, {1.f, 0.5f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = *c.mesh;
        ASSERT_FALSE(m.indices.empty());
        // The loop reads three indices at a time, so a remainder would run past the end.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        EXPECT_NE(m.id, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m.boundsMin[axis], c.expectedMin[axis], 1e-3f);
            EXPECT_NEAR(m.boundsMax[axis], c.expectedMax[axis], 1e-3f);
        }
        int inward = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            // at() throws on an index beyond the vertices, so a bad index fails the test instead
            // of reading stray memory.
            const glm::vec3 a = m.vertices.at(m.indices[t]).position;
            const glm::vec3 b = m.vertices.at(m.indices[t + 1]).position;
            const glm::vec3 cc = m.vertices.at(m.indices[t + 2]).position;
            // Points towards the viewer when a, b, c run counter-clockwise; its length is twice
            // the triangle's area.
            const glm::vec3 n = glm::cross(b - a, cc - a);
            if (glm::length(n) < 1e-9f) continue; // degenerate slivers at poles cannot face anywhere
            // From a centre at the origin, outward is the direction of the triangle's middle. A
            // torus's inner side faces its centre, so there the vertex normal decides.
            const glm::vec3 reference = c.convex ? (a + b + cc) / 3.f : m.vertices[m.indices[t]].normal;
            if (glm::dot(n, reference) <= 0.f) ++inward;
        }
        EXPECT_EQ(inward, 0) << "triangles wound clockwise seen from outside";
        for (const Vertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
            EXPECT_GE(v.uv.x, -1e-4f);
            EXPECT_LE(v.uv.x, 1.f + 1e-4f);
            EXPECT_GE(v.uv.y, -1e-4f);
            EXPECT_LE(v.uv.y, 1.f + 1e-4f);
        }
    }
}

TEST(MeshBuilders, EveryMeshGetsItsOwnId) {
    EXPECT_NE(makeQuad({1.f, 1.f})->id, makeQuad({1.f, 1.f})->id);
}

} // namespace
} // namespace platform
