#pragma once
// A sprite is a named shape drawn crisply at any size, not a bitmap: the UI model carries the
// description and the renderer draws it with a signed-distance shader (or an icon-font glyph).

#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

enum class SpriteShape : uint8_t {
    none,        // an Image without a sprite: a plain filled rectangle
    roundedRect, // corners of `cornerRadius` canvas units; an outline when `thickness` is set
    circle,      // ellipse inscribed in the rect
    ring,        // circle outline of `thickness` canvas units
    icon,        // one glyph of the icon font (`icon` is its code point), fitted to the rect
    ball,        // a lit sphere in the ellipse, light from the upper left, wearing a surface pattern
};

enum class GradientDirection : uint8_t { none, vertical, horizontal, radial };

struct Sprite {
    SpriteShape shape = SpriteShape::none;
    float cornerRadius = 0.f; // canvas units (roundedRect)
    float thickness = 0.f;    // canvas units (ring, roundedRect outline; 0 = filled)
    uint32_t icon = 0;        // code point in the icon font
    GradientDirection gradient = GradientDirection::none;
    glm::vec4 gradientColor{1.f}; // colour at the top / right / rim; multiplied with the Image colour
    float softness = 1.f;         // edge antialiasing width in pixels
    // ball: a SurfacePattern's number, painted in gradientColor over the Image colour and mapped
    // as on the engine's uv sphere (seen from its front, a little from above); its gloss 0..1.
    uint8_t pattern = 0;
    float patternScale = 1.f;
    float gloss = 0.5f;
};

} // namespace platform
