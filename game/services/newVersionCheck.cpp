/*
 * Waits for the remote settings, compares the installed version with the published one and opens
 * the update dialog if the published one is newer. The wait and the comparison run in one routine,
 * started at most once per object. The dialog's close and store actions are separate calls that do
 * not depend on the check's state.
 */
#include "game/services/newVersionCheck.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/services/dottedVersion.hpp"
#include "game/services/remoteSettingsManager.hpp"
#include "platform/app/settings.hpp"

#include <string>

namespace game {
namespace {

constexpr std::string_view storePageSetting = "store_page_url";

} // namespace

void NewVersionCheck::start() {
    // A manager already assigned is kept; only an empty reference falls back to the process-wide
    // one.
    if (!remoteSettingsManager) remoteSettingsManager = RemoteSettingsManager::instance();
    // Without a manager in the process there is nothing to compare against: no check.
    if (remoteSettingsManager) checkForNewGameVersion();
}

void NewVersionCheck::checkForNewGameVersion() {
    if (checkStarted_ || !remoteSettingsManager) return;
    checkStarted_ = true;
    startRoutine(waitThenCompareVersions());
}

Routine NewVersionCheck::waitThenCompareVersions() {
    // Ends as well when the manager is gone. The manager's flag stays set after its first
    // delivery, so in later scenes this passes at once.
    co_await waitUntil([this] {
        const RemoteSettingsManager* manager = remoteSettingsManager.get();
        return !manager || manager->remoteSettingsUpdated;
    });
    const RemoteSettingsManager* manager = remoteSettingsManager.get();
    if (!manager) co_return;
    const auto installed = DottedVersion::parse(manager->currentGameVersion);
    const auto published = DottedVersion::parse(manager->gameVersionFromCloud);
    if (!installed || !published) {
        // If both texts are malformed, the installed version is the one named in the log.
        const std::string& bad = installed ? manager->gameVersionFromCloud : manager->currentGameVersion;
        Log::error("Version check: '" + bad + "' is not a dotted version number; no update is announced");
        co_return;
    }
    // Installed "1.9" against published "1.10" opens the dialog; "1.4" against "1.4.0" does not.
    // With no published value the manager falls back to the installed version, which compares
    // equal.
    if (*installed < *published) showDialog();
}

void NewVersionCheck::showDialog() {
    GameObject* dialog = gameUpdateAlertBox.get();
    if (!dialog) return;
    dialog->setActive(true);
    if (auto* sounds = dialog->getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
}

void NewVersionCheck::closeGameUpdateAlertBox() {
    if (GameObject* dialog = gameUpdateAlertBox.get()) dialog->setActive(false);
}

void NewVersionCheck::openApplicationStore() {
    const std::string link = Settings::active().get(storePageSetting);
    if (link.empty()) {
        Log::warning("NewVersionCheck: no store page link is set");
        return;
    }
    Application::openUrl(link);
}

} // namespace game
