#pragma once
// The remote settings service: string values by key, fetched in the background by the platform.
// valuesUpdated is raised on the main thread each time a delivery has replaced the values.

#include "platform/core/event.hpp"

#include <string>
#include <string_view>

namespace platform {

class RemoteSettings {
  public:
    virtual ~RemoteSettings() = default;
    Event<>& valuesUpdated() { return valuesUpdated_; }
    // The latest delivered value under `key`, or `fallback` when there is none.
    virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;

  protected:
    Event<> valuesUpdated_;
};

} // namespace platform
