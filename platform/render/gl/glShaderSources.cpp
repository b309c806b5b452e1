/*
 * Holds the renderer's GLSL ES 3.00 source texts and joins the longer fragment shaders from parts
 * when the program starts. A head with the declarations comes first, then shared helper functions,
 * then the body with main(), because GLSL needs a function declared before it is called. The
 * finished strings stay in this file and the exported pointers refer to their characters. Vertex
 * outputs meet fragment inputs by name, so a change to a name, type or flat qualifier must be made
 * on both sides. The fragment shaders write premultiplied colour, and the variants differ only by
 * a preprocessor define placed straight after the version line.
 */
#include "platform/render/gl/glShaderSources.hpp"

#include <string>

namespace platform::glsl {

namespace {

// The surface patterns, shared by the meshes and the UI's ball sprites so a ball in a shop shows
// the pattern it wears in the world.
const char* const surfacePatterns = R"(
// A step whose edge is one screen pixel wide, so patterns stay clean when minified.
float aaStep(float edge, float x) {
    float w = max(fwidth(x) * 0.75, 1e-4);
    return smoothstep(edge - w, edge + w, x);
}

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float patternMask(int pattern, float scale, vec2 uv) {
    if (pattern == 1) { // stripes
        return aaStep(0.5, abs(fract(uv.x * scale) - 0.5) * 2.0);
    } else if (pattern == 2) { // checker
        float sx = aaStep(0.5, abs(fract(uv.x * scale) - 0.5) * 2.0);
        float sy = aaStep(0.5, abs(fract(uv.y * scale) - 0.5) * 2.0);
        return sx + sy - 2.0 * sx * sy;
    } else if (pattern == 3) { // gradient
        return clamp(uv.y, 0.0, 1.0);
    } else if (pattern == 4) { // bands
        return smoothstep(0.3, 0.7, 0.5 + 0.5 * sin(uv.y * scale * 6.2831853));
    } else if (pattern == 5) { // sparkles
        vec2 grid = uv * vec2(24.0, 12.0) * scale;
        vec2 cell = floor(grid);
        float present = step(0.72, hash(cell));
        vec2 centre = vec2(hash(cell + 3.1), hash(cell + 7.7)) * 0.6 + 0.2;
        float d = length(fract(grid) - centre);
        return present * smoothstep(0.18, 0.02, d);
    } else if (pattern == 6) { // disc (sphere uv spans twice as much around as up)
        float d = length((uv - 0.5) * vec2(2.0, 1.0));
        return 1.0 - aaStep(0.2 * scale, d);
    } else if (pattern == 7) { // grid lines
        vec2 g = uv * scale;
        vec2 toLine = 0.5 - abs(fract(g) - 0.5);
        return 1.0 - aaStep(0.04, min(toLine.x, toLine.y));
    }
    return 0.0;
}
)";

// The menu's vignette, applied by the scene's shaders themselves (see GlRenderDevice::drawScene):
// the share of a pixel's colour it keeps.
// A software rasteriser runs both sides of a branch, so the plain programs leave it out.
const char* const vignetteKeep = R"(
#if defined(VIGNETTE)
uniform vec3 uVignette; // strength, 1 / target width, 1 / target height
float vignetteKeep() {
    vec2 s = gl_FragCoord.xy * uVignette.yz - 0.5;
    return 1.0 - uVignette.x * smoothstep(0.35, 0.95, length(s * vec2(1.2, 1.0)) * 1.3);
}
#else
float vignetteKeep() {
    return 1.0;
}
#endif
)";

} // namespace

// The i-prefixed inputs carry one instance's data. Its model matrix arrives as four columns
// because a vertex attribute holds at most four floats. The locations are fixed here, so the
// vertex array setup must use the same numbers. Instance values go out flat, as they are equal at
// the corners of a triangle and need no interpolation. The normal is not of unit length when it
// leaves: under a scale of (2, 1, 1), (1, 1, 0) becomes (0.5, 1, 0), and the fragment shader
// normalises it. An axis scaled to zero would leave the matrix without an inverse.
const char* const meshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSecondary;
layout(location = 9) in vec4 iEmissionGloss;
layout(location = 10) in vec4 iPattern;  // pattern, scale, offset u, offset v
layout(location = 11) in vec4 iFlags;    // rim, unlit, fogged, additive

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vSecondary;
flat out vec4 vEmissionGloss;
flat out vec4 vPattern;
flat out vec4 vFlags;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Inverse transpose keeps normals right under the squashed boxes' non-uniform scale.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vSecondary = iSecondary;
    vEmissionGloss = iEmissionGloss;
    vPattern = iPattern;
    vFlags = iFlags;
    gl_Position = uViewProjection * world;
}
)";

// The version directive has to open the finished text, so nothing may be put in front of this
// part. The precision line must come before the pattern and vignette helpers appended after it,
// since ES fragment shaders have no default precision for floats.
const char* const meshFragmentHead = R"(#version 300 es
precision highp float;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vSecondary;
flat in vec4 vEmissionGloss;
flat in vec4 vPattern;
flat in vec4 vFlags;

uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;     // colour × intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;            // enabled, start, end

out vec4 fragColor;

)";
// Adding 0.5 before the int cast rounds the pattern number, which travels as a float. Wrapped
// diffuse gives 1.0 facing the light, 0.3 side-on, and reaches 0 only at a dot product near -0.43.
// Emission is added before fog, so glowing pieces fade with distance too: with fog from 20 to 60,
// a point 40 away is half fog colour. The 1e-3 floor avoids dividing by zero when start equals
// end. The vignette scales colour but not alpha, because whatever shows through a transparent mesh
// has been darkened by its own shader already.
const char* const meshFragmentMain = R"(
void main() {
    vec2 uv = vUv + vPattern.zw;
    vec3 base = mix(vColor.rgb, vSecondary.rgb, patternMask(int(vPattern.x + 0.5), vPattern.y, uv));

    vec3 color;
    if (vFlags.y > 0.5) {
        color = base;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = normalize(uLightDirection);
        vec3 v = normalize(uCameraPosition - vWorld);
        // Wrapped diffuse and a sky/ground ambient keep the shadow side soft and toy-like.
        float diffuse = clamp(dot(n, l) * 0.7 + 0.3, 0.0, 1.0);
        vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
        color = base * (ambient + uLightColor * diffuse);
        float gloss = vEmissionGloss.a;
        float specular = pow(max(dot(n, normalize(l + v)), 0.0), mix(12.0, 80.0, gloss)) * gloss;
        color += uLightColor * specular * 0.55;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * vFlags.x;
        color += mix(vec3(1.0), uFogColor, 0.4) * rim;
    }
    color += vEmissionGloss.rgb;

    if (uFog.x > 0.5 && vFlags.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    float alpha = vColor.a;
    // Premultiplied output: additive pieces keep their colour but cover nothing.
    fragColor = vec4(color * (alpha * vignetteKeep()), vFlags.w > 0.5 ? 0.0 : alpha);
}
)";

// Makes one triangle from the vertex number alone, so a draw of three vertices needs no buffer.
// Vertices 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in
// clip space. The parts outside the screen are clipped, and vScreen runs from 0 to 1 over what
// remains, with its origin at the bottom left.
const char* const fullScreenVertex = R"(#version 300 es
out vec2 vScreen;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Uses the same oversized triangle, placed at depth 1. Against a depth buffer cleared to 1 it
// passes only with a less-or-equal comparison; a strict less would hide the whole sky. vTop is the
// sine of the elevation at the middle of the picture's top edge. Its floor of 1e-3 keeps the
// fragment shader's division valid when the camera looks so far down that even the top edge is at
// or below the horizon. vDirection keeps its w, and the divide happens per pixel.
const char* const skyVertex = R"(#version 300 es
uniform mat4 uScreenToDirection; // inverse of projection x view rotation
out vec4 vDirection;
flat out float vTop;
float elevation(vec2 ndc) {
    vec4 w = uScreenToDirection * vec4(ndc, 1.0, 1.0);
    return normalize(w.xyz / w.w).y;
}
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The direction is linear across the screen, so the rasteriser interpolates it and a pixel
    // only normalises; the far plane's depth lets the depth test skip what the meshes cover.
    vDirection = uScreenToDirection * vec4(p, 1.0, 1.0);
    vTop = max(elevation(vec2(0.0, 1.0)), 1e-3);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Ends before main() so that vignetteKeep() can be inserted with float precision already set. Only
// the rgb of the two colours is read; the sky is written fully opaque.
const char* const skyFragmentHead = R"(#version 300 es
precision highp float;
in vec4 vDirection;
flat in float vTop;
uniform vec4 uHorizon;
uniform vec4 uTop;
out vec4 fragColor;
)";
const char* const skyFragmentMain = R"(
void main() {
    // By the direction looked in, not the height on the screen: everything below the horizon is
    // the horizon colour (the fog's), so fogged ground meets the sky without a seam, and the top
    // colour is reached at the top edge of the picture.
    float elevation = normalize(vDirection.xyz / vDirection.w).y;
    float t = smoothstep(0.0, 1.0, clamp(elevation / vTop, 0.0, 1.0));
    vec3 color = mix(uHorizon.rgb, uTop.rgb, t);
    // A little noise breaks the banding of a slow 8-bit gradient.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    fragColor = vec4((color + noise / 255.0) * vignetteKeep(), 1.0);
}
)";

// Puts the tint and the vignette into one blend. With a tint alpha of 0.5 and a vignette of 0.4,
// the output alpha is 0.5 + 0.4 × 0.5 = 0.7, so premultiplied blending keeps 0.3 of the picture
// behind. The vignette is 0 at the centre and reaches uVignette in the corners, where the scaled
// length is about 1.02. Its curve uses the same constants as vignetteKeep(), and both must change
// together or the two ways of drawing a vignette will differ.
const char* const fullScreenFragment = R"(#version 300 es
precision highp float;
in vec2 vScreen;
uniform vec4 uColorTop;
uniform vec4 uColorBottom;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec4 tint = mix(uColorBottom, uColorTop, clamp(vScreen.y, 0.0, 1.0));
    float v = uVignette * smoothstep(0.35, 0.95, length((vScreen - 0.5) * vec2(1.2, 1.0)) * 1.3);
    // The tint over a black vignette, premultiplied.
    fragColor = vec4(tint.rgb * tint.a, tint.a + v * (1.0 - tint.a));
}
)";

// The scene may fill only the lower left part of its texture. For a scene 100 texels wide in a
// texture of 128, uSceneSize.x is 0.78125 and uSceneLimit.x is 99.5 / 128, about 0.777. Without
// that limit, linear filtering at the right and top edges would blend in texels outside the scene.
// Alpha is forced to 1, whatever the scene left there.
const char* const scaledSceneFragment = R"(#version 300 es
precision highp float; // texel addresses across a phone's screen need more than half floats
in vec2 vScreen;
uniform sampler2D uScene;
uniform vec2 uSceneSize;  // the scene's share of the texture
uniform vec2 uSceneLimit; // the last texel centre inside it
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, min(vScreen * uSceneSize, uSceneLimit)).rgb, 1.0);
}
)";

// aPosition is already the corner's place in the world; aCorner moves nothing and only tells the
// fragment shader where in the shape a pixel lies. vDepth takes clip-space w, which under a
// perspective projection is the distance along the view axis, so particle fog differs slightly
// from the meshes' straight-line distance towards the screen edges. vShape is flat and read from
// one vertex of each triangle, so a quad's vertices must agree on it.
const char* const billboardVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShape; // shape, additive
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDepth;
flat out vec2 vShape;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vDepth = gl_Position.w;
}
)";

// uFog has the mesh shader's layout: enabled, start, end. vColor is interpolated, unlike the flat
// shape values.
const char* const billboardFragmentHead = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vDepth;
flat in vec2 vShape;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
)";
// Opacity comes from the corner coordinates, so no texture is needed. A soft dot at r = 0.5 has
// 0.5 squared, or 0.25. The ring peaks at 0.78 and is gone 0.14 to either side. The spark's
// product term is zero on the axes and large on the diagonals, which leaves four points: at (0.3,
// 0.3) it is 1.26 and the pixel is empty. Other shape numbers fall through to the shard. Full fog
// also takes away 60% of the opacity, so distant particles thin out as well as taking the fog's
// colour. Additive ones output alpha 0.
const char* const billboardFragmentMain = R"(
void main() {
    float r = length(vCorner);
    int shape = int(vShape.x + 0.5);
    float a;
    if (shape == 0) {        // soft dot
        a = 1.0 - clamp(r, 0.0, 1.0);
        a *= a;
    } else if (shape == 1) { // spark: a four-pointed twinkle
        vec2 p = abs(vCorner);
        a = clamp(1.0 - (p.x * p.y * 14.0 + r * 0.85), 0.0, 1.0);
        a = a * a;
    } else if (shape == 2) { // ring
        a = 1.0 - smoothstep(0.0, 0.14, abs(r - 0.78));
    } else {                 // shard: a solid diamond
        float d = abs(vCorner.x) * 1.7 + abs(vCorner.y);
        a = 1.0 - smoothstep(0.9, 1.0, d);
    }
    vec3 color = vColor.rgb;
    if (uFog.x > 0.5) {
        float f = clamp((vDepth - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
        a *= 1.0 - f * 0.6;
    }
    a *= vColor.a;
    fragColor = vec4(color * (a * vignetteKeep()), vShape.y > 0.5 ? 0.0 : a);
}
)";

// Unpacks two small numbers from aShape.x: 17 gives kind 17 mod 8 = 1 and gradient floor(2.125 +
// 0.01) = 2. Kinds must therefore stay below 8, and the added 0.01 guards against a quotient
// landing just under a whole number. Pixel positions map straight to clip space, so x = 960 on a
// screen 1920 wide becomes 0. vLocal is not rotated with the item, which lets the fragment shader
// measure distances against an upright box.
const char* const uiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition; // screen pixels, origin bottom-left
layout(location = 1) in vec2 aLocal;    // pixels from the item's centre, unrotated
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;
layout(location = 5) in vec4 aShape;    // kind + 8 × gradient, radius or glyph scale, thickness, softness
layout(location = 6) in vec4 aFill;     // method, amount, origin, clockwise
layout(location = 7) in vec2 aUv;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vHalfSize;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vShape;
flat out vec4 vFill;
flat out ivec2 vKind;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vColor2 = aColor2;
    vShape = aShape;
    vFill = aFill;
    vKind = ivec2(int(mod(aShape.x, 8.0) + 0.5), int(floor(aShape.x / 8.0 + 0.01)));
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Unlike the other heads this one has no version line; uiFragmentText() writes that and the
// variant's define in front. Both samplers are declared for each variant, but one that never reads
// an atlas has no active uniform for it.
const char* const uiFragmentHead = R"(
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in vec2 vHalfSize;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vShape;
flat in vec4 vFill;
flat in ivec2 vKind;
uniform sampler2D uTextAtlas;
uniform sampler2D uIconAtlas;
uniform float uPixelScale; // output pixels per UI pixel (screenshots at a scale)
out vec4 fragColor;
)";
// Coverage comes from the signed distance d to the outline, negative inside. With softness 1 and
// scale 1 a pixel on the edge gets 0.5 and one half a pixel inside gets 1. A thickness of 4 turns
// d = -4 into |-4 + 2| - 2 = 0, the outline's inner edge. An atlas value of 144 means one baked
// pixel inside a glyph. A 100-pixel bar filled to 0.25 ends 25 pixels from its start edge. The
// ball variant reuses fields: vUv holds pattern and scale, vShape.y the gloss.
const char* const uiFragmentMain = R"(
#if defined(UI_BALL)
// A lit sphere filling the ellipse, as the mesh shader lights a ball: the view's normal turned
// a little so the top shows, the uv sphere's mapping, wrapped diffuse, a highlight and a rim.
vec3 litBall(vec2 p) {
    vec3 n = vec3(p, sqrt(max(1.0 - dot(p, p), 0.0)));
    const float tilt = 0.35; // radians towards the viewer
    vec3 o = vec3(n.x, n.y * cos(tilt) - n.z * sin(tilt), n.y * sin(tilt) + n.z * cos(tilt));
    vec2 uv = vec2(fract(atan(o.x, -o.z) / 6.2831853), acos(clamp(-o.y, -1.0, 1.0)) / 3.1415927);
    vec3 base = mix(vColor.rgb, vColor2.rgb, patternMask(int(vUv.x + 0.5), vUv.y, uv));
    vec3 l = normalize(vec3(-0.45, 0.6, 0.65));
    float diffuse = clamp(dot(n, l) * 0.7 + 0.3, 0.0, 1.0);
    vec3 color = base * (0.42 + 0.78 * diffuse);
    float gloss = vShape.y;
    color += vec3(pow(max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0), mix(12.0, 80.0, gloss)) * gloss * 0.6);
    color += vec3(pow(1.0 - n.z, 3.0) * 0.22);
    return color;
}
#endif

float sdBox(vec2 p, vec2 h) {
    vec2 q = abs(p) - h;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}

#if defined(UI_FILL)
float fillCoverage(vec2 p, vec2 h) {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method == 1 || method == 2) {
        float along = method == 1 ? p.x : p.y;
        float extent = method == 1 ? h.x : h.y;
        float f = along + extent;       // pixels from the start edge
        if (origin == 1) f = 2.0 * extent - f;
        return clamp((amount * 2.0 * extent - f) * uPixelScale + 0.5, 0.0, 1.0);
    }
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0)
               : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float ccw = atan(start.x * p.y - start.y * p.x, dot(start, p));
    float angle = vFill.w > 0.5 ? -ccw : ccw;
    angle = mod(angle + 6.2831853, 6.2831853);
    float arc = (amount * 6.2831853 - angle) * length(p); // pixels along the arc to the fill's edge
    return clamp(arc * uPixelScale + 0.5, 0.0, 1.0);
}
#endif

void main() {
    int kind = vKind.x;
    vec4 color = vColor;
    float alpha;
#if defined(UI_BALL)
    {
        vec2 h = vHalfSize;
        vec2 p = vLocal / h;
        float d = (length(p) - 1.0) * min(h.x, h.y);
        alpha = clamp(0.5 - d * uPixelScale / max(vShape.w, 1e-3), 0.0, 1.0);
        color = vec4(litBall(p / max(length(p), 1.0)), vColor.a);
    }
#else
#if !defined(UI_PLAIN_SHAPES)
    if (kind >= 4) {
        float field = kind == 4 ? texture(uTextAtlas, vUv / vec2(textureSize(uTextAtlas, 0))).r
                                : texture(uIconAtlas, vUv / vec2(textureSize(uIconAtlas, 0))).r;
        // 128 marks the outline and 16 steps make one baked pixel; vShape.y is screen px per baked px.
        float d = (field * 255.0 - 128.0) / 16.0 * vShape.y * uPixelScale;
        alpha = clamp(d + 0.5, 0.0, 1.0);
    } else
#endif
#if defined(UI_GLYPHS)
    {
        alpha = 0.0;
    }
#else
    {
        vec2 p = vLocal;
        vec2 h = vHalfSize;
        float d;
        if (kind == 0) {
            d = sdBox(p, h);
        } else if (kind == 1) {
            float r = min(vShape.y, min(h.x, h.y));
            d = sdBox(p, h - r) - r;
        } else {
            d = (length(p / h) - 1.0) * min(h.x, h.y);
        }
        // A ring, or a rounded rect with a thickness, keeps only an outline inside its edge.
        if ((kind == 1 || kind == 3) && vShape.z > 0.0) d = abs(d + vShape.z * 0.5) - vShape.z * 0.5;
        alpha = clamp(0.5 - d * uPixelScale / max(vShape.w, 1e-3), 0.0, 1.0);
#if defined(UI_FILL)
        alpha *= fillCoverage(p, h);
#endif
        int gradient = vKind.y;
        if (gradient != 0) {
            float t = gradient == 1 ? p.y / h.y * 0.5 + 0.5
                    : gradient == 2 ? p.x / h.x * 0.5 + 0.5
                    : length(p / h);
            color = mix(vColor, vColor * vColor2, clamp(t, 0.0, 1.0));
        }
    }
#endif
#endif
    float a = color.a * alpha;
    fragColor = vec4(color.rgb * a, a);
}
)";

namespace {

// Each program's text, put together once (before any program is built).
const std::string meshFragmentText =
    std::string(meshFragmentHead) + surfacePatterns + vignetteKeep + meshFragmentMain;
// The sky has no surface pattern, so only the vignette helper goes between head and body.
const std::string skyFragmentText = std::string(skyFragmentHead) + vignetteKeep + skyFragmentMain;
// Particles compute their shapes in the body and likewise take only the vignette helper.
const std::string billboardFragmentText =
    std::string(billboardFragmentHead) + vignetteKeep + billboardFragmentMain;
// A software rasteriser runs every branch of a shader for every pixel, so the lit ball and the
// part fill, which only a few quads use, get programs of their own: a big plain panel or a line
// of text pays for neither, and the quads between them stay one draw. Large shapes (cards, the
// big buttons) leave out the glyphs' atlas reads as well: they cover most of a menu's UI pixels,
// and a draw more for each is far cheaper than those reads for every one of their pixels.
std::string uiFragmentText(const char* define) {
    // The define must precede the head and body, whose #if lines test it. The patterns follow the
    // head because they need its precision statement; only the ball variant calls them.
    return std::string("#version 300 es\n#define ") + define + " 1\n" + uiFragmentHead + surfacePatterns +
           uiFragmentMain;
}
// The same text with `define` set, on the line after the version (which must come first).
std::string withDefine(const std::string& text, const char* define) {
    // Finds where the second line starts: "#version 300 es" has 15 characters, so the newline is
    // at 15 and this is 16. The text must contain a newline after its version. Without one, find()
    // returns npos, the sum wraps to 0 and the define would land in front of the version.
    const size_t afterVersion = text.find('\n') + 1;
    // The result begins "#version 300 es", then "#define VIGNETTE 1", then the untouched rest.
    return text.substr(0, afterVersion) + "#define " + define + " 1\n" + text.substr(afterVersion);
}
// Copies a finished text, so it must stay below that text's definition: objects at namespace scope
// in one file are initialised in the order they are written. Only the vignette texts declare
// uVignette; the plain ones have no such uniform to set.
const std::string meshFragmentVignetteText = withDefine(meshFragmentText, "VIGNETTE");
const std::string skyFragmentVignetteText = withDefine(skyFragmentText, "VIGNETTE");
const std::string billboardFragmentVignetteText = withDefine(billboardFragmentText, "VIGNETTE");
// The order is the variant number and must match how callers index the programs. UI_SHAPES is
// tested by no #if, so it gives the default: shapes and glyphs without part fills. UI_FILL adds
// fills to that, UI_PLAIN_SHAPES drops the atlas reads, UI_GLYPHS draws kinds 4 and up and leaves
// other kinds invisible, and UI_BALL draws the lit sphere whatever the kind.
const std::string uiFragmentTexts[] = {uiFragmentText("UI_SHAPES"), uiFragmentText("UI_FILL"),
                                       uiFragmentText("UI_PLAIN_SHAPES"), uiFragmentText("UI_GLYPHS"),
                                       uiFragmentText("UI_BALL")};

} // namespace

// These pointers stay valid because the strings are const and live until the program ends; taking
// c_str() of a temporary would leave them dangling. They are set during start-up and are null
// before that, so a static initialiser in another source file must not rely on them.
const char* const meshFragment = meshFragmentText.c_str();
const char* const skyFragment = skyFragmentText.c_str();
const char* const billboardFragment = billboardFragmentText.c_str();
const char* const meshFragmentVignette = meshFragmentVignetteText.c_str();
const char* const skyFragmentVignette = skyFragmentVignetteText.c_str();
const char* const billboardFragmentVignette = billboardFragmentVignetteText.c_str();
// Keeps the order of uiFragmentTexts. If uiVariantCount grows beyond the five entries here, the
// extra pointers are null without a compile error, so a new variant needs a line in both arrays.
const char* const uiFragments[uiVariantCount] = {uiFragmentTexts[0].c_str(), uiFragmentTexts[1].c_str(),
                                                 uiFragmentTexts[2].c_str(), uiFragmentTexts[3].c_str(),
                                                 uiFragmentTexts[4].c_str()};

} // namespace platform::glsl
