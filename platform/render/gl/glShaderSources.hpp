#pragma once
// The renderer's GLSL ES 3.00 programs (the same text runs in WebGL2). Attribute locations are
// fixed here and matched by the vertex layouts in frameBatcher.hpp.

namespace platform::glsl {

extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const
    skyVertex; // one full-screen triangle from gl_VertexID; shared by the full-screen pass
extern const char* const skyFragment;
extern const char* const fullScreenFragment;
extern const char* const billboardVertex;
extern const char* const billboardFragment;
extern const char* const uiVertex;
extern const char* const uiFragment;

} // namespace platform::glsl
