#include "platform/app/localServices.hpp"

#include "platform/core/log.hpp"
#include "platform/services/localAdverts.hpp"
#include "platform/services/localGamesService.hpp"
#include "platform/services/localRemoteSettings.hpp"
#include "platform/services/services.hpp"

namespace platform {

LocalServices::LocalServices(const Settings& settings) {
    const std::string provider = settings.get("adverts_provider");
    if (provider == "house") {
        adverts_ = std::make_unique<LocalAdverts>(settings);
        Services::setAdverts(adverts_.get());
    } else {
        // Only the house adverts exist in this build; anything else plays none rather than failing.
        Log::warning("adverts: unknown provider '" + provider + "'; no adverts will be shown");
    }
    gamesService_ = std::make_unique<LocalGamesService>(settings);
    Services::setGamesService(gamesService_.get());
    remoteSettings_ = std::make_unique<LocalRemoteSettings>(settings);
    Services::setRemoteSettings(remoteSettings_.get());
}

LocalServices::~LocalServices() {
    Services::setAdverts(nullptr);
    Services::setGamesService(nullptr);
    Services::setRemoteSettings(nullptr);
}

} // namespace platform
