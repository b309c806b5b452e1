#pragma once
// The web's remote settings: the document named by `remote_settings_url` is fetched once with the
// browser's fetch (http or https only; the page cannot read files), with the desktop's limits: a
// 5 s deadline for the whole transfer and at most 64 KB. The browser follows redirects itself;
// one that ends anywhere but http(s) is refused. The answer is taken over in the service's
// per-frame update, so valuesUpdated is raised inside a frame as on the desktop, and a delivery
// that comes before anything listens waits for a listener.
#include "platform/app/settings.hpp"
#include "platform/services/localServiceRoot.hpp"
#include "platform/services/localSettingsDocument.hpp"
#include "platform/services/remoteSettings.hpp"

#include <optional>
#include <string>

namespace platform {

class WebRemoteSettings : public RemoteSettings {
  public:
    static constexpr int maxBytes = 64 * 1024;
    static constexpr int timeoutMilliseconds = 5000;

    explicit WebRemoteSettings(const Settings& settings)
        : WebRemoteSettings(settings.get("remote_settings_url")) {}
    explicit WebRemoteSettings(std::string url);
    ~WebRemoteSettings() override;
    WebRemoteSettings(const WebRemoteSettings&) = delete;
    WebRemoteSettings& operator=(const WebRemoteSettings&) = delete;

    std::string getString(std::string_view key, std::string_view fallback) const override;
    bool isFetching() const { return fetching_; }

    // The page's fetch hands its answer here (ok: the body; not ok: why).
    void delivered(bool ok, std::string text);

  private:
    void everyFrame();

    std::string url_;
    LocalSettingsDocument::Values values_;
    bool fetching_ = false;
    bool raisePending_ = false;
    std::optional<std::pair<bool, std::string>> arrived_;
    LocalServiceRoot root_;
};

} // namespace platform
