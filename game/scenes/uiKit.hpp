#pragma once
// The building blocks every scene's builder lays its screens out with, so windows, dialogs and
// buttons look alike across the game: one palette, one card shape, one button style. Sizes are
// canvas units of the 1080 x 1920 portrait reference.

#include "platform/core/core.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <glm/glm.hpp>
#include <string>

namespace game::ui {

namespace palette {
inline constexpr glm::vec4 ink{0.16f, 0.17f, 0.24f, 1.f};      // text on light cards
inline constexpr glm::vec4 paper{1.f, 0.98f, 0.95f, 1.f};      // card face
inline constexpr glm::vec4 shade{0.f, 0.f, 0.f, 0.45f};        // dims the screen under a dialog
inline constexpr glm::vec4 primary{1.f, 0.45f, 0.33f, 1.f};    // the one main action (coral)
inline constexpr glm::vec4 secondary{0.27f, 0.6f, 0.95f, 1.f}; // other actions (sky blue)
inline constexpr glm::vec4 positive{0.3f, 0.78f, 0.45f, 1.f};  // confirm, owned, selected
inline constexpr glm::vec4 muted{0.62f, 0.64f, 0.7f, 1.f};     // cancel, disabled
inline constexpr glm::vec4 gold{1.f, 0.8f, 0.22f, 1.f};        // iCoins
inline constexpr glm::vec4 white{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 clear{1.f, 1.f, 1.f, 0.f};
} // namespace palette

// Readable at arm's length on a phone.
inline constexpr float titleSize = 84.f;
inline constexpr float bodySize = 52.f;
inline constexpr float smallSize = 42.f;
inline constexpr float buttonHeight = 150.f;
inline constexpr float cardRadius = 48.f;
// A label too long for its rect in some language shrinks to fit, down to this share of its size,
// before it wraps between words: no language breaks a word in two.
inline constexpr float smallestTextShare = 0.6f;

// Where a child sits in its parent: a point anchor (position from that anchor) or stretched.
struct Placement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.f};
    glm::vec2 size{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};
};
Placement centered(glm::vec2 size, glm::vec2 position = {0.f, 0.f});
Placement at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Fills the parent, inset by `margin` on every side.
void stretch(platform::Transform& rect, float margin = 0.f);
void place(platform::Transform& rect, const Placement& placement);

// A root canvas (1080 x 1920 reference) with its sort order.
platform::GameObject& canvas(platform::Scene& scene, std::string name, int sortOrder);
// An empty rect, for grouping.
platform::GameObject& group(platform::Transform& parent, std::string name, const Placement& placement);
// A filled shape: a rounded card, a circle, a ring or a plain rectangle.
platform::Image& panel(platform::Transform& parent, std::string name, const Placement& placement,
                       glm::vec4 color, float cornerRadius = cardRadius);
platform::Image& circle(platform::Transform& parent, std::string name, const Placement& placement,
                        glm::vec4 color);
// A screen-wide shade that also takes the touches meant for what lies under a dialog.
platform::Image& shade(platform::Transform& parent, std::string name = "Shade");
platform::Text& label(platform::Transform& parent, std::string name, std::string text,
                      const Placement& placement, float fontSize = bodySize, glm::vec4 color = palette::ink,
                      platform::TextAlign align = platform::TextAlign::center);
// An icon-font glyph (code point of the bundled icon font), fitted to its rect.
platform::Text& icon(platform::Transform& parent, std::string name, uint32_t codePoint,
                     const Placement& placement, glm::vec4 color = palette::white);
// The same glyph drawn as an image, its ink centred in the rect: the form for a glyph that turns
// (a label's glyph sits on the text line, so turning it swings it about a point off its ink).
platform::Image& glyphImage(platform::Transform& parent, std::string name, uint32_t codePoint,
                            const Placement& placement, glm::vec4 color = palette::white);
// A rounded button with a centred caption; the Text is the child "Label".
platform::Button& button(platform::Transform& parent, std::string name, std::string caption,
                         const Placement& placement, glm::vec4 color = palette::primary,
                         glm::vec4 captionColor = palette::white);
// A round button with an icon glyph (child "Icon").
platform::Button& roundButton(platform::Transform& parent, std::string name, uint32_t iconCodePoint,
                              float diameter, glm::vec2 anchor, glm::vec2 position,
                              glm::vec4 color = palette::secondary);

// Code points of the bundled icon font (Debian's fonts-font-awesome, 4.7 glyph set).
namespace icons {
inline constexpr uint32_t play = 0xf04b;
inline constexpr uint32_t pause = 0xf04c;
inline constexpr uint32_t left = 0xf053;
inline constexpr uint32_t right = 0xf054;
inline constexpr uint32_t home = 0xf015;
inline constexpr uint32_t redo = 0xf01e;
inline constexpr uint32_t cog = 0xf013;
inline constexpr uint32_t trophy = 0xf091;
inline constexpr uint32_t star = 0xf005;
inline constexpr uint32_t shop = 0xf07a;
inline constexpr uint32_t globe = 0xf0ac;
inline constexpr uint32_t close = 0xf00d;
inline constexpr uint32_t check = 0xf00c;
inline constexpr uint32_t lock = 0xf023;
inline constexpr uint32_t coin = 0xf192; // dot in a circle: reads as a coin at small sizes
inline constexpr uint32_t film = 0xf008;
inline constexpr uint32_t volumeOn = 0xf028;
inline constexpr uint32_t volumeOff = 0xf026;
inline constexpr uint32_t list = 0xf03a;
inline constexpr uint32_t trash = 0xf1f8;
inline constexpr uint32_t user = 0xf007;
inline constexpr uint32_t circle = 0xf111;
inline constexpr uint32_t barChart = 0xf080;
inline constexpr uint32_t brush = 0xf1fc;
inline constexpr uint32_t picture = 0xf03e;
inline constexpr uint32_t gamepad = 0xf11b;
inline constexpr uint32_t info = 0xf129;
inline constexpr uint32_t graduationCap = 0xf19d; // the tutorial: a lesson, not information
inline constexpr uint32_t shield = 0xf132;
inline constexpr uint32_t refresh = 0xf021;
inline constexpr uint32_t signIn = 0xf090;
inline constexpr uint32_t heart = 0xf004;
inline constexpr uint32_t bolt = 0xf0e7;
inline constexpr uint32_t forward = 0xf04e;     // a film at double speed
inline constexpr uint32_t fastForward = 0xf050; // a film skipped to its end
inline constexpr uint32_t share = 0xf1e0;
inline constexpr uint32_t thumbsUp = 0xf164; // the first social network's page
inline constexpr uint32_t camera = 0xf030;   // the second social network's page
} // namespace icons

} // namespace game::ui
