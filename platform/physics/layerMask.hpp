#pragma once
// Named physics layers. An object's layer is an index 0..31; a mask has bit `layer` set for every
// layer a query should see. "Default" (0) and "UI" (5) always exist; the game names its own layers
// (the boxes' and the box groups') once at start-up.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = ~0;

    // Names `layer`; an empty name frees it. Out-of-range layers are refused with a log error.
    static void setLayerName(int layer, std::string_view name);
    // -1 when no layer has this name.
    static int nameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);

    // The mask of the named layers. Unknown names add nothing (each is logged as a warning), so a misspelt
    // layer makes a query find nothing rather than everything.
    static int getMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int getMask(Names... names) {
        return getMask({std::string_view(names)...});
    }

    static constexpr bool contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
    }
};

} // namespace platform
