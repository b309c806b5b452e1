#pragma once
// The services of the web build: the same house adverts and local games service as the desktop
// (their state in the same store), and remote settings fetched by the browser.

#include "platform/app/installedServices.hpp"

namespace platform {

class WebServices : public InstalledServices {
  public:
    explicit WebServices(const Settings& settings);
};

} // namespace platform
