// The browser's HttpClient: the page's fetch, answered into a list that poll() hands out on the
// main thread. Nothing is sent with the page's cookies; an answer that does not come within the
// time limit is given up (status 0), as the desktop's is.
#include "platform/services/httpClient.hpp"

#include <cstdlib>
#include <deque>
#include <emscripten.h>
#include <map>

namespace platform {
namespace {

constexpr int timeoutMilliseconds = 8000;
constexpr int maxBytes = 512 * 1024;

class WebHttpClient;
WebHttpClient* live = nullptr; // answers for a client that has gone are dropped

// clang-format off
EM_JS(void, hoplineHttpSend, (int id, const char* methodText, const char* urlText, const char* headersText,
                              const char* bodyText, int bodyLength, int maxBytes, int timeoutMs), {
    var method = UTF8ToString(methodText);
    var url = UTF8ToString(urlText);
    var headers = JSON.parse(UTF8ToString(headersText));
    var body = method === "GET" ? undefined : HEAPU8.slice(bodyText, bodyText + bodyLength);
    var controller = typeof AbortController === "function" ? new AbortController() : null;
    var timer = setTimeout(function() { if (controller) controller.abort(); }, timeoutMs);
    var answer = function(status, bytes, error) {
        // The timer runs until the body has been read or the fetch has failed, so the time limit
        // covers the whole transfer and not just the headers.
        clearTimeout(timer);
        var size = bytes ? bytes.length : 0;
        // The extra byte keeps the request to _malloc above zero when there is no body. Both
        // buffers belong to hoplineHttpAnswered from the call below on, and it frees them.
        var buffer = _malloc(size + 1);
        if (size) HEAPU8.set(bytes, buffer);
        var message = error || "";
        var errorSize = lengthBytesUTF8(message) + 1;
        var errorBuffer = _malloc(errorSize);
        stringToUTF8(message, errorBuffer, errorSize);
        _hoplineHttpAnswered(id, status, buffer, size, errorBuffer);
    };
    fetch(url, {method : method, headers : headers, body : body, redirect : "error", cache : "no-store",
                credentials : "omit", signal : controller ? controller.signal : undefined})
        .then(function(response) {
            return response.arrayBuffer().then(function(data) {
                if (data.byteLength > maxBytes) return answer(0, null, "larger than " + maxBytes + " bytes");
                // A response with any HTTP status comes through here, 404 and 500 included, since
                // fetch rejects only when it gets no usable response. Status 0 therefore means
                // that the exchange itself failed.
                answer(response.status, new Uint8Array(data), "");
            });
        })
        .catch(function(error) {
            answer(0, null, error && error.name === "AbortError" ? "no answer within " + timeoutMs + " ms"
                                                                 : String(error && error.message || error));
        });
});
// clang-format on

std::string headersJson(const HttpRequest& request) {
    // Header names and values are the service's own (no quotes or backslashes in them).
    std::string out = "{";
    for (const auto& [name, value] : request.headers) {
        // Only the opening brace is there before the first header, so a length above 1 means a
        // comma is due. Two headers give {"A":"1","B":"2"}; none gives {}, which JSON.parse still
        // accepts.
        if (out.size() > 1) out += ',';
        out += '"' + name + "\":\"" + value + '"';
    }
    return out + '}';
}

class WebHttpClient : public HttpClient {
  public:
    WebHttpClient() { live = this; }
    ~WebHttpClient() override {
        // Destroying an older client must not cut off a newer one that has since taken its place.
        if (live == this) live = nullptr;
    }

    void send(HttpRequest request, Done done) override {
        const int id = ++lastId_;
        // The callback is stored before the page is asked. The pointers passed below are good only
        // during this call, so the script copies the texts and slices the body out of the heap
        // before it returns.
        waiting_.emplace(id, std::move(done));
        hoplineHttpSend(id, request.method.c_str(), request.url.c_str(), headersJson(request).c_str(),
                        request.body.data(), static_cast<int>(request.body.size()), maxBytes,
                        timeoutMilliseconds);
    }

    void poll() override {
        std::deque<std::pair<int, HttpResponse>> arrived;
        // The loop walks its own list, so whatever a callback causes to be added to arrived_ waits
        // for the next poll().
        arrived.swap(arrived_);
        for (auto& [id, response] : arrived) {
            auto it = waiting_.find(id);
            if (it == waiting_.end()) continue;
            Done done = std::move(it->second);
            // The entry goes before the callback runs, so a callback that sends or polls again
            // finds the map consistent and cannot be called twice.
            waiting_.erase(it);
            if (done) done(std::move(response));
        }
    }

    // Called from the browser's promise handlers, so it only queues; the callbacks run in poll().
    void answered(int id, HttpResponse response) { arrived_.emplace_back(id, std::move(response)); }

  private:
    int lastId_ = 0;
    std::map<int, Done> waiting_;
    std::deque<std::pair<int, HttpResponse>> arrived_;
};

} // namespace

std::unique_ptr<HttpClient> makeHttpClient() {
    return std::make_unique<WebHttpClient>();
}

} // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void hoplineHttpAnswered(int id, int status, char* bytes, int size,
                                                         char* error) {
    platform::HttpResponse response;
    response.status = status;
    // The body may contain zero bytes, so it is copied by length, while the error is a
    // zero-terminated text. Both are copied before the buffers are freed, which happens even when
    // no client is left.
    response.body.assign(bytes, static_cast<size_t>(size));
    response.error = error;
    std::free(bytes);
    std::free(error);
    if (platform::live) platform::live->answered(id, std::move(response));
}
