#pragma once
// The remote settings manager: one object for the whole process (kept across scene loads; a copy
// that a later scene load builds removes itself at once). It holds the installed version and the
// newest published one, which the remote settings service delivers under "publishedGameVersion"
// whenever a fetch has finished, and says whether a delivery has happened yet.

#include "game/prelude.hpp"
#include "game/services/keptSingleton.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <string>
#include <string_view>

namespace game {

class RemoteSettingsManager : public Component, public KeptSingleton<RemoteSettingsManager> {
  public:
    static constexpr std::string_view publishedGameVersionKey = "publishedGameVersion";

    bool remoteSettingsUpdated = false;
    // The installed version until the service has delivered a published one.
    std::string gameVersionFromCloud;
    std::string currentGameVersion;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void handleRemoteUpdate();

  private:
    // The service the handler went to, so it is taken off that one and no other.
    const void* subscribedTo_ = nullptr;

    HOPLINE_FIELDS(remoteSettingsUpdated, gameVersionFromCloud, currentGameVersion, subscribedTo_)
};

} // namespace game
