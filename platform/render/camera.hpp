#pragma once
// A perspective camera looking along its object's forward (+z) with +x to the right of the
// picture and +y up. The world's axes are the transform's (+x right, +z forward), so the view
// matrix maps a right-handed frame onto the screen mirrored: its determinant is negative and a
// device must swap its front-face winding for it (the GL device does).
//
// The 3D scene is drawn by the main camera: the active one tagged "MainCamera", else the first
// active one. Its background is a vertical gradient from `backgroundColor` at the horizon (the
// clear colour) to `backgroundTopColor` at the top; `fullScreenPass` is washed over the picture
// before the canvases.

#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"
#include "platform/render/drawList.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class Camera : public Component, public Tracked<Camera> {
  public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    glm::vec4 backgroundTopColor{0.19f, 0.30f, 0.47f, 1.f};
    FullScreenPass fullScreenPass;
    // Moves the picture across the screen, in halves of its size (0.5 moves it up a quarter of the
    // screen): a subject kept off the centre without turning the camera.
    glm::vec2 lensShift{0.f};

    // Sets both ends of the sky gradient (a flat sky).
    void setBackground(glm::vec4 color) { backgroundColor = backgroundTopColor = color; }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // x and y in 0..1 from the bottom-left corner of the picture, z the distance in front of
    // the camera (negative behind it).
    glm::vec3 worldToViewportPoint(glm::vec3 worldPoint, float aspect) const;
    // x and y in pixels from the bottom-left corner (the touch positions' space), z as above.
    glm::vec3 worldToScreenPoint(glm::vec3 worldPoint, glm::ivec2 screenSize) const;
    // What the draw list needs from this camera for a picture of `aspect` (width / height).
    CameraView view(float aspect) const;

    static glm::mat4 viewMatrixFor(glm::vec3 position, glm::quat rotation);
    static Camera* main();
};

} // namespace platform
