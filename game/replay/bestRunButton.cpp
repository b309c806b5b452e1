#include "game/replay/bestRunButton.hpp"

#include "game/replay/replaySession.hpp"

namespace game {

void BestRunButton::start() {
    // A best run from an older build cannot be watched: no button rather than one that fails.
    const bool watchable = ReplaySession::live() && ReplaySession::bestRun().has_value();
    gameObject().setActive(watchable);
    if (Button* b = button.get(); b && watchable) b->onClick.add<&BestRunButton::watchClicked>(this);
}

void BestRunButton::onDestroy() {
    if (Button* b = button.get()) b->onClick.removeAll(this);
}

void BestRunButton::watchClicked() {
    if (ReplaySession* session = ReplaySession::live()) session->watchBestRun();
}

} // namespace game
