#pragma once
// Geometry as the renderer receives it. Meshes are built once (procedurally) and shared;
// a GL device uploads each the first time it is drawn and keys its buffers by `id`.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv; // patterns (stripes, checks, bands) and texture offsets run along uv
};

struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // triangles, counter-clockwise front faces
    uint64_t id = 0;               // unique per mesh; set by makeMesh
    glm::vec3 boundsMin{0.f};
    glm::vec3 boundsMax{0.f};
};

using MeshPtr = std::shared_ptr<const MeshData>;

// Gives the mesh its id and bounds and freezes it.
MeshPtr makeMesh(MeshData data);

} // namespace platform
