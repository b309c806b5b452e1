/*
 * Flattens a frame's draw list into plain vectors that can be uploaded as they stand. Three
 * independent passes each clear their own output first, so the results last until the next build
 * while the vectors keep their capacity from frame to frame. Meshes are sorted as indices and only
 * then expanded, which keeps instance order and batch ranges in step. Billboards and UI items are
 * expanded in submission order, four vertices to a quad. Meshes and billboards need a camera; the
 * UI does not.
 */
#include "platform/render/gl/frameBatcher.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

MeshInstance toInstance(const MeshDraw& draw) {
    const SurfaceMaterial& m = draw.material;
    MeshInstance inst;
    inst.model = draw.model;
    inst.color = m.color;
    // An opaque draw loses whatever alpha its colour carries, so a leftover 0.5 never reaches the
    // instance data.
    if (!m.transparent && !m.additive) inst.color.a = 1.f;
    inst.secondary = m.secondaryColor;
    inst.emissionGloss = glm::vec4(m.emission, std::clamp(m.gloss, 0.f, 1.f));
    inst.pattern = {static_cast<float>(m.pattern), m.patternScale, m.textureOffset.x, m.textureOffset.y};
    // Booleans travel as 0 or 1 because the whole instance is read as float attributes.
    inst.flags = {m.rim, m.unlit ? 1.f : 0.f, m.fogged ? 1.f : 0.f, m.additive ? 1.f : 0.f};
    return inst;
}

// Additive counts as transparent even when the transparent flag is off: both kinds need blending
// and back-to-front order.
bool isTransparent(const SurfaceMaterial& m) {
    return m.transparent || m.additive;
}

UiQuadKind shapeKind(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::roundedRect:
        return UiQuadKind::roundedRect;
    case SpriteShape::circle:
        return UiQuadKind::ellipse;
    case SpriteShape::ring:
        return UiQuadKind::ring;
    case SpriteShape::ball:
        return UiQuadKind::ball;
    // Icons never get here, as buildUi handles them first; any other shape without a case becomes
    // a plain rectangle.
    default:
        return UiQuadKind::rect;
    }
}

// The corners run round the quad. The index pattern 0, 1, 2, 0, 2, 3 relies on this order, and
// addGlyph lists its corners the same way.
constexpr glm::vec2 corners[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};

} // namespace

void FrameBatcher::build(const FrameDrawList& frame, Font* font) {
    buildMeshes(frame);
    buildBillboards(frame);
    buildUi(frame, font);
}

void FrameBatcher::buildMeshes(const FrameDrawList& frame) {
    instances_.clear();
    batches_.clear();
    opaqueOrder_.clear();
    transparentOrder_.clear();
    if (!frame.hasCamera) return;

    for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        // The sort and append below dereference the mesh without a check, so draws without one
        // must be dropped here.
        if (!d.mesh || d.mesh->indices.empty()) continue;
        if (isTransparent(d.material)) {
            // The centre of the bounding box, in world space, stands for the whole mesh: sorting
            // is per draw, not per triangle.
            const glm::vec3 centre =
                glm::vec3(d.model * glm::vec4((d.mesh->boundsMin + d.mesh->boundsMax) * 0.5f, 1.f));
            // The squared distance sorts the same way as the distance and saves a root: an offset
            // of (3, 4, 0) gives 25.
            const glm::vec3 delta = centre - frame.camera.position;
            const float distance = glm::dot(delta, delta);
            // A NaN would break the sort's ordering (and std::sort then reads out of bounds).
            transparentOrder_.emplace_back(std::isnan(distance) ? 0.f : distance, i);
        } else {
            opaqueOrder_.push_back(i);
        }
    }
    // Ties fall back to submission order in the comparisons themselves: std::stable_sort would
    // take a buffer from the heap every frame.
    // Opaque: grouped by mesh (one instanced draw each); ties keep submission order.
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), [&](uint32_t a, uint32_t b) {
        // Equal ids end up side by side, which is what append needs to merge them. Draws 0, 1, 2
        // of meshes 7, 3, 7 come out as 1, 0, 2 and make two batches.
        const uint64_t meshA = frame.meshes[a].mesh->id, meshB = frame.meshes[b].mesh->id;
        return meshA != meshB ? meshA < meshB : a < b;
    });
    // Transparent: farthest first so nearer glass and glows blend over what lies behind them.
    std::sort(transparentOrder_.begin(), transparentOrder_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    const auto append = [&](uint32_t index, bool transparent) {
        const MeshDraw& d = frame.meshes[index];
        // A change of mesh or of transparency starts a batch at the current end of the instances.
        // Opaque A, A, B followed by transparent B gives the ranges 0-1, 2 and 3; the transparency
        // test keeps the two B batches apart.
        if (batches_.empty() || batches_.back().mesh != d.mesh || batches_.back().transparent != transparent)
            batches_.push_back({d.mesh, static_cast<uint32_t>(instances_.size()), 0, transparent});
        instances_.push_back(toInstance(d));
        ++batches_.back().instanceCount;
    };
    // All opaque batches go in before the first transparent one, so the renderer has to switch to
    // blending only once.
    for (uint32_t index : opaqueOrder_)
        append(index, false);
    for (const auto& entry : transparentOrder_)
        append(entry.second, true);
}

void FrameBatcher::buildBillboards(const FrameDrawList& frame) {
    billboards_.clear();
    if (!frame.hasCamera) return;
    const glm::mat4& view = frame.camera.view;
    // The rows of the view's rotation are the camera's right and up in world space. glm indexes by
    // column first, hence the changing first index.
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    for (const Billboard& b : frame.billboards) {
        if (b.size <= 0.f || b.color.a <= 0.f) continue;
        // Half the size is folded into the sine and cosine, so the axes below are half extents.
        // Size 2 without rotation gives c = 1 and s = 0: one unit each way from the centre.
        const float c = std::cos(b.rotation) * b.size * 0.5f;
        const float s = std::sin(b.rotation) * b.size * 0.5f;
        const glm::vec3 axisX = right * c + up * s;
        const glm::vec3 axisY = up * c - right * s;
        const glm::vec2 shape{static_cast<float>(b.shape), b.additive ? 1.f : 0.f};
        for (const glm::vec2& k : corners)
            billboards_.push_back({b.position + axisX * k.x + axisY * k.y, k, b.color, shape});
    }
}

void FrameBatcher::buildUi(const FrameDrawList& frame, Font* font) {
    ui_.clear();
    for (const UiItem& item : frame.ui) {
        if (item.color.a <= 0.f) continue;
        if (item.kind == UiItemKind::text) {
            if (!font || item.text.empty()) continue;
            // One scratch list serves every text item, so it is emptied first; its capacity
            // carries over.
            glyphs_.clear();
            TextLayoutRequest request;
            request.text = item.text;
            request.face = item.face;
            request.fontSize = item.fontSize;
            request.boxSize = item.size;
            request.align = item.align;
            request.verticalAlign = item.verticalAlign;
            request.wrap = item.wrap;
            request.minFontSize = item.minFontSize;
            request.balanceLines = item.balanceLines;
            // The size comes from the layout's result, not from the item, so the glyph scale
            // follows the size the layout settled on.
            const float drawnSize = font->layout(request, glyphs_).fontSize;
            const UiQuadKind kind =
                item.face == FontFace::icons ? UiQuadKind::iconGlyph : UiQuadKind::textGlyph;
            for (const GlyphQuad& g : glyphs_)
                addGlyph(item, g, kind, drawnSize / Font::bakeSize);
        } else if (item.sprite.shape == SpriteShape::icon) {
            GlyphQuad g;
            if (!font || !font->fitGlyph(FontFace::icons, item.sprite.icon, item.size, g)) continue;
            // The scale is screen width over atlas width: 30 px drawn from 60 texels gives 0.5. An
            // empty bitmap would divide by zero and takes 1.
            const float bitmapWidth = g.uvMax.x - g.uvMin.x;
            addGlyph(item, g, UiQuadKind::iconGlyph,
                     bitmapWidth > 0.f ? (g.max.x - g.min.x) / bitmapWidth : 1.f);
        } else {
            addShape(item);
        }
    }
}

void FrameBatcher::addShape(const UiItem& item) {
    const Sprite& sprite = item.sprite;
    const float softness = std::max(sprite.softness, 0.01f);
    // A negative size draws like its positive counterpart; only a zero extent is dropped.
    const glm::vec2 half = glm::abs(item.size) * 0.5f;
    if (half.x <= 0.f || half.y <= 0.f) return;
    // One pixel of margin beyond the edge leaves room for the antialiased rim.
    const glm::vec2 extent = half + softness;
    const float c = std::cos(item.rotation), s = std::sin(item.rotation);
    const UiQuadKind kind = shapeKind(sprite.shape);
    // Two values share one float. Kinds stay below 8, so a ring (3) with gradient value 2 gives 19
    // and both can be recovered.
    const float code = static_cast<float>(kind) + 8.f * static_cast<float>(sprite.gradient);
    const bool ball = kind == UiQuadKind::ball;
    // A ball carries its gloss where the other shapes keep their corner radius.
    const glm::vec4 shape{code, ball ? sprite.gloss : sprite.cornerRadius * item.scale,
                          sprite.thickness * item.scale, softness};
    const glm::vec2 pattern = ball ? glm::vec2(sprite.pattern, sprite.patternScale) : glm::vec2(0.f);
    const glm::vec4 fill{static_cast<float>(item.fill), item.fillAmount, static_cast<float>(item.fillOrigin),
                         item.fillClockwise ? 1.f : 0.f};
    for (const glm::vec2& k : corners) {
        // The margin is part of local but not of half. A width of 100 with softness 1 gives local
        // x from -51 to 51 against a half width of 50, which tells edge from margin.
        const glm::vec2 local = k * extent;
        const glm::vec2 rotated{local.x * c - local.y * s, local.x * s + local.y * c};
        ui_.push_back(
            {item.center + rotated, local, half, item.color, sprite.gradientColor, shape, fill, pattern});
    }
}

void FrameBatcher::addGlyph(const UiItem& item, const GlyphQuad& g, UiQuadKind kind, float glyphScale) {
    const float c = std::cos(item.rotation), s = std::sin(item.rotation);
    const glm::vec4 shape{static_cast<float>(kind), glyphScale, 0.f, 1.f};
    // Positions and texels use the same corner order, so index i pairs them. Positions are
    // relative to the item's centre, so a rotated text turns as one block.
    const glm::vec2 pos[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
    const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
    const glm::vec2 half = (g.max - g.min) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 rotated{pos[i].x * c - pos[i].y * s, pos[i].x * s + pos[i].y * c};
        ui_.push_back(
            {item.center + rotated, pos[i], half, item.color, glm::vec4(1.f), shape, glm::vec4(0.f), uv[i]});
    }
}

} // namespace platform
