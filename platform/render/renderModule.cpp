#include "platform/render/renderModule.hpp"

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"
#include "platform/render/renderSettings.hpp"
#include "platform/ui/uiDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace platform {

namespace {

// The six planes of the camera's view volume, pointing inwards (xyz normal, w offset).
struct ViewVolume {
    glm::vec4 planes[6];

    explicit ViewVolume(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        for (glm::vec4& plane : planes)
            plane /= glm::length(glm::vec3(plane));
    }

    // Conservative: a sphere around the mesh's bounds, so nothing visible is ever dropped.
    bool mayShow(const MeshData& mesh, const glm::mat4& model) const {
        const glm::vec3 centre{model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.f)};
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale;
        for (const glm::vec4& plane : planes)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
        return true;
    }
};

RenderModule*& currentModule() {
    static RenderModule* module = nullptr;
    return module;
}

} // namespace

RenderModule::RenderModule(RenderDevice& device) : device_(device) {
    currentModule() = this;
}

RenderModule::~RenderModule() {
    if (currentModule() == this) currentModule() = nullptr;
}

RenderModule* RenderModule::current() {
    return currentModule();
}

void RenderModule::buildFrame(FrameDrawList& list) const {
    list.clear();
    list.screenSize = device_.drawableSize();
    list.fog = RenderSettings::fog;

    list.light = LightSettings{};
    list.light.ambient = RenderSettings::ambientLight;
    if (const Light* light = Light::active()) {
        list.light.direction = light->direction();
        list.light.color = light->color;
        list.light.intensity = light->intensity;
    }

    if (const Camera* camera = Camera::main()) {
        const float aspect =
            list.screenSize.y > 0 ? float(list.screenSize.x) / float(list.screenSize.y) : 1.f;
        list.hasCamera = true;
        list.camera = camera->view(aspect);
        list.fullScreen = camera->fullScreenPass;

        // Pieces behind the camera or past the far plane (groups the ball has left, scenery ahead)
        // never reach the device.
        const ViewVolume volume(list.camera.projection * list.camera.view);
        // Room for every renderer at once, so a frame that shows more of them than any before
        // still takes nothing from the heap while the scene holds no new renderers.
        list.meshes.reserve(Tracked<MeshRenderer>::all().size());
        for (const MeshRenderer* renderer : Tracked<MeshRenderer>::all()) {
            if (!renderer->isDrawn()) continue;
            const glm::mat4& model = renderer->transform().localToWorldMatrix();
            if (!volume.mayShow(*renderer->mesh(), model)) continue;
            MeshDraw& draw = list.meshes.emplace_back();
            draw.mesh = renderer->mesh().get();
            draw.model = model;
            draw.material = renderer->material();
        }
        for (const ParticleSystem* system : Tracked<ParticleSystem>::all())
            if (system->isActiveAndEnabled()) system->appendBillboards(list.billboards);
    }

    appendUi(list);
}

void RenderModule::render() {
    if (!device_.consumesFrames() && !screenshotPending_) {
        device_.render(frame_); // the list stays as it was: nobody reads it
        return;
    }
    buildFrame(frame_);
    device_.render(frame_);
    if (!screenshotPending_) return;
    screenshotPending_ = false;
    lastScreenshotSaved_ = device_.saveScreenshot(frame_, screenshotPath_, screenshotScale_);
    if (lastScreenshotSaved_)
        Log::info("screenshot saved to " + screenshotPath_);
    else
        Log::warning("screenshot could not be saved to " + screenshotPath_);
}

void RenderModule::requestScreenshot(std::string path, float scale) {
    screenshotPath_ = std::move(path);
    screenshotScale_ = std::isfinite(scale) && scale > 0.f ? scale : 1.f;
    screenshotPending_ = true;
}

} // namespace platform
