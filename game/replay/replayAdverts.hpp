#pragma once
// The advertising service as a run sees it, kept in its replay: while recording it passes every
// call to the real service and notes what the run learnt (a placement becoming ready or not, an
// advert's start, error and end) at the frame it learnt it; while a replay is stepped again it
// stands in for the service and tells the run exactly that, at the same frames.

#include "game/replay/replayFile.hpp"
#include "platform/services/adverts.hpp"

#include <functional>

namespace game {

class ReplayAdverts : public platform::Adverts, public platform::AdvertsListener {
  public:
    // Recording: in front of `real`; `note` receives each thing learnt (kind, a, b).
    using Note = std::function<void(ReplayEvent::Kind, std::int32_t, std::int32_t)>;
    ReplayAdverts(platform::Adverts& real, Note note);
    // Stepping a replay again: answers from the replay's events alone.
    ReplayAdverts();
    ~ReplayAdverts() override;

    void initialise(std::string_view gameId, bool testMode, platform::AdvertsListener* listener) override;
    void removeListener(const platform::AdvertsListener* listener) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement) override;

    // Stepping again: one of the replay's advert events, at its frame.
    void replay(const ReplayEvent& event);

    // From the real service (recording).
    void onAdvertReady(std::string_view placement) override;
    void onAdvertStarted(std::string_view placement) override;
    void onAdvertError(std::string_view message) override;
    void onAdvertFinished(std::string_view placement, platform::AdvertResult result) override;

    // The service it passes calls to while recording (null while stepping a replay again).
    platform::Adverts* real() const { return real_; }

    static std::int32_t placementCode(std::string_view placement);
    static std::string_view placementName(std::int32_t code);

  private:
    platform::Adverts* real_ = nullptr;
    Note note_;
    platform::AdvertsListener* listener_ = nullptr;
    mutable bool ready_[2] = {false, false};
};

} // namespace game
