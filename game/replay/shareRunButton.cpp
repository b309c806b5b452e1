/*
 * Ties the button's click to sharing the best run, from start until destruction.
 */
#include "game/replay/shareRunButton.hpp"

#include "game/replay/replaySession.hpp"

namespace game {

void ShareRunButton::start() {
    if (Button* b = button.get()) b->onClick.add<&ShareRunButton::shareClicked>(this);
}

void ShareRunButton::onDestroy() {
    if (Button* b = button.get()) b->onClick.removeAll(this);
}

void ShareRunButton::shareClicked() {
    // Without a live session a click does nothing.
    if (ReplaySession* session = ReplaySession::live()) session->shareBestRun();
}

} // namespace game
