/*
 * Forwards scripted events to a single listener and drops them while there is none. show() makes a
 * ready placement the one in progress, which startShow() and completeShow() then act on. Showing
 * does not use up readiness: a placement stays ready until setReady() takes it out.
 */
#include "platform/services/scriptedAdverts.hpp"

namespace platform {

void ScriptedAdverts::initialise(std::string_view gameId, bool testMode, AdvertsListener* listener) {
    initialisation_ = Initialisation{std::string(gameId), testMode};
    listener_ = listener;
}

void ScriptedAdverts::removeListener(const AdvertsListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

void ScriptedAdverts::show(std::string_view placement) {
    shows_.emplace_back(placement);
    // A placement that is not ready leaves an earlier, unfinished show in progress.
    if (isReady(placement)) showing_ = std::string(placement);
}

void ScriptedAdverts::setReady(std::string_view placement, bool ready) {
    if (ready)
        ready_.insert(std::string(placement));
    else
        ready_.erase(std::string(placement));
}

void ScriptedAdverts::announceReady(std::string_view placement) {
    setReady(placement, true);
    if (listener_) listener_->onAdvertReady(placement);
}

void ScriptedAdverts::raiseError(std::string_view message) {
    if (listener_) listener_->onAdvertError(message);
}

void ScriptedAdverts::startShow() {
    if (showing_ && listener_) listener_->onAdvertStarted(*showing_);
}

bool ScriptedAdverts::completeShow(AdvertResult result) {
    if (!showing_) return false;
    // Copied and cleared before the listener runs, so a show() made from onAdvertFinished is not
    // wiped out on return.
    std::string placement = *showing_;
    showing_.reset();
    notifyFinished(placement, result);
    return true;
}

void ScriptedAdverts::notifyFinished(std::string_view placement, AdvertResult result) {
    if (listener_) listener_->onAdvertFinished(placement, result);
}

} // namespace platform
