/*
 * Builds view and projection matrices from a camera's transform and lens fields, and projects
 * world points through them to viewport fractions and then pixels. The matrices are rebuilt on
 * each call, so a change to the transform or a field shows in the next result.
 */
#include "platform/render/camera.hpp"

#include "platform/core/gameObject.hpp"
#include "platform/core/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 Camera::viewMatrixFor(glm::vec3 position, glm::quat rotation) {
    const glm::vec3 right = rotation * glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
    const glm::vec3 back = rotation * glm::vec3(0.f, 0.f, -1.f); // GL views look down -z
    // The axes go in as rows (glm indexes column first), which inverts the rotation. Since back is
    // the object's negated z axis, the matrix also mirrors, flipping handedness.
    glm::mat4 view{1.f};
    for (int column = 0; column < 3; ++column) {
        view[column][0] = right[column];
        view[column][1] = up[column];
        view[column][2] = back[column];
    }
    view[3] = glm::vec4(-glm::dot(right, position), -glm::dot(up, position), -glm::dot(back, position), 1.f);
    return view;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return viewMatrixFor(t.position(), t.rotation());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Keeps near above zero and far beyond it, so the perspective terms never divide by zero.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1e-2f, 179.f);
    // With lensShift.x = 0.5, a point 10 ahead gains 5 in clip x over w = 10: 0.5 after the
    // divide, a quarter of the viewport's width.
    glm::mat4 projection =
        glm::perspective(glm::radians(fov), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
    // Clip w is the distance in front (-z): these terms add the shift to every point after the divide.
    projection[2][0] -= lensShift.x;
    projection[2][1] -= lensShift.y;
    return projection;
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 worldPoint, float aspect) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(worldPoint, 1.f);
    const glm::vec4 clip = projectionMatrix(aspect) * eye;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is the distance ahead along the view axis; when it is negative the point is behind and x
    // and y come out mirrored.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 worldPoint, glm::ivec2 screenSize) const {
    const float aspect = screenSize.y > 0 ? float(screenSize.x) / float(screenSize.y) : 1.f;
    const glm::vec3 v = worldToViewportPoint(worldPoint, aspect);
    return {v.x * float(screenSize.x), v.y * float(screenSize.y), v.z};
}

CameraView Camera::view(float aspect) const {
    CameraView out;
    out.view = viewMatrix();
    out.projection = projectionMatrix(aspect);
    out.position = transform().position();
    out.background = backgroundColor;
    out.backgroundTop = backgroundTopColor;
    return out;
}

Camera* Camera::main() {
    Camera* firstActive = nullptr;
    for (Camera* camera : Tracked<Camera>::all()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->compareTag("MainCamera")) return camera;
        // Kept only as the fallback when no active camera has the tag; null if none is active.
        if (!firstActive) firstActive = camera;
    }
    return firstActive;
}

} // namespace platform
