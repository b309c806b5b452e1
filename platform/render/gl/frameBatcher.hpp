#pragma once
// The renderer's CPU side: turns a FrameDrawList into vertex and instance arrays and a short list
// of batches, with no GL call, so it can be measured and tested apart from the driver.
// Meshes become instances (per-instance matrix and material) grouped by mesh: every opaque mesh
// shared by many draws is one instanced draw. Transparent draws keep back-to-front order and only
// neighbours of the same mesh merge. Billboards and all UI items (shapes, glyphs, icons) become
// quads for one draw each; the pipeline blends premultiplied colour, so additive and alpha pieces
// share a draw.

#include "platform/render/drawList.hpp"
#include "platform/render/font.hpp"

#include <cstdint>
#include <vector>

namespace platform {

struct MeshInstance {
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    glm::vec4 secondary{1.f};
    glm::vec4 emissionGloss{0.f}; // emission rgb, gloss
    glm::vec4 pattern{0.f};       // pattern, scale, texture offset u, v
    glm::vec4 flags{0.f};         // rim, unlit, fogged, additive
};

struct MeshBatch {
    const MeshData* mesh = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool transparent = false;
};

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 corner; // -1..1 across the quad
    glm::vec4 color;
    glm::vec2 shape; // shape, additive
};

// UI item kinds in the shader; glyphs sample the atlas of their face.
enum class UiQuadKind : int {
    rect = 0,
    roundedRect = 1,
    ellipse = 2,
    ring = 3,
    textGlyph = 4,
    iconGlyph = 5,
    ball = 6
};

struct UiVertex {
    glm::vec2 position;
    glm::vec2 local;
    glm::vec2 halfSize;
    glm::vec4 color;
    glm::vec4 color2;
    glm::vec4 shape; // kind + 8 × gradient, corner radius px (glyphs: screen px per baked px), ring thickness
                     // px, softness px
    glm::vec4 fill; // method, amount, origin, clockwise
    glm::vec2 uv;   // glyphs: atlas texels; balls: pattern, pattern scale
};

class FrameBatcher {
  public:
    // `font` may be null: text and icons are then skipped.
    void build(const FrameDrawList& frame, Font* font);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshBatch>& meshBatches() const { return batches_; }
    const std::vector<BillboardVertex>& billboardVertices() const { return billboards_; }
    const std::vector<UiVertex>& uiVertices() const { return ui_; }
    size_t billboardQuadCount() const { return billboards_.size() / 4; }
    size_t uiQuadCount() const { return ui_.size() / 4; }

  private:
    void buildMeshes(const FrameDrawList& frame);
    void buildBillboards(const FrameDrawList& frame);
    void buildUi(const FrameDrawList& frame, Font* font);
    void addShape(const UiItem& item);
    void addGlyph(const UiItem& item, const GlyphQuad& glyph, UiQuadKind kind, float glyphScale);

    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> batches_;
    std::vector<BillboardVertex> billboards_;
    std::vector<UiVertex> ui_;
    std::vector<uint32_t> opaqueOrder_;
    std::vector<std::pair<float, uint32_t>> transparentOrder_;
    std::vector<GlyphQuad> glyphs_;
};

} // namespace platform
