#pragma once
// One frame as the render device receives it. The scene side (camera, mesh renderers, particle
// systems, canvases) fills it after lateUpdate; a device draws it. Nothing here refers to scene
// objects, so a device can be written and tested on hand-made lists.
//
// Coordinates: 3D items are in world space with the camera's view and projection given; UI items
// are in screen pixels with the origin at the bottom-left corner and y up (the same space as
// touch positions). Strings are views into the UI components' own text and stay valid until the
// scene changes again, i.e. for the frame being rendered.
//
// `clear()` keeps every vector's capacity so a steady-state frame allocates nothing.

#include "platform/render/meshData.hpp"
#include "platform/ui/sprite.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace platform {

enum class SurfacePattern : uint8_t {
    none,
    stripes,  // bands across u, alternating colour and secondaryColor, `patternScale` pairs per u unit
    checker,  // squares over (u, v)
    gradient, // colour at v = 0 to secondaryColor at v = 1
    bands,    // soft horizontal bands along v (planets, layered rock)
    sparkles, // scattered secondaryColor points (galaxy)
    disc,     // a disc of secondaryColor around uv (0.5, 0.5) (the "eight" ball)
    grid,     // thin lines of secondaryColor (neon grid floors)
};

struct SurfaceMaterial {
    glm::vec4 color{1.f};          // base colour; alpha is used when `transparent`
    glm::vec4 secondaryColor{1.f}; // pattern colour
    glm::vec3 emission{0.f};       // added after lighting (glow)
    SurfacePattern pattern = SurfacePattern::none;
    float patternScale = 1.f;
    glm::vec2 textureOffset{0.f}; // scrolls the pattern (uv + offset)
    float gloss = 0.4f;           // specular strength 0..1
    float rim = 0.f;              // rim light strength 0..1
    bool transparent = false;     // alpha-blended, drawn after opaque, back to front
    bool additive = false;        // additive blending (glows, auras); implies transparent
    bool unlit = false;           // ignore the light (sky pieces, neon)
    bool fogged = true;
};

struct MeshDraw {
    const MeshData* mesh = nullptr; // owned by whoever holds the MeshPtr (alive for the frame)
    glm::mat4 model{1.f};
    SurfaceMaterial material;
};

enum class BillboardShape : uint8_t { softDot, spark, ring, shard };

struct Billboard {
    glm::vec3 position{0.f};
    float size = 1.f;     // world units
    float rotation = 0.f; // radians, about the view axis
    glm::vec4 color{1.f};
    BillboardShape shape = BillboardShape::softDot;
    bool additive = true;
};

struct CameraView {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    glm::vec4 background{0.f, 0.f, 0.f, 1.f};    // clear colour (the sky's horizon colour)
    glm::vec4 backgroundTop{0.f, 0.f, 0.f, 1.f}; // sky colour at the top of the screen (gradient)
};

struct FogSettings {
    bool enabled = false;
    glm::vec3 color{1.f};
    float start = 0.f;
    float end = 100.f;
};

struct LightSettings {
    glm::vec3 direction{-0.3f, -1.f, 0.5f}; // the direction the light travels
    glm::vec3 color{1.f};
    float intensity = 1.f;
    glm::vec3 ambient{0.35f};
};

// The camera's optional full-screen pass, drawn over the 3D scene and under the canvases:
// a vertical colour wash with a vignette (flashes, tints).
struct FullScreenPass {
    bool enabled = false;
    glm::vec4 colorTop{0.f};
    glm::vec4 colorBottom{0.f};
    float vignette = 0.f; // 0..1, darkens the corners
};

enum class UiItemKind : uint8_t { shape, text };

enum class FillMethod : uint8_t { none, horizontal, vertical, radial360 };

enum class TextAlign : uint8_t { left, center, right };
enum class TextVerticalAlign : uint8_t { top, middle, bottom };
enum class FontFace : uint8_t { text, icons };

struct UiItem {
    UiItemKind kind = UiItemKind::shape;
    glm::vec2 center{0.f}; // pixels
    glm::vec2 size{0.f};   // pixels, before rotation
    float rotation = 0.f;  // radians, counter-clockwise about `center`
    glm::vec4 color{1.f};  // includes the canvas-group alpha
    float scale = 1.f;     // pixels per canvas unit (sprite radii and thickness are in canvas units)

    // kind == shape
    Sprite sprite;
    FillMethod fill = FillMethod::none;
    float fillAmount = 1.f;
    int fillOrigin =
        0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    // kind == text
    std::string_view text; // UTF-8
    float fontSize = 40.f; // pixels
    TextAlign align = TextAlign::center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::middle;
    FontFace face = FontFace::text;
    bool wrap = true;          // wrap at the rect's width; always clipped to nothing
    float minFontSize = 0.f;   // pixels; above 0 the text shrinks to fit its rect down to this size
    bool balanceLines = false; // a wrapped text spreads its words evenly over its lines
};

struct FrameDrawList {
    glm::ivec2 screenSize{0};
    bool hasCamera = false;
    CameraView camera;
    FogSettings fog;
    LightSettings light;
    FullScreenPass fullScreen;
    std::vector<MeshDraw>
        meshes; // any order; the device sorts (opaque by material, transparent back to front)
    std::vector<Billboard> billboards; // particles
    std::vector<UiItem> ui; // already in draw order (canvases by sort order, parents before children)

    void clear() {
        hasCamera = false;
        fullScreen = {};
        meshes.clear();
        billboards.clear();
        ui.clear();
    }
};

} // namespace platform
