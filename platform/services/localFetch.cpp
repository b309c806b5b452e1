#include "platform/services/localFetch.hpp"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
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
        if (i + 2 >= text.size()) return false;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

LocalFetchResult readFile(std::string_view url, const LocalFetchLimits& limits) {
    std::string_view rest = url.substr(std::string_view("file://").size());
    if (hasScheme(rest, "localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    if (rest.empty() || rest.front() != '/')
        return failure("a file:// address must name an absolute local path");
    std::string decoded;
    if (!percentDecode(rest, decoded)) return failure("a broken %-escape in the file:// address");

    const std::filesystem::path path(decoded);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return failure("no such file");
    const auto size = std::filesystem::file_size(path, error);
    if (error) return failure("cannot read: " + error.message());
    if (size > limits.maxBytes) return failure("larger than " + std::to_string(limits.maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("cannot open the file");
    std::string body(static_cast<size_t>(size), '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return failure("cannot read the file");
    return {true, std::move(body), {}};
}

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abandon = nullptr;
};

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

int keepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abandon->load() ? 1 : 0;
}

LocalFetchResult download(const std::string& url, const LocalFetchLimits& limits,
                          const std::atomic<bool>& abandon) {
    CURL* curl = curl_easy_init();
    if (!curl) return failure("cannot start an HTTP transfer");
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.abandon = &abandon;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM-based timeouts on a worker thread
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keepBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &keepGoing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "hopline-remote-settings");

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) return {true, std::move(transfer.body), {}};
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return failure("larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (code == CURLE_ABORTED_BY_CALLBACK) return failure("abandoned");
    return failure(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code)));
}

} // namespace

void LocalFetch::prepare() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

LocalFetchResult LocalFetch::fetch(const std::string& url, const LocalFetchLimits& limits,
                                   const std::atomic<bool>& abandon) {
    if (hasScheme(url, "file://")) return readFile(url, limits);
    if (hasScheme(url, "http://") || hasScheme(url, "https://")) return download(url, limits, abandon);
    return failure("only http://, https:// and file:// addresses are fetched");
}

std::string LocalFetch::forLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

} // namespace platform
