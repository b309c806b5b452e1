/*
 * Reads a local file or talks to a web server, blocking the calling thread until the result is
 * there. `fetch` picks the way by scheme and treats an HTTP error status as a failure, while
 * `exchange` sends a full request and hands back whatever status the server gave. Both web paths
 * share one table of libcurl functions, the same limits and a Transfer on the stack, through which
 * curl's callbacks collect the body and watch the abandon flag. Failures come back as error text
 * in the result.
 */
#include "platform/services/localFetch.hpp"

#include <algorithm>
#include <cctype>
// Only curl's types and constants come from its header: the library itself is opened when the
// first http(s) fetch is prepared, so a start without a remote settings address never maps
// libcurl and the tree of libraries under it (a few megabytes and several milliseconds).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace platform {
namespace {

bool hasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

LocalFetchResult failure(std::string error) {
    return {false, {}, std::move(error)};
}

// Gives -1 for anything but a hex digit, which percentDecode takes as a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; false for a broken escape or an escaped NUL.
bool percentDecode(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the percent sign: "%4" fails here, while "%41" gives 4 * 16 +
        // 1 = 65, the letter A.
        if (i + 2 >= text.size()) return false;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        // An escaped NUL would end the path early in the system calls that take it as a C string.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

LocalFetchResult readFile(std::string_view url, const LocalFetchLimits& limits) {
    std::string_view rest = url.substr(std::string_view("file://").size());
    // Drops the host name but keeps the slash after it, so "localhost/tmp/a" becomes "/tmp/a". Any
    // other host fails the check for a leading slash.
    if (hasScheme(rest, "localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    if (rest.empty() || rest.front() != '/')
        return failure("a file:// address must name an absolute local path");
    // Decoded after that check, so an escaped slash cannot stand in for the leading one.
    std::string decoded;
    if (!percentDecode(rest, decoded)) return failure("a broken %-escape in the file:// address");

    const std::filesystem::path path(decoded);
    std::error_code error;
    // The type is settled before opening, because opening a FIFO would wait for a writer. status
    // follows symbolic links, so a link to a regular file is accepted.
    switch (std::filesystem::status(path, error).type()) {
    case std::filesystem::file_type::regular:
        break;
    case std::filesystem::file_type::not_found:
        return failure("no such file");
    case std::filesystem::file_type::directory:
        return failure("a directory, not a file");
    case std::filesystem::file_type::fifo:
        return failure("a FIFO, not a file");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return failure("a device, not a file");
    default:
        return failure(error ? "cannot read: " + error.message() : std::string("not a plain file"));
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) return failure("cannot read: " + error.message());
    // Checked before the buffer is allocated; a file of exactly maxBytes passes.
    if (size > limits.maxBytes) return failure("larger than " + std::to_string(limits.maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("cannot open the file");
    std::string body(static_cast<size_t>(size), '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    // A file that shrank since its size was taken gives a shorter body. Reaching the end early
    // sets eof and fail but not bad, so it does not count as an error.
    body.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return failure("cannot read the file");
    return {true, std::move(body), {}};
}

// The state curl's callbacks reach through their user pointer. It must outlive the transfer, and
// abandon, which is not owned, must be set before it starts because keepGoing reads through it
// unchecked.
struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abandon = nullptr;
};

// Curl takes any return value other than the number of bytes offered as a failed write and stops.
// With a limit of 100 and 90 bytes held, a piece of 10 is kept and one of 11 is refused whole.
// tooLarge records the reason, which curl's own error code does not tell.
size_t keepBytes(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK. The flag is seen
// at curl's next progress call, so abandoning is not instant.
int keepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abandon->load() ? 1 : 0;
}

// The libcurl calls a download makes, looked up in the library when it is first opened.
struct Curl {
    // The pointers may be used only when this is true; a failed look-up leaves the later ones
    // null.
    bool loaded = false;
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    // Variadic, so arguments are not converted to the type an option expects; hence the 1L
    // literals and the curl_off_t casts.
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
};

// F is deduced from the field being filled, so the cast follows the signature declared in Curl.
template <typename F>
bool lookUp(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

Curl openCurl() {
    Curl curl;
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a transfer, and
    // RTLD_LOCAL keeps curl's symbols out of the look-ups of other libraries.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return curl;
    curl.loaded = lookUp(library, "curl_global_init", curl.globalInit) &&
                  lookUp(library, "curl_easy_init", curl.easyInit) &&
                  lookUp(library, "curl_easy_setopt", curl.easySetopt) &&
                  lookUp(library, "curl_easy_perform", curl.easyPerform) &&
                  lookUp(library, "curl_easy_cleanup", curl.easyCleanup) &&
                  lookUp(library, "curl_easy_strerror", curl.easyStrerror) &&
                  lookUp(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                  lookUp(library, "curl_slist_append", curl.slistAppend) &&
                  lookUp(library, "curl_slist_free_all", curl.slistFreeAll);
    if (curl.loaded) curl.loaded = curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return curl; // the library stays open for the life of the process
}

// Opened once, on the thread that calls prepare() first (curl's global set-up is not thread-safe).
const Curl& curlLibrary() {
    // A failed opening is remembered as well, so it is not tried again while the process runs.
    static const Curl curl = openCurl();
    return curl;
}

// What every transfer sets alike: its time limits, its size limit, where its bytes go, the
// check that lets it be abandoned, its error text and who is asking.
void setTransferOptions(const Curl& api, CURL* curl, Transfer& transfer, const LocalFetchLimits& limits,
                        char* errorText, const char* userAgent) {
    const auto setOption = api.easySetopt;
    setOption(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMilliseconds);
    // Covers the whole transfer, connecting included, so both phases together get one timeout.
    setOption(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMilliseconds);
    setOption(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM-based timeouts on a worker thread
    // Refuses a body whose announced size is too large; keepBytes catches one that gives no size
    // beforehand.
    setOption(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    setOption(curl, CURLOPT_WRITEFUNCTION, &keepBytes);
    setOption(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl leaves progress calls off by default, and keepGoing would not run without this.
    setOption(curl, CURLOPT_NOPROGRESS, 0L);
    setOption(curl, CURLOPT_XFERINFOFUNCTION, &keepGoing);
    setOption(curl, CURLOPT_XFERINFODATA, &transfer);
    setOption(curl, CURLOPT_ERRORBUFFER, errorText);
    setOption(curl, CURLOPT_USERAGENT, userAgent);
}

LocalFetchResult download(const std::string& url, const LocalFetchLimits& limits,
                          const std::atomic<bool>& abandon) {
    const Curl& api = curlLibrary();
    if (!api.loaded) return failure("cannot fetch http(s): libcurl (libcurl4) is not installed");
    const auto setOption = api.easySetopt;
    CURL* curl = api.easyInit();
    if (!curl) return failure("cannot start an HTTP transfer");
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.abandon = &abandon;
    // Zeroed so that an empty text afterwards means curl gave no detail, and the general message
    // for the code is used.
    char errorText[CURL_ERROR_SIZE] = {};

    setOption(curl, CURLOPT_URL, url.c_str());
    setOption(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps a redirect from leading to another scheme, such as a local file.
    setOption(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setOption(curl, CURLOPT_FOLLOWLOCATION, 1L);
    setOption(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // Turns a status of 400 or above into an error code, so an error page is never returned as the
    // fetched body.
    setOption(curl, CURLOPT_FAILONERROR, 1L);
    setTransferOptions(api, curl, transfer, limits, errorText, "hopline-remote-settings");

    const CURLcode code = api.easyPerform(curl);
    api.easyCleanup(curl);
    if (code == CURLE_OK) return {true, std::move(transfer.body), {}};
    // Tested first because a stop by keepBytes reaches here as a plain write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return failure("larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (code == CURLE_ABORTED_BY_CALLBACK) return failure("abandoned");
    return failure(errorText[0] ? std::string(errorText) : std::string(api.easyStrerror(code)));
}

// Leaves status at 0, which marks a response without an answer.
HttpResponse noAnswer(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

} // namespace

HttpResponse LocalFetch::exchange(const HttpRequest& request, const LocalFetchLimits& limits,
                                  const std::atomic<bool>& abandon) {
    if (!hasScheme(request.url, "http://") && !hasScheme(request.url, "https://"))
        return noAnswer("only http:// and https:// addresses are asked");
    const Curl& api = curlLibrary();
    if (!api.loaded) return noAnswer("cannot reach http(s): libcurl (libcurl4) is not installed");
    const auto setOption = api.easySetopt;
    CURL* curl = api.easyInit();
    if (!curl) return noAnswer("cannot start an HTTP transfer");
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.abandon = &abandon;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // Curl copies each string, so the temporary may go; the list itself must last until the
    // transfer is over.
    for (const auto& [name, value] : request.headers)
        headers = api.slistAppend(headers, (name + ": " + value).c_str());

    setOption(curl, CURLOPT_URL, request.url.c_str());
    setOption(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is returned as the answer, with its 3xx status, and the request is not repeated
    // elsewhere.
    setOption(curl, CURLOPT_FOLLOWLOCATION, 0L);
    setOption(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A body set on a GET is not sent.
    if (request.method != "GET") {
        // Curl keeps this pointer without copying, so request must stay unchanged until
        // easyPerform returns. The explicit size lets a body contain NUL bytes.
        setOption(curl, CURLOPT_POSTFIELDS, request.body.data());
        setOption(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (headers) setOption(curl, CURLOPT_HTTPHEADER, headers);
    setTransferOptions(api, curl, transfer, limits, errorText, "hopline-games-service");

    const CURLcode code = api.easyPerform(curl);
    long status = 0;
    // Has to be read before the clean-up, which destroys the handle.
    if (code == CURLE_OK) api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api.easyCleanup(curl);
    if (headers) api.slistFreeAll(headers);
    if (code == CURLE_OK) {
        HttpResponse response;
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
        return response;
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return noAnswer("larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (code == CURLE_ABORTED_BY_CALLBACK) return noAnswer("abandoned");
    return noAnswer(errorText[0] ? std::string(errorText) : std::string(api.easyStrerror(code)));
}

// Meant to be called before other threads fetch. It reports nothing: a missing library shows up as
// the error of the first web request.
void LocalFetch::prepare() {
    curlLibrary();
}

LocalFetchResult LocalFetch::fetch(const std::string& url, const LocalFetchLimits& limits,
                                   const std::atomic<bool>& abandon) {
    // A local read observes maxBytes but neither the time limits nor the abandon flag.
    if (hasScheme(url, "file://")) return readFile(url, limits);
    if (hasScheme(url, "http://") || hasScheme(url, "https://")) return download(url, limits, abandon);
    return failure("only http://, https:// and file:// addresses are fetched");
}

// Cuts off the query and fragment, so their values stay out of the log: "/settings?key=1" becomes
// "/settings". Without either, the whole address is kept.
std::string LocalFetch::forLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

} // namespace platform
