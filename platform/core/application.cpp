/*
 * Passes links from the game to callbacks that the front end installs. The opener and the sharer
 * live in function-local statics that start out empty, so calls made before either is installed
 * return false. Opening a link checks its form first and then looks for an opener, while sharing
 * needs just an installed sharer.
 */
#include "platform/core/application.hpp"

#include "platform/core/log.hpp"

#include <cctype>
#include <string>

#ifndef HOPLINE_VERSION
#define HOPLINE_VERSION "0.0.0"
#endif

namespace platform {
namespace {

Application::UrlOpener& urlOpener() {
    static Application::UrlOpener opener;
    return opener;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

std::string_view Application::version() {
    return HOPLINE_VERSION;
}

bool Application::isOpenableUrl(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false; // no host
    // Spaces, quotes and control characters have no place in a link and are how a link smuggles
    // a second argument or command into whatever opens it.
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
    }
    return true;
}

bool Application::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        Log::warning("openUrl: refused a link that is not a plain http(s) link");
        return false;
    }
    if (!urlOpener()) {
        Log::warning("openUrl: no link opener on this front end");
        return false;
    }
    urlOpener()(std::string(url));
    return true;
}

void Application::setUrlOpener(UrlOpener opener) {
    urlOpener() = std::move(opener);
}

namespace {
Application::Sharer& sharer() {
    static Application::Sharer installed;
    return installed;
}
} // namespace

bool Application::share(std::string_view link) {
    if (!sharer()) return false;
    sharer()(std::string(link));
    return true;
}

void Application::setSharer(Sharer s) {
    sharer() = std::move(s);
}

} // namespace platform
