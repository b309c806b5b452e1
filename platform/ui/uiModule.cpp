/*
 * Each input step lays out the UI, dispatches touches against that layout, then steps focus.
 */
#include "platform/ui/uiModule.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/uiFocus.hpp"
#include "platform/ui/uiLayout.hpp"

namespace platform {

void UiModule::processInput() {
    UiLayout::rebuild(glm::vec2(Input::screenSize()));
    dispatcher_.dispatch(Input::touches());
    UiFocus::step(dispatcher_);
}

} // namespace platform
