#pragma once
// The local remote settings service: fetches the small key=value document named by the
// `remote_settings_url` setting (http, https or file) once, on a worker thread, and hands the
// result to the main thread, where the values are replaced and valuesUpdated is raised from the
// service's per-frame update. With no address nothing is fetched and the event never comes; a
// failed fetch or a document without one valid line is logged and changes nothing.
//
// A delivery that arrives before anything listens is raised as soon as something does, so a
// listener that subscribes in its start does not miss a fast (file) fetch.
//
// Construct it while the engine runs (the front end does, after its host): the hand-over is
// polled from a kept object of that engine. Destruction abandons the fetch and joins the thread.

#include "platform/app/settings.hpp"
#include "platform/services/localFetch.hpp"
#include "platform/services/localServiceRoot.hpp"
#include "platform/services/localSettingsDocument.hpp"
#include "platform/services/remoteSettings.hpp"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class LocalRemoteSettings : public RemoteSettings {
  public:
    explicit LocalRemoteSettings(const Settings& settings)
        : LocalRemoteSettings(settings.get("remote_settings_url")) {}
    explicit LocalRemoteSettings(std::string url, LocalFetchLimits limits = {});
    ~LocalRemoteSettings() override;
    LocalRemoteSettings(const LocalRemoteSettings&) = delete;
    LocalRemoteSettings& operator=(const LocalRemoteSettings&) = delete;

    std::string getString(std::string_view key, std::string_view fallback) const override;

    // True from construction (with an address) until the main thread has taken the result over.
    bool isFetching() const { return fetching_; }

  private:
    void everyFrame();
    void takeOver(LocalFetchResult result);

    std::string url_;
    LocalSettingsDocument::Values values_;
    bool fetching_ = false;
    bool raisePending_ = false;

    std::mutex handOverMutex_; // guards handedOver_ only
    std::optional<LocalFetchResult> handedOver_;
    std::atomic<bool> abandon_{false};
    std::thread worker_;

    LocalServiceRoot root_;
};

} // namespace platform
