/*
 * Hands out a view of one fixed table of six languages; the array is static, so the span stays
 * valid for the whole program.
 */
#include "game/language/languages.hpp"

#include <array>

namespace game {

std::span<const Language> languages() {
    static constexpr std::array<Language, 6> list{{
        {.name = "English", .caption = "English"},
        {.name = "Spanish", .caption = "Español"},
        {.name = "French", .caption = "Français"},
        {.name = "German", .caption = "Deutsch"},
        {.name = "Portuguese", .caption = "Português"},
        {.name = "Russian", .caption = "Русский"},
    }};
    return list;
}

} // namespace game
