#include "platform/services/services.hpp"

#include "platform/core/log.hpp"
#include "platform/services/adverts.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/remoteSettings.hpp"

namespace platform {
namespace {

class OfflineAdverts : public Adverts {
  public:
    void initialise(std::string_view, bool, AdvertsListener*) override {
        Log::warning("adverts: no advertising service installed; no advert will be ready");
    }
    void removeListener(const AdvertsListener*) override {}
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view) override {}
};

class OfflineGamesService : public GamesService {
  public:
    bool isSignedIn() const override { return false; }
    // An empty callback is allowed, here and in the reports below.
    void authenticate(Completion done) override {
        if (done) done(false);
    }
    void reportProgress(std::string_view, double, Completion done) override {
        if (done) done(false);
    }
    void reportScore(std::int64_t, std::string_view, Completion done) override {
        if (done) done(false);
    }
    void showAchievementsUI() override {}
    void showLeaderboardUI() override {}
};

// Nothing here raises valuesUpdated, and handlers added to this object's event do not move to a
// service installed later.
class OfflineRemoteSettings : public RemoteSettings {
  public:
    std::string getString(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
};

struct Installed {
    Adverts* adverts = nullptr;
    GamesService* gamesService = nullptr;
    RemoteSettings* remoteSettings = nullptr;
};

// A local static is built on first use, so services can be installed even while other globals are
// being initialised.
Installed& installed() {
    static Installed services;
    return services;
}

} // namespace

Adverts& Services::adverts() {
    static OfflineAdverts offline;
    return installed().adverts ? *installed().adverts : offline;
}

GamesService& Services::gamesService() {
    static OfflineGamesService offline;
    return installed().gamesService ? *installed().gamesService : offline;
}

RemoteSettings& Services::remoteSettings() {
    static OfflineRemoteSettings offline;
    return installed().remoteSettings ? *installed().remoteSettings : offline;
}

// Only the pointer is stored: the object must outlive its installation, or be replaced or reset to
// nullptr before it is destroyed.
void Services::setAdverts(Adverts* adverts) {
    installed().adverts = adverts;
}
void Services::setGamesService(GamesService* gamesService) {
    installed().gamesService = gamesService;
}
void Services::setRemoteSettings(RemoteSettings* remoteSettings) {
    installed().remoteSettings = remoteSettings;
}

} // namespace platform
