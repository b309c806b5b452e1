#pragma once
// Assembles a procedural mesh from placed parts (boxes, spheres, tori, surfaces of revolution,
// prisms, facets). Parts may be sloppy about winding: build() turns every triangle so it is
// counter-clockwise seen from the side its normals face, and freezes the mesh with makeMesh.

#include "platform/render/meshData.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name);

    // Parts added from now on are moved by `transform`; normals follow its inverse transpose.
    MeshBuilder& place(const glm::mat4& transform);
    MeshBuilder& place(glm::vec3 offset, glm::vec3 scale = glm::vec3(1.f), float yawDegrees = 0.f);

    // A box of `size` around the origin with edges rounded by `bevel` in `bevelSteps` facets.
    void addBevelledBox(glm::vec3 size, float bevel, int bevelSteps = 2);
    // Latitude/longitude sphere: u once around (seam at +x), v from the bottom pole to the top,
    // so stripes run along u, bands and a disc at a pole along v.
    void addSphere(float radius, int segments, int rings);
    // Torus around the y axis in the xz plane; `arcDegrees` < 360 leaves an open arc from +x
    // towards +z.
    void addTorus(float majorRadius, float minorRadius, int segments, int sides, float arcDegrees = 360.f);
    // Surface of revolution around y through (radius, height) points listed from the bottom
    // axis point outwards and up to the top axis point (a closed solid). `smooth` blends the
    // normals where profile segments meet; `wobble` > 0 jitters each vertex's radius by up to
    // that fraction (seeded, seamless) for rocks and mountains.
    void addLathe(const std::vector<glm::vec2>& profile, int segments, bool smooth, float wobble = 0.f,
                  uint32_t seed = 1);
    // A flat-shaded prism: a convex outline in the xz plane, extruded from y = 0 to `height`.
    void addPrism(const std::vector<glm::vec2>& outline, float height);
    // One flat triangle, turned to face away from `inside`.
    void addFacet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside);
    // A quad in the xy plane facing +z.
    void addQuad(glm::vec2 size);

    // Replaces shared vertices by per-triangle ones with the face's own normal: the low-poly,
    // faceted look of rocks, gems and shards.
    void flatten();

    size_t triangleCount() const { return data_.indices.size() / 3; }
    platform::MeshPtr build();

  private:
    uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // The quads of a grid of (rows + 1) x (columns + 1) vertices laid row after row from `base`.
    void gridQuads(uint32_t base, uint32_t rows, uint32_t columns);
    void orient();

    platform::MeshData data_;
    glm::mat4 transform_{1.f};
    glm::mat3 normalTransform_{1.f};
};

} // namespace game
