/*
 * Passes the base class two factories, one building the remote settings and one the HTTP client,
 * and inherits the rest of its behaviour.
 */
#include "platform/app/web/webServices.hpp"

#include "platform/services/httpClient.hpp"
#include "platform/services/web/webRemoteSettings.hpp"

namespace platform {

WebServices::WebServices(const Settings& settings)
    : InstalledServices(
          settings,
          [](const Settings& s) -> std::unique_ptr<RemoteSettings> {
              return std::make_unique<WebRemoteSettings>(s);
          },
          &makeHttpClient) {}

} // namespace platform
