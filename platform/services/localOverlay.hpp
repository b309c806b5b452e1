#pragma once
// Building blocks of the local services' own screens: a full-screen layer that dims the game and
// takes every touch while it is up, rounded cards, labels and buttons, in the one calm look the
// services share. Positions and sizes are canvas units from the parent's centre.

#include "platform/core/gameObject.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/drawList.hpp"

#include <glm/glm.hpp>
#include <string>

namespace platform {

class Button;
class Image;
class Text;

namespace localOverlay {

inline constexpr glm::vec4 backdropColour{0.04f, 0.05f, 0.10f, 0.92f};
inline constexpr glm::vec4 cardColour{0.13f, 0.16f, 0.27f, 1.f};
inline constexpr glm::vec4 cardGlowColour{0.22f, 0.27f, 0.45f, 1.f};
inline constexpr glm::vec4 textColour{0.96f, 0.97f, 1.f, 1.f};
inline constexpr glm::vec4 quietTextColour{0.70f, 0.75f, 0.88f, 1.f};
inline constexpr glm::vec4 accentColour{1.f, 0.76f, 0.24f, 1.f};
inline constexpr glm::vec4 buttonColour{0.32f, 0.62f, 1.f, 1.f};

// A layer stretched over the whole canvas that swallows every touch (the game below gets none).
GameObject& screen(GameObject& canvas, std::string name);
GameObject& element(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size);
// A rounded card with a soft vertical gradient.
Image& card(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size);
Image& box(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
           float cornerRadius = 0.f);
// Labels let touches through to what lies under them.
Text& label(GameObject& parent, std::string name, std::string text, glm::vec2 position, glm::vec2 size,
            float fontSize, glm::vec4 colour = textColour, TextAlign align = TextAlign::center);
// A rounded button with a centred label named "Label".
Button& button(GameObject& parent, std::string name, std::string text, glm::vec2 position, glm::vec2 size);
// Hides a screen built here and destroys it at the end of the frame; renamed first so that a
// lookup by name in the meantime finds the screen that replaces it.
void close(Ref<GameObject>& screen);

} // namespace localOverlay
} // namespace platform
