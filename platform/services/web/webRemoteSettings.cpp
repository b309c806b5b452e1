/*
 * Starts one fetch from the constructor and passes the answer on in stages. The script reports to
 * hoplineRemoteSettingsDelivered(), which finds the instance through `pending`; delivered() only
 * stores the text, and everyFrame() later parses it, swaps in the values and raises the event.
 * After a failed fetch or parse the values stay empty, so getString() keeps returning fallbacks.
 */
#include "platform/services/web/webRemoteSettings.hpp"

#include "platform/core/log.hpp"

#include <emscripten.h>

namespace platform {
namespace {

WebRemoteSettings* pending = nullptr; // the one instance whose fetch is under way

// Drops the query and fragment, which may carry private details, before an address is logged:
// "settings.json?user=7#top" becomes "settings.json". With neither present, find_first_of gives
// npos and the whole text is kept.
std::string forLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

// clang-format off
EM_JS(void, hoplineFetchSettings, (const char* urlText, int maxBytes, int timeoutMs), {
    var url = UTF8ToString(urlText);
    var done = function(ok, text) {
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte. The buffer
        // belongs to the C++ side from the call below on, which frees it.
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        _hoplineRemoteSettingsDelivered(ok ? 1 : 0, buffer);
    };
    var controller = typeof AbortController === "function" ? new AbortController() : null;
    var timer = setTimeout(
        function() {
            // Aborting rejects the fetch or the read in progress with an AbortError, which the
            // last handler turns into the timeout message. The timer runs until finish(), so it
            // covers the body as well as the headers.
            if (controller) controller.abort();
        },
        timeoutMs);
    var finish = function(ok, text) {
        clearTimeout(timer);
        done(ok, text);
    };
    fetch(url, {
        redirect : "follow",
        cache : "no-store",
        credentials : "omit",
        signal : controller ? controller.signal : undefined
    })
        .then(function(response) {
            // response.url is the address after redirects, so this checks where the answer really
            // came from.
            if (!/^https?:/i.test(response.url || url)) throw new Error("redirected away from http(s)");
            if (!response.ok) throw new Error("HTTP " + response.status);
            // A missing header counts as 0 and passes; the streamed bytes are counted below
            // whatever was declared.
            var declared = Number(response.headers.get("Content-Length") || 0);
            if (declared > maxBytes) throw new Error("larger than " + maxBytes + " bytes");
            if (!response.body || !response.body.getReader) return response.text();
            var reader = response.body.getReader();
            var chunks = [], total = 0;
            var pump = function() {
                return reader.read().then(function(step) {
                    if (step.done) {
                        // The chunks are joined before decoding, since a multi-byte character may
                        // be split between two of them.
                        var all = new Uint8Array(total), at = 0;
                        chunks.forEach(function(c) {
                            all.set(c, at);
                            at += c.length;
                        });
                        return new TextDecoder().decode(all);
                    }
                    // Checked before the chunk is kept: with 60000 bytes read, a chunk of 10000
                    // makes 70000, over the limit of 65536, and the read is cancelled.
                    total += step.value.length;
                    if (total > maxBytes) {
                        reader.cancel();
                        throw new Error("larger than " + maxBytes + " bytes");
                    }
                    chunks.push(step.value);
                    return pump();
                });
            };
            return pump();
        })
        .then(
            function(text) { finish(true, text); },
            function(error) {
                finish(false, error&& error.name === "AbortError" ? "no answer within " + timeoutMs + " ms"
                                                                   : String(error && error.message || error));
            });
});
// clang-format on

} // namespace

// root_ is the last member, so what everyFrame() uses is built before it and destroyed after it.
// Each early return below leaves fetching_ false and the object usable, with fallbacks only.
WebRemoteSettings::WebRemoteSettings(std::string url)
    : url_(std::move(url)), root_("LocalRemoteSettings", [this] { everyFrame(); }) {
    if (url_.empty()) {
        Log::info("remote settings: no remote_settings_url set; no remote values will arrive");
        return;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test; it is
    // case-sensitive.
    if (url_.rfind("http://", 0) != 0 && url_.rfind("https://", 0) != 0) {
        Log::warning("remote settings: the web build fetches only http(s) addresses; not fetching " +
                     forLog(url_));
        return;
    }
    if (!root_.ensure()) {
        Log::warning("remote settings: nothing fetched: there is no engine to hand the values to");
        return;
    }
    Log::info("remote settings: fetching " + forLog(url_));
    fetching_ = true;
    pending = this;
    // The script copies the address into its own string before returning, so the pointer is not
    // needed while the fetch runs.
    hoplineFetchSettings(url_.c_str(), maxBytes, timeoutMilliseconds);
}

WebRemoteSettings::~WebRemoteSettings() {
    // Compared first, so destroying an instance that is not waiting leaves another one's fetch
    // alone.
    if (pending == this) pending = nullptr; // a late answer finds nobody and is dropped
}

std::string WebRemoteSettings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void WebRemoteSettings::delivered(bool ok, std::string text) {
    arrived_.emplace(ok, std::move(text));
}

void WebRemoteSettings::everyFrame() {
    if (fetching_ && arrived_) {
        fetching_ = false;
        auto [ok, text] = std::move(*arrived_);
        arrived_.reset();
        const std::string source = forLog(url_);
        if (!ok) {
            Log::warning("remote settings: cannot fetch " + source + ": " + text);
        } else if (auto values = LocalSettingsDocument::parse(text, source)) {
            Log::info("remote settings: " + std::to_string(values->size()) + " values from " + source);
            values_ = std::move(*values);
            raisePending_ = true;
        }
    }
    // Kept outside the block above so that it is tried again on later frames until a handler
    // exists.
    if (raisePending_ && valuesUpdated_.hasHandlers()) {
        raisePending_ = false;
        valuesUpdated_.invoke();
    }
}

} // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void hoplineRemoteSettingsDelivered(int ok, char* text) {
    // Copied and freed before looking for a receiver, so the buffer is released even when the
    // instance is gone.
    std::string body(text);
    std::free(text);
    if (platform::pending) {
        platform::WebRemoteSettings* target = platform::pending;
        platform::pending = nullptr;
        target->delivered(ok != 0, std::move(body));
    }
}
