#pragma once
// The status line both shops' owned items share: "IN USE" on the chosen item, "SELECT" on the
// others. The items rewrite the line every frame, so it cannot carry a translation itself; the
// two texts come from hidden labels that the scene's text manager translates with the rest.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

struct ShopItemStatusTexts {
    Ref<Text> inUse;
    Ref<Text> select;

    // The text for the item's state; English when the scene gave no label for it.
    const std::string& caption(bool chosen) const;

    HOPLINE_FIELDS(inUse, select)
};

} // namespace game
