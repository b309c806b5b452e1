#pragma once
// The services a player's build talks to: the local (offline) adverts, games service and remote
// settings, created once the engine exists and installed for game code; uninstalled and
// destroyed together. Tests install scripted services instead and never build these.

#include "platform/app/settings.hpp"

#include <memory>

namespace platform {

class Adverts;
class GamesService;
class RemoteSettings;

class LocalServices {
  public:
    explicit LocalServices(const Settings& settings);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

  private:
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<GamesService> gamesService_;
    std::unique_ptr<RemoteSettings> remoteSettings_;
};

} // namespace platform
