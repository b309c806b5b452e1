/*
 * Runs the input step in order: queued events, then the back key, then the pause broadcasts.
 */
#include "platform/input/inputModule.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/backKey.hpp"
#include "platform/input/input.hpp"

namespace platform {

void InputModule::processInput() {
    // advanceFrame appends, so old changes would be broadcast again.
    focusChanges_.clear();
    Input::advanceFrame(focusChanges_);
    if (Input::getKeyDown(Key::Escape)) BackKey::closeTop();
    for (const bool gained : focusChanges_)
        Engine::current().broadcastApplicationPause(!gained);
}

} // namespace platform
