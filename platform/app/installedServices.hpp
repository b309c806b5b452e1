#pragma once
// The services a front end installs for game code: the house adverts (when the settings name
// them), the games service (the online one when `games_service_url` names a server and the front
// end can reach it, else the local one) and the front end's own remote settings, created in that
// order once the engine exists and installed as each is made; uninstalled and destroyed together.

#include "platform/app/settings.hpp"

#include <memory>

namespace platform {

class Adverts;
class GamesService;
class HttpClient;
class RemoteSettings;

class InstalledServices {
  public:
    using MakeRemoteSettings = std::unique_ptr<RemoteSettings> (*)(const Settings& settings);
    using MakeHttpClient = std::unique_ptr<HttpClient> (*)();

    InstalledServices(const Settings& settings, MakeRemoteSettings makeRemoteSettings,
                      MakeHttpClient makeHttpClient = nullptr);
    ~InstalledServices();
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

  private:
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<GamesService> gamesService_;
    std::unique_ptr<RemoteSettings> remoteSettings_;
};

} // namespace platform
