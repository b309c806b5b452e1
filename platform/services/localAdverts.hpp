#pragma once
// The local advertising service ("house adverts"): no network, no provider. Both placements load
// shortly after initialise and show a full-screen card of the game's own above everything (a
// promotion the game hands in, with a title and a real-time countdown) that takes every touch
// while it is up. An interstitial may be skipped after a few seconds or runs out (finished); a
// rewarded one counts as finished only when it has run to the end, and closing it early is a
// skip. Showing a placement that is not ready reports an error and a failed finish.
//
// Everything counts in real time (the game freezes its time scale while an advert plays) and
// every notification reaches the listener from the service's own per-frame update on the main
// thread: never inside initialise() or show().

#include "platform/app/settings.hpp"
#include "platform/core/ref.hpp"
#include "platform/services/adverts.hpp"
#include "platform/services/localServiceRoot.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Button;
class Text;

// One promotion shown on the advert card.
struct HouseAdvert {
    std::string title;
    std::string message;
};

struct LocalAdvertsTiming {
    float readyDelay = 1.5f;           // real seconds from initialise until a placement loads
    float reloadDelay = 2.f;           // from the end of a show until that placement is ready again
    float interstitialSkipAfter = 3.f; // the skip button wakes up after this long
    float interstitialLength = 8.f;    // an interstitial left alone ends (finished) after this long
    float rewardedLength = 5.f;        // a rewarded advert must run this long to be finished
};

struct LocalAdvertsConfig {
    std::set<std::string, std::less<>> neverReady; // placements that never load (no-fill testing)
    LocalAdvertsTiming timing;
};

class LocalAdverts : public Adverts {
  public:
    using Config = LocalAdvertsConfig;

    // Reads `adverts_never_ready` (placement names separated by commas or spaces).
    explicit LocalAdverts(const Settings& settings)
        : LocalAdverts(Config{placementList(settings.get("adverts_never_ready")), {}}) {}
    explicit LocalAdverts(Config config = {});
    ~LocalAdverts() override;
    LocalAdverts(const LocalAdverts&) = delete;
    LocalAdverts& operator=(const LocalAdverts&) = delete;

    static std::set<std::string, std::less<>> placementList(std::string_view text);

    // The promotions the card shows, one per show in turn; an empty list keeps a plain default.
    void setHouseAdverts(std::vector<HouseAdvert> adverts);
    // The card's own words, in the game's language ("{}" stands for the seconds left).
    struct CardTexts {
        std::string badge = "HOUSE AD";
        std::string rewardedBadge = "REWARDED HOUSE AD";
        std::string skip = "Skip";
        std::string close = "Close";
        std::string skipIn = "Skip in {}";
        std::string rewardIn = "Reward in {}";
        std::string plainTitle = "Thanks for playing";
        std::string plainMessage = "This break is on the house.\nBack to the game shortly.";
    };
    void setCardTexts(CardTexts texts) { texts_ = std::move(texts); }

    void initialise(std::string_view gameId, bool testMode, AdvertsListener* listener) override;
    void removeListener(const AdvertsListener* listener) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement) override;

    // The placement whose card is up, if any.
    std::optional<std::string> showing() const;

  private:
    CardTexts texts_;
    struct Placement {
        std::string name;
        bool rewarded = false;
        bool ready = false;
        std::optional<double> readyAt; // on the service's real-time clock
    };
    struct Notice {
        enum class Kind { ready, started, error, finished } kind;
        std::string placement;
        AdvertResult result = AdvertResult::failed;
        std::string message;
    };
    struct Show {
        size_t placement = 0;
        double elapsed = 0;
    };

    void everyFrame();
    void advanceShow(double delta);
    void closePressed();
    void endShow(AdvertResult result);
    void refuse(std::string_view placement, std::string_view why);
    bool openCard(const Placement& placement);
    void refreshCountdown();
    void deliverNotices();
    Placement* find(std::string_view placement);
    const Placement* find(std::string_view placement) const;
    double lengthOf(const Placement& placement) const;

    Config config_;
    std::vector<HouseAdvert> houseAdverts_;
    size_t nextHouseAdvert_ = 0;
    std::vector<Placement> placements_;
    AdvertsListener* listener_ = nullptr;
    bool initialised_ = false;
    double clock_ = 0;
    std::optional<Show> show_;
    std::vector<Notice> notices_;
    Ref<GameObject> card_;
    Ref<Text> countdown_;
    Ref<Button> closeButton_;
    LocalServiceRoot root_;
};

} // namespace platform
