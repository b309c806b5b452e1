/*
 * Holds the installed and the published game version for the new-version check. awake sets both to
 * the installed one, start subscribes the kept object to the service, and each update replaces the
 * published one and raises remoteSettingsUpdated.
 */
#include "game/services/remoteSettingsManager.hpp"

#include "platform/services/remoteSettings.hpp"
#include "platform/services/services.hpp"

namespace game {

void RemoteSettingsManager::awake() {
    if (!claimSingleton(*this)) return;
    currentGameVersion = std::string(Application::version());
    gameVersionFromCloud = currentGameVersion;
}

void RemoteSettingsManager::start() {
    if (!isKeptSingleton(*this)) return;
    Log::info("Initiating remote settings...");
    platform::RemoteSettings& service = Services::remoteSettings();
    service.valuesUpdated().add<&RemoteSettingsManager::handleRemoteUpdate>(this);
    subscribedTo_ = &service;
}

void RemoteSettingsManager::onDestroy() {
    // The event drops handlers of destroyed owners by itself; this only tidies the live service.
    platform::RemoteSettings& service = Services::remoteSettings();
    // The stored address is only compared, so a service replaced since start is left alone, and a
    // copy that never subscribed holds null and matches nothing.
    if (&service == subscribedTo_) service.valuesUpdated().removeAll(this);
}

void RemoteSettingsManager::handleRemoteUpdate() {
    Log::info("Remote Settings Updated");
    // The installed version is the default, so a delivery without the key announces nothing newer.
    gameVersionFromCloud = Services::remoteSettings().getString(publishedGameVersionKey, currentGameVersion);
    remoteSettingsUpdated = true;
}

} // namespace game
