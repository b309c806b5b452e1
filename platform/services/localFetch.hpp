#pragma once
// Reads a small document from an http://, https:// or file:// address, for a worker thread: it
// blocks, touches no engine state and does not log (the caller logs the result on the main
// thread). http(s) goes through libcurl with time and size limits, redirects only to http(s),
// and certificates checked; file:// reads a local file by absolute path. Any other scheme is refused.

#include "platform/services/httpClient.hpp"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct LocalFetchLimits {
    size_t maxBytes = 64 * 1024;
    long timeoutMilliseconds = 5000; // connecting, and the whole transfer
    long maxRedirects = 3;
};

struct LocalFetchResult {
    bool ok = false;
    std::string body;  // when ok
    std::string error; // when not
};

class LocalFetch {
  public:
    // Sets libcurl up once for the process; call on the main thread before the first fetch.
    static void prepare();
    // `abandon` set from another thread ends an http(s) transfer early (as a failure).
    static LocalFetchResult fetch(const std::string& url, const LocalFetchLimits& limits,
                                  const std::atomic<bool>& abandon);
    // An http(s) exchange through libcurl with the same limits; no redirects are followed (an API
    // that moved is an error, and a token must not follow a redirect to another host).
    static HttpResponse exchange(const HttpRequest& request, const LocalFetchLimits& limits,
                                 const std::atomic<bool>& abandon);
    // The address without its query or fragment, for the log (a query may carry a token).
    static std::string forLog(std::string_view url);
};

} // namespace platform
