#include "game/services/newVersionCheck.hpp"

#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/services/RemoteSettingsManager.hpp"
#include "game/services/dottedVersion.hpp"
#include "platform/app/settings.hpp"

#include <string>

namespace game {
namespace {

constexpr std::string_view storePageSetting = "store_page_url";

} // namespace

void newVersionCheck::start() {
    if (!remoteSettingsMgr) remoteSettingsMgr = RemoteSettingsManager::instance();
    // Without a manager in the process there is nothing to compare against: no check.
    if (remoteSettingsMgr) checkForNewGameVersion();
}

void newVersionCheck::checkForNewGameVersion() {
    if (checkStarted_ || !remoteSettingsMgr) return;
    checkStarted_ = true;
    startRoutine(waitThenCompareVersions());
}

Routine newVersionCheck::waitThenCompareVersions() {
    co_await waitUntil([this] {
        const RemoteSettingsManager* manager = remoteSettingsMgr.get();
        return !manager || manager->remoteSettingsUpdated;
    });
    const RemoteSettingsManager* manager = remoteSettingsMgr.get();
    if (!manager) co_return;
    const auto installed = dottedVersion::parse(manager->currentGameVersion);
    const auto published = dottedVersion::parse(manager->gameVersionFromCloud);
    if (!installed || !published) {
        const std::string& bad = installed ? manager->gameVersionFromCloud : manager->currentGameVersion;
        Log::error("Version check: '" + bad + "' is not a dotted version number; no update is announced");
        co_return;
    }
    if (*installed < *published) showDialog();
}

void newVersionCheck::showDialog() {
    GameObject* dialog = gameUpdateAlertBox.get();
    if (!dialog) return;
    dialog->setActive(true);
    if (auto* sounds = dialog->getComponent<Window_Sfx_property>()) sounds->PlaySoundEffect_OnOpen();
}

void newVersionCheck::closeGameUpdateAlertBox() {
    if (GameObject* dialog = gameUpdateAlertBox.get()) dialog->setActive(false);
}

void newVersionCheck::openApplicationStore() {
    const std::string link = Settings::active().get(storePageSetting);
    if (link.empty()) {
        Log::warning("newVersionCheck: no store page link is set");
        return;
    }
    Application::openUrl(link);
}

} // namespace game
