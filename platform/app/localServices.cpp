/*
 * Hands the base class its two factories; the lambda captures nothing, which is what lets it
 * convert to a plain function pointer.
 */
#include "platform/app/localServices.hpp"

#include "platform/services/httpClient.hpp"
#include "platform/services/localRemoteSettings.hpp"

namespace platform {

LocalServices::LocalServices(const Settings& settings)
    : InstalledServices(
          settings,
          [](const Settings& s) -> std::unique_ptr<RemoteSettings> {
              return std::make_unique<LocalRemoteSettings>(s);
          },
          &makeHttpClient) {}

} // namespace platform
