#pragma once
// Asking a web API from the frame thread without waiting on it: `send` returns at once and the
// answer comes to `done` on the main thread, from `poll` (which the owner calls once a frame).
// The desktop's client asks through libcurl on a worker thread, the browser's through fetch.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;    // 0: no answer (no network, refused, timed out); `error` says why
    std::string body;  // whatever the status
    std::string error; // when status is 0
};

class HttpClient {
  public:
    using Done = std::function<void(HttpResponse response)>;

    virtual ~HttpClient() = default;
    // Answers come in the order the requests were sent.
    virtual void send(HttpRequest request, Done done) = 0;
    // Hands the answers that have arrived to their `done`, on the calling (main) thread.
    virtual void poll() = 0;
};

// The front end's client: libcurl on a worker thread (desktop), fetch (browser).
std::unique_ptr<HttpClient> makeHttpClient();

} // namespace platform
