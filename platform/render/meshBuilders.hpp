#pragma once
// Generic procedural meshes. Every builder centres its shape on the origin and returns a frozen
// mesh (see makeMesh); uv runs 0..1 over each face or around the shape so patterns wrap cleanly.

#include "platform/render/meshData.hpp"

#include <glm/glm.hpp>

namespace platform {

// A box of `size` whose edges and corners are rounded with `bevel` (clamped to half the smallest
// side). `segments` subdivisions per face side; few give a chamfered, toy-like look.
MeshPtr makeBevelledBox(glm::vec3 size, float bevel, int segments = 6, const char* name = "bevelledBox");
// Latitude/longitude sphere; u goes once around (seam at -z), v from the bottom pole to the top.
MeshPtr makeUvSphere(float radius, int segments = 32, int rings = 16, const char* name = "sphere");
// A torus lying in the xz plane around the y axis.
MeshPtr makeTorus(float majorRadius, float minorRadius, int segments = 48, int sides = 16,
                  const char* name = "torus");
// Capped cylinder along y, `height` tall.
MeshPtr makeCylinder(float radius, float height, int segments = 32, const char* name = "cylinder");
// A quad in the xy plane facing +z.
MeshPtr makeQuad(glm::vec2 size, const char* name = "quad");

} // namespace platform
