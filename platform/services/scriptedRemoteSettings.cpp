/*
 * Serves strings from a map that deliver() replaces whole before it raises the event, so keys
 * missing from the new map fall back again.
 */
#include "platform/services/scriptedRemoteSettings.hpp"

namespace platform {

std::string ScriptedRemoteSettings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void ScriptedRemoteSettings::deliver(Values values) {
    values_ = std::move(values);
    ++deliveries_;
    valuesUpdated_.invoke();
}

} // namespace platform
