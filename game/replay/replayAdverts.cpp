/*
 * Sits between the run's listener and the advertising service. While recording, it registers
 * itself with the real service, notes each start, error and end, then passes it on; readiness is
 * noted when the run asks. With no real service, replay() feeds the same listener and readiness
 * table from recorded events.
 */
#include "game/replay/replayAdverts.hpp"

#include <algorithm>

namespace game {

using platform::AdvertPlacements;
using platform::AdvertResult;
using Kind = ReplayEvent::Kind;

ReplayAdverts::ReplayAdverts(platform::Adverts& real, Note note) : real_(&real), note_(std::move(note)) {}

ReplayAdverts::ReplayAdverts() = default;

ReplayAdverts::~ReplayAdverts() {
    // The real service must outlive this object, and must not keep calling it once it is gone.
    if (real_) real_->removeListener(this);
}

std::int32_t ReplayAdverts::placementCode(std::string_view placement) {
    // Two codes only: a placement other than rewarded is 0 and comes back as interstitial.
    return placement == AdvertPlacements::rewarded ? 1 : 0;
}

std::string_view ReplayAdverts::placementName(std::int32_t code) {
    return code == 1 ? AdvertPlacements::rewarded : AdvertPlacements::interstitial;
}

void ReplayAdverts::initialise(std::string_view gameId, bool testMode, platform::AdvertsListener* listener) {
    listener_ = listener;
    if (real_) real_->initialise(gameId, testMode, this);
}

void ReplayAdverts::removeListener(const platform::AdvertsListener* listener) {
    // A late removal by an earlier listener leaves the current one in place.
    if (listener_ == listener) listener_ = nullptr;
}

bool ReplayAdverts::isReady(std::string_view placement) const {
    const std::int32_t code = placementCode(placement);
    if (!real_) return ready_[code];
    const bool ready = real_->isReady(placement);
    // Only changes are noted. Both tables start as false, so a first answer of false needs no
    // event.
    if (ready != ready_[code]) {
        ready_[code] = ready;
        if (note_) note_(Kind::advertReady, code, ready ? 1 : 0);
    }
    return ready;
}

void ReplayAdverts::show(std::string_view placement) {
    if (real_) real_->show(placement);
}

void ReplayAdverts::replay(const ReplayEvent& event) {
    const std::string_view placement = placementName(event.a);
    switch (event.kind) {
    case Kind::advertReady:
        ready_[event.a == 1] = event.b != 0;
        break;
    case Kind::advertStarted:
        if (listener_) listener_->onAdvertStarted(placement);
        break;
    case Kind::advertError:
        // The real message is not recorded, so a fixed text stands in.
        if (listener_) listener_->onAdvertError("advert error (replayed)");
        break;
    case Kind::advertFinished:
        // The decoder lets b reach 16384; the clamp keeps the cast within results 0 to 2.
        if (listener_) listener_->onAdvertFinished(placement, AdvertResult(std::clamp(event.b, 0, 2)));
        break;
    default:
        break;
    }
}

void ReplayAdverts::onAdvertReady(std::string_view placement) {
    // Readiness is kept as the run reads it (isReady); the notice itself changes nothing else.
    if (listener_) listener_->onAdvertReady(placement);
}

void ReplayAdverts::onAdvertStarted(std::string_view placement) {
    // Noted before the listener runs, since it may call isReady and so note an event of its own.
    if (note_) note_(Kind::advertStarted, placementCode(placement), 0);
    if (listener_) listener_->onAdvertStarted(placement);
}

void ReplayAdverts::onAdvertError(std::string_view message) {
    if (note_) note_(Kind::advertError, 0, 0);
    if (listener_) listener_->onAdvertError(message);
}

void ReplayAdverts::onAdvertFinished(std::string_view placement, AdvertResult result) {
    if (note_) note_(Kind::advertFinished, placementCode(placement), std::int32_t(result));
    if (listener_) listener_->onAdvertFinished(placement, result);
}

} // namespace game
