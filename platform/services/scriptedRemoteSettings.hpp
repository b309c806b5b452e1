#pragma once
// Remote settings for tests: the test sets the values and decides when a delivery happens.

#include "platform/services/remoteSettings.hpp"

#include <functional>
#include <map>

namespace platform {

class ScriptedRemoteSettings : public RemoteSettings {
  public:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::string getString(std::string_view key, std::string_view fallback) const override;

    // Replaces every value with `values` and raises valuesUpdated, as a finished fetch does.
    void deliver(Values values);
    int deliveries() const { return deliveries_; }

  private:
    Values values_;
    int deliveries_ = 0;
};

} // namespace platform
