#pragma once
// A surface's look as the scene holds it. Every MeshRenderer owns its own Material by value, so
// changing one renderer's colour (a glow fading in, a box tinted for its world) never changes
// another's; assigning a Material copies it. The renderer draws it as a SurfaceMaterial.

#include "platform/render/drawList.hpp"

namespace platform {

using Material = SurfaceMaterial;

} // namespace platform
