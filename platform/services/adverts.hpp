#pragma once
// The advertising service: placements that become ready, are shown full-screen, and end with a
// result. Notifications arrive on the main thread, never inside the call that caused them
// (except where an implementation documents otherwise), so a caller may finish its own step first.

#include <string_view>

namespace platform {

// The two placements configured for this game with the service.
struct AdvertPlacements {
    static constexpr std::string_view interstitial = "video";
    static constexpr std::string_view rewarded = "rewardedVideo";
};

enum class AdvertResult { failed, skipped, finished };

class AdvertsListener {
  public:
    virtual ~AdvertsListener() = default;
    virtual void onAdvertReady(std::string_view placement) { (void)placement; }
    virtual void onAdvertStarted(std::string_view placement) { (void)placement; }
    virtual void onAdvertError(std::string_view message) { (void)message; }
    virtual void onAdvertFinished(std::string_view placement, AdvertResult result) {
        (void)placement;
        (void)result;
    }
};

class Adverts {
  public:
    virtual ~Adverts() = default;
    // Starts the service and makes `listener` the one that is notified (replacing any earlier
    // one). The listener is not owned: it must call removeListener before it goes away.
    virtual void initialise(std::string_view gameId, bool testMode, AdvertsListener* listener) = 0;
    // Stops notifications to `listener` if it is the registered one.
    virtual void removeListener(const AdvertsListener* listener) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // Shows the placement; its end is reported through onAdvertFinished (or onAdvertError).
    virtual void show(std::string_view placement) = 0;
};

} // namespace platform
