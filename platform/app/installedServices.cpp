/*
 * Builds the adverts, games and remote settings services from the settings and publishes each
 * through the global Services slots. The slots get plain pointers while this object keeps
 * ownership, so it must live as long as game code may use them.
 */
#include "platform/app/installedServices.hpp"

#include "platform/core/log.hpp"
#include "platform/services/httpClient.hpp"
#include "platform/services/localAdverts.hpp"
#include "platform/services/localGamesService.hpp"
#include "platform/services/onlineGamesService.hpp"
#include "platform/services/remoteSettings.hpp"
#include "platform/services/services.hpp"

namespace platform {

InstalledServices::InstalledServices(const Settings& settings, MakeRemoteSettings makeRemoteSettings,
                                     MakeHttpClient makeHttpClient) {
    const std::string provider = settings.get("adverts_provider");
    if (provider == "house") {
        adverts_ = std::make_unique<LocalAdverts>(settings);
        Services::setAdverts(adverts_.get());
    } else {
        // Only the house adverts exist in this build; anything else plays none rather than failing.
        Log::warning("adverts: unknown provider '" + provider + "'; no adverts will be shown");
    }
    // Going online takes both a server address and a client factory; a front end that passes no
    // factory gets the local service whatever the settings say.
    if (!settings.get("games_service_url").empty() && makeHttpClient)
        gamesService_ =
            std::make_unique<OnlineGamesService>(OnlineGamesService::configFrom(settings), makeHttpClient());
    else
        gamesService_ = std::make_unique<LocalGamesService>(settings);
    Services::setGamesService(gamesService_.get());
    // Called without a null check, unlike makeHttpClient, so a factory is required.
    remoteSettings_ = makeRemoteSettings(settings);
    Services::setRemoteSettings(remoteSettings_.get());
}

// The body runs before the members are destroyed, so the slots are emptied while the services
// still exist.
InstalledServices::~InstalledServices() {
    Services::setAdverts(nullptr);
    Services::setGamesService(nullptr);
    Services::setRemoteSettings(nullptr);
}

} // namespace platform
