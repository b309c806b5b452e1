#pragma once
// Draws a shared mesh at its object's transform with a material of its own. `material()` is this
// renderer's instance: tinting or fading it changes this renderer only. Drawn while the component
// is enabled and its object is active in the hierarchy.

#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"
#include "platform/render/material.hpp"
#include "platform/render/meshData.hpp"

namespace platform {

class MeshRenderer : public Component, public Tracked<MeshRenderer> {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, const Material& material) : mesh_(std::move(mesh)), material_(material) {}

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    // Copies `material` into this renderer's instance (e.g. one of a list of world looks).
    void setMaterial(const Material& material) { material_ = material; }

    // Shorthands for the values game code animates most.
    void setColor(glm::vec4 color) { material_.color = color; }
    void setTextureOffset(glm::vec2 offset) { material_.textureOffset = offset; }

    bool isDrawn() const { return mesh_ && isActiveAndEnabled(); }

  private:
    MeshPtr mesh_;
    Material material_;
};

} // namespace platform
