/*
 * Builds triangle meshes by sampling shapes into rows of vertices and joining neighbouring rows
 * with quads. Every part goes through vertex(), which applies the current placement, and
 * triangle(), which drops collapsed faces, so place() has to come before the part it is meant to
 * move. The parts append to one shared vertex and index list, which is why each grid remembers its
 * base index. flatten() rewrites what has been added so far, and build() fixes the winding and
 * gives the data away.
 */
#include "game/content/meshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace game {

namespace {

constexpr float twoPi = glm::two_pi<float>();

// Stops along one side of a bevelled box face: the rounded strip at each end gets `steps`
// facets, the flat middle a single span.
std::vector<float> bevelStops(float half, float bevel, int steps) {
    std::vector<float> stops;
    if (bevel <= 0.f) return {-half, half};
    // With half 1, bevel 0.25 and 2 steps the stops are -1, -0.875, -0.75, 0.75, 0.875 and 1.
    for (int k = 0; k <= steps; ++k)
        stops.push_back(-half + bevel * static_cast<float>(k) / static_cast<float>(steps));
    for (int k = 0; k <= steps; ++k)
        stops.push_back(half - bevel + bevel * static_cast<float>(k) / static_cast<float>(steps));
    // When the bevel takes up the whole half, both strips contain the middle stop 0, and a
    // repeated stop would give a column of zero width.
    stops.erase(
        std::unique(stops.begin(), stops.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
        stops.end());
    return stops;
}

// Repeatable jitter in [-1, 1] for a lattice point.
float jitter(uint32_t seed, uint32_t a, uint32_t b) {
    uint32_t h = seed * 0x9E3779B9u ^ (a * 0x85EBCA6Bu) ^ (b * 0xC2B2AE35u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The low 24 bits run from 0 to 16777215; dividing by half of that gives 0 to 2, and
    // subtracting 1 centres the range on zero.
    return static_cast<float>(h & 0xFFFFFFu) / 8388607.5f - 1.f;
}

glm::vec3 safeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    // A vector too short to have a direction gets the fallback, which avoids dividing by zero.
    return length > 1e-8f ? v / length : fallback;
}

} // namespace

MeshBuilder::MeshBuilder(std::string name) {
    data_.name = std::move(name);
}

MeshBuilder& MeshBuilder::place(const glm::mat4& transform) {
    // Replaces the previous placement instead of adding to it. The matrix must be invertible for
    // the normals, so no axis may be scaled to zero.
    transform_ = transform;
    normalTransform_ = glm::transpose(glm::inverse(glm::mat3(transform)));
    return *this;
}

MeshBuilder& MeshBuilder::place(glm::vec3 offset, glm::vec3 scale, float yawDegrees) {
    // Applied to a point from right to left: scale first, then the turn about y, then the offset.
    // The scale therefore acts along the part's own axes.
    glm::mat4 m = glm::translate(glm::mat4(1.f), offset);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f));
    return place(glm::scale(m, scale));
}

// Takes a position and normal in the part's own space, stores them placed, and returns the index
// for use in triangle().
uint32_t MeshBuilder::vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    const glm::vec3 p = glm::vec3(transform_ * glm::vec4(position, 1.f));
    const glm::vec3 n = safeNormalize(normalTransform_ * normal, glm::vec3(0.f, 1.f, 0.f));
    data_.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = data_.vertices;
    // Rings that close at an axis or a pole collapse to a point: leave out the slivers of
    // zero area, they only cost and carry no usable normal.
    const glm::vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The cross product is twice the area long, so this drops triangles below about 5e-8 square
    // units, measured after placement.
    if (glm::dot(cross, cross) < 1e-14f) return;
    data_.indices.insert(data_.indices.end(), {a, b, c});
}

void MeshBuilder::gridQuads(uint32_t base, uint32_t rows, uint32_t columns) {
    const uint32_t stride = columns + 1;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column) {
            // With base 0 and 2 columns the stride is 3, so the first quad is 0, 1, 4, 3: two
            // neighbours in one row and the two beside them in the next.
            const uint32_t a = base + row * stride + column;
            quad(a, a + 1, a + stride + 1, a + stride);
        }
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Split along the diagonal from a to c. Where one edge has collapsed to a point, triangle()
    // drops one half and keeps the other.
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::addBevelledBox(glm::vec3 size, float bevel, int bevelSteps) {
    const glm::vec3 half = size * 0.5f;
    // The bevel cannot exceed the smallest half extent, or the inner box below would turn inside
    // out.
    const float r = std::clamp(bevel, 0.f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - r;
    const int steps = std::max(1, bevelSteps);
    struct Face {
        glm::vec3 normal, u, v;
    };
    // In each entry u cross v equals the normal, so the grid comes out counter-clockwise seen from
    // outside.
    static constexpr Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // The axes are unit vectors, so these products pick the half extent along each of them.
        const float hu = glm::dot(glm::abs(f.u), half), hv = glm::dot(glm::abs(f.v), half);
        const float hn = glm::dot(glm::abs(f.normal), half);
        const std::vector<float> us = bevelStops(hu, r, steps), vs = bevelStops(hv, r, steps);
        const auto base = static_cast<uint32_t>(data_.vertices.size());
        for (float v : vs)
            for (float u : us) {
                const glm::vec3 onBox = f.normal * hn + f.u * u + f.v * v;
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                // The nearest point of the inner box is the centre of the rounding, and the vertex
                // sits r away from it. For a box of size 2 with bevel 0.25, the corner (1, 1, 1)
                // has core 0.75 on each axis and lands at about 0.894. Without a bevel the
                // difference is zero and the face normal is used.
                const glm::vec3 n = safeNormalize(onBox - core, f.normal);
                vertex(core + n * r, n, {(u + hu) / (2.f * hu), (v + hv) / (2.f * hv)});
            }
        gridQuads(base, static_cast<uint32_t>(vs.size() - 1), static_cast<uint32_t>(us.size() - 1));
    }
}

void MeshBuilder::addSphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    const auto base = static_cast<uint32_t>(data_.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the first position with u = 1 instead of 0, so a texture does
        // not run backwards across the seam.
        for (int seg = 0; seg <= segments; ++seg) {
            const float theta = twoPi * static_cast<float>(seg) / static_cast<float>(segments);
            const glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta)};
            vertex(n * radius, n,
                   {static_cast<float>(seg) / static_cast<float>(segments),
                    static_cast<float>(ring) / static_cast<float>(rings)});
        }
    }
    gridQuads(base, static_cast<uint32_t>(rings), static_cast<uint32_t>(segments));
}

void MeshBuilder::addTorus(float majorRadius, float minorRadius, int segments, int sides, float arcDegrees) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    // The lower bound keeps the arc from collapsing or turning backwards.
    const float arc = glm::radians(std::clamp(arcDegrees, 1.f, 360.f));
    const auto base = static_cast<uint32_t>(data_.vertices.size());
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = arc * static_cast<float>(seg) / static_cast<float>(segments);
        const glm::vec3 out{std::cos(theta), 0.f, std::sin(theta)};
        for (int side = 0; side <= sides; ++side) {
            const float phi = twoPi * static_cast<float>(side) / static_cast<float>(sides);
            // The tube's circle lies in the plane of the outward direction and y, so phi 0 faces
            // away from the centre and a quarter turn faces up.
            const glm::vec3 n = out * std::cos(phi) + glm::vec3(0.f, std::sin(phi), 0.f);
            vertex(out * majorRadius + n * minorRadius, n,
                   {static_cast<float>(seg) / static_cast<float>(segments),
                    static_cast<float>(side) / static_cast<float>(sides)});
        }
    }
    gridQuads(base, static_cast<uint32_t>(segments), static_cast<uint32_t>(sides));
}

void MeshBuilder::addLathe(const std::vector<glm::vec2>& profile, int segments, bool smooth, float wobble,
                           uint32_t seed) {
    if (profile.size() < 2) return;
    segments = std::max(3, segments);
    const size_t spans = profile.size() - 1;
    // Outward normal of each profile span: the span's direction turned a quarter clockwise
    // (bottom-to-top profiles on the right of the axis face away from it).
    std::vector<glm::vec2> spanNormals(spans);
    std::vector<float> along(profile.size(), 0.f);
    // A span going straight up, (0, 1), gets the normal (1, 0), away from the axis; one going
    // outwards along the bottom, (1, 0), gets (0, -1), downwards. The running length in `along`
    // later becomes v, so a texture is spread by distance and not by point count.
    for (size_t k = 0; k < spans; ++k) {
        const glm::vec2 d = profile[k + 1] - profile[k];
        spanNormals[k] = glm::length(d) > 1e-8f ? glm::normalize(glm::vec2(d.y, -d.x)) : glm::vec2(1.f, 0.f);
        along[k + 1] = along[k] + glm::length(d);
    }
    auto pointNormal = [&](size_t span, size_t point) {
        if (!smooth) return spanNormals[span];
        // For the first point of span 0 this wraps around, but the next line returns before the
        // value is used.
        const size_t other = point == span ? span - 1 : span + 1;
        if (point == span && span == 0) return spanNormals[span];
        if (point != span && span + 1 == spans) return spanNormals[span];
        return glm::normalize(spanNormals[span] + spanNormals[other]);
    };
    const float total = std::max(along.back(), 1e-6f);
    // Each span gets its own two rings, even where it shares a point with its neighbour, because
    // flat shading needs a different normal on either side of that point.
    for (size_t k = 0; k < spans; ++k) {
        const auto base = static_cast<uint32_t>(data_.vertices.size());
        for (size_t end = 0; end < 2; ++end) {
            const size_t point = k + end;
            const glm::vec2 p = profile[point];
            const glm::vec2 n2 = pointNormal(k, point);
            for (int seg = 0; seg <= segments; ++seg) {
                const float theta = twoPi * static_cast<float>(seg) / static_cast<float>(segments);
                // The last column takes the jitter of the first, which closes the surface without
                // a gap.
                const auto lattice = static_cast<uint32_t>(seg % segments);
                // Keyed by height, not by index, so two lathes that share a height (a mountain
                // and its snow cap) get the same jitter there and stay flush.
                const auto heightKey = static_cast<uint32_t>(std::lround(p.y * 1000.f) + 1000000);
                // The jitter scales the radius, so points on the axis stay there. A radius of 2
                // with wobble 0.1 ends up between 1.8 and 2.2.
                const float radius = p.x * (1.f + wobble * jitter(seed, lattice, heightKey));
                const glm::vec3 out{std::cos(theta), 0.f, std::sin(theta)};
                vertex(out * radius + glm::vec3(0.f, p.y, 0.f), out * n2.x + glm::vec3(0.f, n2.y, 0.f),
                       {static_cast<float>(seg) / static_cast<float>(segments), along[point] / total});
            }
        }
        const auto cols = static_cast<uint32_t>(segments + 1);
        for (uint32_t seg = 0; seg < static_cast<uint32_t>(segments); ++seg)
            quad(base + seg, base + seg + 1, base + cols + seg + 1, base + cols + seg);
    }
}

void MeshBuilder::addPrism(const std::vector<glm::vec2>& outline, float height) {
    if (outline.size() < 3) return;
    glm::vec2 centre(0.f);
    for (glm::vec2 p : outline)
        centre += p;
    centre /= static_cast<float>(outline.size());
    // The average of the corners lies inside a convex outline, so at half height it is a point
    // that addFacet() can turn every face away from.
    const glm::vec3 inside{centre.x, height * 0.5f, centre.y};
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const glm::vec3 a0{a.x, 0.f, a.y}, b0{b.x, 0.f, b.y}, a1{a.x, height, a.y}, b1{b.x, height, b.y};
        addFacet(a0, b0, b1, inside);
        addFacet(a0, b1, a1, inside);
        // The caps are fans from corner 0. For a square, i = 1 and 2 give the triangles 0-1-2 and
        // 0-2-3, at the bottom and at the top.
        if (i > 0 && i + 1 < n) {
            const glm::vec2 o = outline[0];
            addFacet({o.x, 0.f, o.y}, a0, b0, inside);
            addFacet({o.x, height, o.y}, a1, b1, inside);
        }
    }
}

void MeshBuilder::addFacet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // A negative product means the normal points towards `inside`; swapping two corners and
    // negating the normal keeps winding and normal in agreement. All of this happens before
    // placement, so `inside` is in the part's own space.
    if (glm::dot(n, (a + b + c) / 3.f - inside) < 0.f) {
        std::swap(b, c);
        n = -n;
    }
    n = safeNormalize(n, glm::vec3(0.f, 1.f, 0.f));
    const uint32_t ia = vertex(a, n, {0.f, 0.f}), ib = vertex(b, n, {1.f, 0.f}),
                   ic = vertex(c, n, {0.5f, 1.f});
    triangle(ia, ib, ic);
}

void MeshBuilder::addQuad(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n{0.f, 0.f, 1.f};
    const uint32_t a = vertex({-h.x, -h.y, 0.f}, n, {0.f, 0.f}), b = vertex({h.x, -h.y, 0.f}, n, {1.f, 0.f}),
                   c = vertex({h.x, h.y, 0.f}, n, {1.f, 1.f}), d = vertex({-h.x, h.y, 0.f}, n, {0.f, 1.f});
    quad(a, b, c, d);
}

void MeshBuilder::orient() {
    auto& idx = data_.indices;
    const auto& v = data_.vertices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 face = glm::cross(v[idx[t + 1]].position - v[idx[t]].position,
                                          v[idx[t + 2]].position - v[idx[t]].position);
        // The stored normals decide and the winding follows them. This also repairs parts placed
        // with a mirroring scale, which reverses their winding.
        if (glm::dot(face, v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal) < 0.f)
            std::swap(idx[t + 1], idx[t + 2]);
    }
}

void MeshBuilder::flatten() {
    // The face normals below come from the winding, so it has to be right first. A triangle wound
    // backwards would get an inward normal, and the later orient() in build() would then accept
    // it.
    orient();
    std::vector<platform::Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(data_.indices.size());
    indices.reserve(data_.indices.size());
    for (size_t t = 0; t + 2 < data_.indices.size(); t += 3) {
        platform::Vertex a = data_.vertices[data_.indices[t]], b = data_.vertices[data_.indices[t + 1]],
                         c = data_.vertices[data_.indices[t + 2]];
        const glm::vec3 n =
            safeNormalize(glm::cross(b.position - a.position, c.position - a.position), a.normal);
        a.normal = b.normal = c.normal = n;
        // Each triangle gets three vertices of its own, so the index list simply counts up.
        // Position and uv are kept.
        for (const platform::Vertex& v : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v);
        }
    }
    data_.vertices = std::move(vertices);
    data_.indices = std::move(indices);
}

platform::MeshPtr MeshBuilder::build() {
    orient();
    // The mesh data is moved out, so this is the last call to make on a builder.
    return platform::makeMesh(std::move(data_));
}

} // namespace game
