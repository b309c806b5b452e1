#include "platform/render/renderModule.hpp"

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/render/particleSystem.hpp"
#include "platform/render/renderSettings.hpp"
#include "platform/ui/uiDrawing.hpp"

#include <cmath>
#include <glm/glm.hpp>

namespace platform {

namespace {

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

        for (const MeshRenderer* renderer : Tracked<MeshRenderer>::all()) {
            if (!renderer->isDrawn()) continue;
            MeshDraw& draw = list.meshes.emplace_back();
            draw.mesh = renderer->mesh().get();
            draw.model = renderer->transform().localToWorldMatrix();
            draw.material = renderer->material();
        }
        for (const ParticleSystem* system : Tracked<ParticleSystem>::all())
            if (system->isActiveAndEnabled()) system->appendBillboards(list.billboards);
    }

    appendUi(list);
}

void RenderModule::render() {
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
