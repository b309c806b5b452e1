#pragma once
// The services of the web build: the same house adverts and local games service as the desktop
// (their state in the same store), and remote settings fetched by the browser.
#include "platform/app/settings.hpp"

#include <memory>

namespace platform {

class Adverts;
class GamesService;
class WebRemoteSettings;

class WebServices {
  public:
    explicit WebServices(const Settings& settings);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

  private:
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<GamesService> gamesService_;
    std::unique_ptr<WebRemoteSettings> remoteSettings_;
};

} // namespace platform
