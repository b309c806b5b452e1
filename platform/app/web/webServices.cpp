#include "platform/app/web/webServices.hpp"

#include "platform/core/log.hpp"
#include "platform/services/localAdverts.hpp"
#include "platform/services/localGamesService.hpp"
#include "platform/services/services.hpp"
#include "platform/services/web/webRemoteSettings.hpp"

namespace platform {

WebServices::WebServices(const Settings& settings) {
    const std::string provider = settings.get("adverts_provider");
    if (provider == "house") {
        adverts_ = std::make_unique<LocalAdverts>(settings);
        Services::setAdverts(adverts_.get());
    } else {
        Log::warning("adverts: unknown provider '" + provider + "'; no adverts will be shown");
    }
    gamesService_ = std::make_unique<LocalGamesService>(settings);
    Services::setGamesService(gamesService_.get());
    remoteSettings_ = std::make_unique<WebRemoteSettings>(settings);
    Services::setRemoteSettings(remoteSettings_.get());
}

WebServices::~WebServices() {
    Services::setAdverts(nullptr);
    Services::setGamesService(nullptr);
    Services::setRemoteSettings(nullptr);
}

} // namespace platform
