/*
 * Starts one background fetch at construction and serves the values it brings through getString().
 * The worker only leaves its result in a slot under the mutex; the per-frame update picks it up,
 * joins the thread, has the document parsed and raises the event. The worker never touches the
 * values or the two plain flags, so these need no lock.
 */
#include "platform/services/localRemoteSettings.hpp"

#include "platform/core/log.hpp"

namespace platform {

LocalRemoteSettings::LocalRemoteSettings(std::string url, LocalFetchLimits limits)
    : url_(std::move(url)), root_("LocalRemoteSettings", [this] { everyFrame(); }) {
    if (url_.empty()) {
        Log::info("remote settings: no remote_settings_url set; no remote values will arrive");
        return;
    }
    // Without the root no frame would collect the result, so the thread is not started.
    if (!root_.ensure()) {
        Log::warning("remote settings: nothing fetched: there is no engine to hand the values to");
        return;
    }
    LocalFetch::prepare();
    Log::info("remote settings: fetching " + LocalFetch::forLog(url_));
    fetching_ = true;
    worker_ = std::thread([this, limits] {
        LocalFetchResult result = LocalFetch::fetch(url_, limits, abandon_);
        std::lock_guard lock(handOverMutex_);
        handedOver_ = std::move(result);
    });
}

LocalRemoteSettings::~LocalRemoteSettings() {
    abandon_ = true;
    // The worker uses `url_`, the mutex and the slot, so it must end before they are destroyed;
    // destroying a std::thread that is still joinable would also terminate the program.
    if (worker_.joinable()) worker_.join();
}

std::string LocalRemoteSettings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    // A key present with an empty value gives that empty text, not the fallback.
    return it == values_.end() ? std::string(fallback) : it->second;
}

void LocalRemoteSettings::everyFrame() {
    if (fetching_) {
        std::optional<LocalFetchResult> result;
        {
            std::lock_guard lock(handOverMutex_);
            result.swap(handedOver_);
        }
        if (result) {
            fetching_ = false;
            // Leaves the thread no longer joinable, so the destructor skips its own join.
            worker_.join(); // it has handed over and is ending
            takeOver(std::move(*result));
        }
    }
    if (raisePending_ && valuesUpdated_.hasHandlers()) {
        raisePending_ = false;
        valuesUpdated_.invoke();
    }
}

void LocalRemoteSettings::takeOver(LocalFetchResult result) {
    const std::string source = LocalFetch::forLog(url_);
    if (!result.ok) {
        Log::warning("remote settings: cannot fetch " + source + ": " + result.error);
        return;
    }
    std::optional<LocalSettingsDocument::Values> values = LocalSettingsDocument::parse(result.body, source);
    if (!values) return;
    Log::info("remote settings: " + std::to_string(values->size()) + " values from " + source);
    values_ = std::move(*values);
    raisePending_ = true;
}

} // namespace platform
