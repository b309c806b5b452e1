/*
 * Picks the caption by state; the English fallbacks are static because the function returns a
 * reference that must outlive the call.
 */
#include "game/shops/shopItemStatusTexts.hpp"

namespace game {

const std::string& ShopItemStatusTexts::caption(bool chosen) const {
    static const std::string inUseEnglish = "IN USE";
    static const std::string selectEnglish = "SELECT";
    const Text* label = (chosen ? inUse : select).get();
    if (label) return label->text;
    return chosen ? inUseEnglish : selectEnglish;
}

} // namespace game
