/*
 * Holds one table of names indexed by layer, which the naming and lookup functions share. getMask
 * resolves each name through nameToLayer and sets that layer's bit. A mask is a plain number that
 * does not follow later renames, so layers need their names before masks are built.
 */
#include "platform/physics/layerMask.hpp"

#include "platform/core/log.hpp"

#include <array>

namespace platform {
namespace {

std::array<std::string, LayerMask::kLayerCount>& layerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> builtIn;
        builtIn[0] = "Default";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

bool inRange(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

} // namespace

void LayerMask::setLayerName(int layer, std::string_view name) {
    if (!inRange(layer)) {
        Log::error("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    layerNames()[static_cast<size_t>(layer)] = std::string(name);
}

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = layerNames();
    // If two layers share a name, the lower index wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    return inRange(layer) ? layerNames()[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::getMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = nameToLayer(name);
        if (layer < 0) {
            Log::warning("LayerMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // "Default" and "UI" give 1 | 32 = 33. The shift is unsigned so that layer 31 can use the
        // top bit.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

} // namespace platform
