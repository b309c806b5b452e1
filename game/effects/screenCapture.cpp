/*
 * Turns a press of the key into one request to the current renderer, and only logs a warning when
 * there is none.
 */
#include "game/effects/screenCapture.hpp"

#include "platform/input/input.hpp"
#include "platform/render/renderModule.hpp"

namespace game {

namespace {
constexpr float captureScale = 2.f;
}

// Takes the time as an argument, so the name depends on nothing else.
std::string ScreenCapture::fileNameFor(float gameTime) {
    return "promotional screenshot " + formatGeneral(gameTime) + ".png";
}

void ScreenCapture::update() {
    if (!Input::getKeyDown(Key::UpArrow)) return;
    RenderModule* renderer = RenderModule::current();
    if (!renderer) {
        Log::warning("ScreenCapture: no renderer to take a screenshot with");
        return;
    }
    renderer->requestScreenshot(fileNameFor(Time::time()), captureScale);
}

} // namespace game
