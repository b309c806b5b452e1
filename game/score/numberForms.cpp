#include "game/score/numberForms.hpp"

#include "platform/core/numberFormat.hpp"

#include <cmath>

namespace game {

std::string thousandsForm(long long amount) {
    return platform::formatN0(amount);
}

std::string shortThousandsForm(int amount) {
    if (amount < 1000) return std::to_string(amount);
    // The tenths are floored before the division, so no rounding can lift 999999 to "1000K".
    const float tenths = std::floor(static_cast<float>(amount) / 1000.f * 10.f);
    return platform::formatGeneral(tenths / 10.f) + "K";
}

} // namespace game
