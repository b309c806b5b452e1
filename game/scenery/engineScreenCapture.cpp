/*
 * Requests a screenshot at twice the scale when the up arrow goes down, with the game time in its
 * file name.
 */
#include "game/scenery/engineScreenCapture.hpp"

#include "platform/input/input.hpp"
#include "platform/render/renderModule.hpp"

namespace game {

namespace {
constexpr float captureScale = 2.f;
}

std::string engineScreenCapture::fileNameFor(float gameTime) {
    return "promotional screenshot " + formatGeneral(gameTime) + ".png";
}

void engineScreenCapture::update() {
    // Reacts to the press itself, so holding the key does not request more.
    if (!Input::getKeyDown(Key::UpArrow)) return;
    RenderModule* renderer = RenderModule::current();
    if (!renderer) {
        Log::warning("engineScreenCapture: no renderer to take a screenshot with");
        return;
    }
    renderer->requestScreenshot(fileNameFor(Time::time()), captureScale);
}

} // namespace game
