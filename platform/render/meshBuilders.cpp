/*
 * Builds boxes, spheres, tori, cylinders and quads as indexed triangle lists. The curved builders
 * lay out rows of vertices, join neighbours by index arithmetic, then call orientTriangles before
 * makeMesh takes the data. Until that pass the winding may be careless, but the normals must
 * already be right, since they decide it. Shapes that close on themselves repeat their first
 * vertices at the end, with the same position and another uv, so that the texture does not run
 * backwards over the last segment.
 */
#include "platform/render/meshBuilders.hpp"

#include <algorithm>
#include <array>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace platform {

namespace {

constexpr float twoPi = glm::two_pi<float>();

// Builders push quads without minding their winding; this turns every triangle so that it is
// counter-clockwise seen from the side its vertex normals point to, which keeps back-face culling
// right for all shapes without per-builder index bookkeeping.
void orientTriangles(MeshData& mesh) {
    auto& idx = mesh.indices;
    // Testing t + 2 rather than subtracting from the size keeps an empty list from wrapping round.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vertex& a = mesh.vertices[idx[t]];
        const Vertex& b = mesh.vertices[idx[t + 1]];
        const Vertex& c = mesh.vertices[idx[t + 2]];
        const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
        // The summed normals stand for the outward side. A negative dot means that the triangle is
        // wound the other way, and swapping its last two corners turns it; a zero-area triangle
        // gives 0 and is left alone.
        if (glm::dot(faceNormal, a.normal + b.normal + c.normal) < 0.f) std::swap(idx[t + 1], idx[t + 2]);
    }
}

// The corners must follow the quad's outline, in either direction, because the split runs along
// the a-c diagonal.
void addQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Vertex positions along one side of a bevelled face: the flat middle is a single span, the
// rounded strips at both ends get `steps` subdivisions each.
std::vector<float> bevelStops(float half, float bevel, int steps) {
    std::vector<float> stops;
    // With half 1, bevel 0.25 and steps 2 the stops are -1, -0.875, -0.75, 0.75, 0.875 and 1.
    for (int k = 0; k <= steps; ++k)
        stops.push_back(-half + bevel * static_cast<float>(k) / steps);
    for (int k = 0; k <= steps; ++k)
        stops.push_back(half - bevel + bevel * static_cast<float>(k) / steps);
    // The stops are in ascending order, so equal ones are neighbours. A bevel of 0 leaves just the
    // two ends, and with half 1 and bevel 1 the strips meet at 0, which is kept once. A doubled
    // stop would add zero-width quads.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

} // namespace

MeshPtr makeBevelledBox(glm::vec3 size, float bevel, int segments, const char* name) {
    MeshData mesh;
    mesh.name = name;
    const glm::vec3 half = size * 0.5f;
    // The cap at the smallest half side keeps inner from going below 0, so it stays a valid clamp
    // range further down. The size itself must not be negative.
    const float r = std::clamp(bevel, 0.f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - r;
    // A face's strip covers half of a rounded edge and the neighbouring face covers the rest, so a
    // segments value of 6 gives 3 steps to each.
    const int steps = std::max(1, segments / 2);

    struct FaceAxes {
        glm::vec3 normal, u, v;
    };
    // In each row u cross v equals the normal, so a texture is not mirrored when seen from
    // outside.
    static constexpr std::array<FaceAxes, 6> faces{{
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    }};
    for (const FaceAxes& f : faces) {
        // Each axis has a single non-zero part, so the dot product picks out one half side: u =
        // (0, 0, -1) gives half.z.
        const float hu = glm::dot(glm::abs(f.u), half);
        const float hv = glm::dot(glm::abs(f.v), half);
        const float hn = glm::dot(glm::abs(f.normal), half);
        const std::vector<float> us = bevelStops(hu, r, steps);
        const std::vector<float> vs = bevelStops(hv, r, steps);
        // Faces do not share vertices, as each has its own uv. Along a common edge both start from
        // the same box point, so with a bevel their positions and normals agree and the shading
        // stays smooth.
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (float v : vs) {
            for (float u : us) {
                const glm::vec3 onBox = f.normal * hn + f.u * u + f.v * v;
                // Finds the nearest point of the inner box, from which the vertex is then pushed
                // out by r. With half 1 and r 0.25, the corner (1, 1, 1) has its core at 0.75 on
                // each axis and ends near 0.894.
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 offset = onBox - core;
                // Without a bevel the offset is zero and cannot be normalised; the face normal
                // then gives hard edges.
                const glm::vec3 n = glm::length(offset) > 1e-6f ? glm::normalize(offset) : f.normal;
                mesh.vertices.push_back({core + n * r, n, {(u + hu) / (2 * hu), (v + hv) / (2 * hv)}});
            }
        }
        const auto cols = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (uint32_t i = 0; i + 1 < cols; ++i)
                addQuad(mesh, base + j * cols + i, base + j * cols + i + 1, base + (j + 1) * cols + i + 1,
                        base + (j + 1) * cols + i);
    }
    orientTriangles(mesh);
    return makeMesh(std::move(mesh));
}

MeshPtr makeUvSphere(float radius, int segments, int rings, const char* name) {
    MeshData mesh;
    mesh.name = name;
    segments = std::max(3, segments);
    // With two rings or more, the bottom and top pole rows never belong to the same band, so each
    // band needs at most one of the pole cases below.
    rings = std::max(2, rings);
    for (int ring = 0; ring <= rings; ++ring) {
        const float phi = glm::pi<float>() * static_cast<float>(ring) / rings;
        for (int seg = 0; seg <= segments; ++seg) {
            const float theta = twoPi * static_cast<float>(seg) / segments;
            const glm::vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi),
                              -std::sin(phi) * std::cos(theta)};
            mesh.vertices.push_back(
                {n * radius, n, {static_cast<float>(seg) / segments, static_cast<float>(ring) / rings}});
        }
    }
    const auto cols = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
        for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg) {
            // a and b lie on the lower ring, with d and c above them. With 32 segments a row holds
            // 33 vertices, so ring 1, seg 0 gives a = 33, b = 34, c = 67 and d = 66.
            const uint32_t a = ring * cols + seg, b = a + 1, c = a + cols + 1, d = a + cols;
            // The pole rows collapse to a point: one triangle per segment there, not a degenerate quad.
            if (ring == 0)
                mesh.indices.insert(mesh.indices.end(), {a, c, d});
            else if (ring + 1 == static_cast<uint32_t>(rings))
                mesh.indices.insert(mesh.indices.end(), {a, b, d});
            else
                addQuad(mesh, a, b, c, d);
        }
    }
    orientTriangles(mesh);
    return makeMesh(std::move(mesh));
}

MeshPtr makeTorus(float majorRadius, float minorRadius, int segments, int sides, const char* name) {
    MeshData mesh;
    mesh.name = name;
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = twoPi * static_cast<float>(seg) / segments;
        const glm::vec3 centre{majorRadius * std::cos(theta), 0.f, majorRadius * std::sin(theta)};
        for (int side = 0; side <= sides; ++side) {
            const float phi = twoPi * static_cast<float>(side) / sides;
            // Points away from the tube's centre line: outwards from the y axis at phi 0, straight
            // up a quarter turn later.
            const glm::vec3 n{std::cos(phi) * std::cos(theta), std::sin(phi),
                              std::cos(phi) * std::sin(theta)};
            mesh.vertices.push_back({centre + n * minorRadius,
                                     n,
                                     {static_cast<float>(seg) / segments, static_cast<float>(side) / sides}});
        }
    }
    const auto cols = static_cast<uint32_t>(sides + 1);
    for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg)
        for (uint32_t side = 0; side < static_cast<uint32_t>(sides); ++side) {
            const uint32_t a = seg * cols + side;
            addQuad(mesh, a, a + 1, a + cols + 1, a + cols);
        }
    orientTriangles(mesh);
    return makeMesh(std::move(mesh));
}

MeshPtr makeCylinder(float radius, float height, int segments, const char* name) {
    MeshData mesh;
    mesh.name = name;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = twoPi * static_cast<float>(seg) / segments;
        const glm::vec3 n{std::cos(theta), 0.f, std::sin(theta)};
        const float u = static_cast<float>(seg) / segments;
        mesh.vertices.push_back({n * radius + glm::vec3(0, -h, 0), n, {u, 0.f}});
        mesh.vertices.push_back({n * radius + glm::vec3(0, h, 0), n, {u, 1.f}});
    }
    // Wall vertices come in pairs, bottom then top, so segment 0 joins 0 and 1 to 2 and 3.
    for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg)
        addQuad(mesh, seg * 2, seg * 2 + 2, seg * 2 + 3, seg * 2 + 1);
    // The caps need their own rim vertices, because the normal there is vertical while on the wall
    // it points sideways.
    for (float side : {-1.f, 1.f}) {
        const glm::vec3 n{0.f, side, 0.f};
        const auto centre = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({n * h, n, {0.5f, 0.5f}});
        for (int seg = 0; seg <= segments; ++seg) {
            const float theta = twoPi * static_cast<float>(seg) / segments;
            const glm::vec2 c{std::cos(theta), std::sin(theta)};
            mesh.vertices.push_back({glm::vec3(c.x * radius, side * h, c.y * radius), n, c * 0.5f + 0.5f});
        }
        // The rim starts right after the centre vertex. Both caps use the same order, and
        // orientTriangles turns the one that would face inwards.
        for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg)
            mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + seg, centre + 2 + seg});
    }
    orientTriangles(mesh);
    return makeMesh(std::move(mesh));
}

MeshPtr makeQuad(glm::vec2 size, const char* name) {
    MeshData mesh;
    mesh.name = name;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n{0.f, 0.f, 1.f};
    mesh.vertices = {{{-h.x, -h.y, 0}, n, {0, 0}},
                     {{h.x, -h.y, 0}, n, {1, 0}},
                     {{h.x, h.y, 0}, n, {1, 1}},
                     {{-h.x, h.y, 0}, n, {0, 1}}};
    // Already counter-clockwise seen from +z for a positive size, so orientTriangles is not
    // needed.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return makeMesh(std::move(mesh));
}

} // namespace platform
