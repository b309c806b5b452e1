#pragma once
// The renderer's GLSL ES 3.00 programs (the same text runs in WebGL2). Attribute locations are
// fixed here and matched by the vertex layouts in frameBatcher.hpp.

namespace platform::glsl {

extern const char* const meshVertex;
extern const char* const meshFragment;
// One full-screen triangle from gl_VertexID each.
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const fullScreenVertex;
extern const char* const fullScreenFragment;
// The scaled scene's texture stretched over the window (with fullScreenVertex).
extern const char* const scaledSceneFragment;
extern const char* const billboardVertex;
extern const char* const billboardFragment;
// The scene's fragment programs darkening what they draw by a vignette (uVignette).
extern const char* const meshFragmentVignette;
extern const char* const skyFragmentVignette;
extern const char* const billboardFragmentVignette;
extern const char* const uiVertex;
// The UI's fragment program in five variants: shapes and glyphs (text and icons), the same with
// shapes filled in part (a progress fill), shapes alone, glyphs alone, the lit ball.
enum UiVariant { uiShapes, uiFilledShapes, uiPlainShapes, uiGlyphs, uiBall, uiVariantCount };
extern const char* const uiFragments[uiVariantCount];

} // namespace platform::glsl
