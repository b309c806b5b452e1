#pragma once
// Adverts for tests: the test decides which placements are ready and when (and how) a shown
// advert ends; every call the game makes is recorded. Nothing is notified unless the test says so.

#include "platform/services/adverts.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class ScriptedAdverts : public Adverts {
  public:
    struct Initialisation {
        std::string gameId;
        bool testMode = false;
    };

    void initialise(std::string_view gameId, bool testMode, AdvertsListener* listener) override;
    void removeListener(const AdvertsListener* listener) override;
    bool isReady(std::string_view placement) const override {
        return ready_.count(std::string(placement)) > 0;
    }
    void show(std::string_view placement) override;

    // Script.
    void setReady(std::string_view placement, bool ready);
    // Marks the placement ready and notifies the listener, as a service does when one has loaded.
    void announceReady(std::string_view placement);
    void raiseError(std::string_view message);
    // Notifies that the advert being shown has started.
    void startShow();
    // Ends the advert being shown with `result`; false when none is being shown.
    bool completeShow(AdvertResult result);
    // A finished notification for any placement, shown or not (services do send those).
    void notifyFinished(std::string_view placement, AdvertResult result);

    // Records.
    const std::optional<Initialisation>& initialisation() const { return initialisation_; }
    AdvertsListener* listener() const { return listener_; }
    // Every placement passed to show(), ready or not, in order.
    const std::vector<std::string>& shows() const { return shows_; }
    // The placement shown (while ready) and not completed yet.
    const std::optional<std::string>& showing() const { return showing_; }

  private:
    AdvertsListener* listener_ = nullptr;
    std::optional<Initialisation> initialisation_;
    std::set<std::string> ready_;
    std::vector<std::string> shows_;
    std::optional<std::string> showing_;
};

} // namespace platform
