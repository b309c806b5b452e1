#pragma once
// Where game code finds the services. The front end installs the implementations it built (local
// ones in the game, scripted ones in tests) before the first scene; the access point owns none.
// Until one is installed an offline stand-in answers: no advert is ever ready, sign-in and reports
// fail, remote settings never arrive. The stand-in games service answers inside the call, since
// nothing would ever answer it later.

namespace platform {

class Adverts;
class GamesService;
class RemoteSettings;

class Services {
  public:
    static Adverts& adverts();
    static GamesService& gamesService();
    static RemoteSettings& remoteSettings();

    // nullptr goes back to the offline stand-in.
    static void setAdverts(Adverts* adverts);
    static void setGamesService(GamesService* gamesService);
    static void setRemoteSettings(RemoteSettings* remoteSettings);
};

} // namespace platform
