#pragma once
// The services a player's desktop build talks to: the house adverts and local games service
// (InstalledServices) with remote settings fetched by the desktop's own fetch. Tests install
// scripted services instead and never build these.

#include "platform/app/installedServices.hpp"

namespace platform {

class LocalServices : public InstalledServices {
  public:
    explicit LocalServices(const Settings& settings);
};

} // namespace platform
