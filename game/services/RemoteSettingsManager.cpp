/*
 * Keeps one manager alive across scenes and copies the published game version from remote settings
 * whenever the service reports new values. awake settles which copy stays and sets the installed
 * version as the starting value; start then subscribes, and HandleRemoteUpdate does the reading.
 */
#include "game/services/RemoteSettingsManager.hpp"

#include "platform/services/remoteSettings.hpp"
#include "platform/services/services.hpp"

namespace game {

RemoteSettingsManager* RemoteSettingsManager::instance() {
    for (RemoteSettingsManager* manager : findObjectsOfType<RemoteSettingsManager>())
        if (!manager->duplicate_) return manager;
    return nullptr;
}

void RemoteSettingsManager::awake() {
    for (RemoteSettingsManager* other : findObjectsOfType<RemoteSettingsManager>())
        if (other != this && !other->duplicate_) {
            // The process already has its manager; hidden at once so nothing finds this copy.
            duplicate_ = true;
            gameObject().setActive(false);
            destroy(gameObject());
            return;
        }
    dontDestroyOnLoad(gameObject());
    currentGameVersion = std::string(Application::version());
    gameVersionFromCloud = currentGameVersion;
}

void RemoteSettingsManager::start() {
    // A duplicate must not subscribe, or it would handle updates as well.
    if (duplicate_) return;
    Log::info("Initiating remote settings...");
    platform::RemoteSettings& service = Services::remoteSettings();
    service.valuesUpdated().add(this, &RemoteSettingsManager::HandleRemoteUpdate);
    subscribedTo_ = &service;
}

void RemoteSettingsManager::onDestroy() {
    // The event drops handlers of destroyed owners by itself; this only tidies the live service.
    platform::RemoteSettings& service = Services::remoteSettings();
    // The service may have been replaced since start, so handlers are removed only from the one
    // subscribed to.
    if (&service == subscribedTo_) service.valuesUpdated().removeAll(this);
}

void RemoteSettingsManager::HandleRemoteUpdate() {
    Log::info("Remote Settings Updated");
    // The installed version is the fallback, so a missing key reads as no newer version.
    gameVersionFromCloud = Services::remoteSettings().getString(publishedGameVersionKey, currentGameVersion);
    // Raised last, so whoever sees the flag finds the new version already in place.
    remoteSettingsUpdated = true;
}

} // namespace game
