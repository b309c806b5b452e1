/*
 * Numbers a mesh, measures it and hands it out as shared, constant data.
 */
#include "platform/render/meshData.hpp"

#include <atomic>

namespace platform {

MeshPtr makeMesh(MeshData data) {
    static std::atomic<uint64_t> nextId{1};
    data.id = nextId++;
    // Without vertices there is no position to start from, so the bounds stay as passed in.
    if (!data.vertices.empty()) {
        data.boundsMin = data.boundsMax = data.vertices.front().position;
        for (const auto& v : data.vertices) {
            data.boundsMin = glm::min(data.boundsMin, v.position);
            data.boundsMax = glm::max(data.boundsMax, v.position);
        }
    }
    return std::make_shared<const MeshData>(std::move(data));
}

} // namespace platform
