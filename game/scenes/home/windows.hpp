#pragma once
// The frame every home window shares (the two shops and the settings): a screen shade and a
// card that fill in two stages when the window opens (WindowFill), a title, a close
// button and an empty content area for the window's own content. Built hidden; a window button
// (or openHomeWindow) shows it, and its closing animation hides it again.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

#include <glm/glm.hpp>
#include <string>

namespace game {

class WindowFill;
class SoundEffectGate;
class WindowSounds;

struct HomeWindow {
    GameObject* window = nullptr; // children: [0] "Background_graphic", [1] "Inner_panel"
    WindowFill* animation = nullptr;
    GameObject* innerPanel = nullptr; // shown once the first layer has filled
    Transform* content = nullptr;     // the card's body, below the title
    Text* title = nullptr;
    Button* closeButton = nullptr;  // plays the closing animation and gives back the quit permission
    WindowSounds* sounds = nullptr; // its soundEffects is `sfx` when given, else the scene's to wire
};

// `titleKey` names the title in the language resource. The content area is `contentSize` canvas
// units, centred on the card under the title.
HomeWindow buildHomeWindow(Transform& canvas, std::string name, std::string title, std::string titleKey,
                           SoundEffectGate* sfx = nullptr);

// A small dialog card above a window (purchase, confirmations): shade, card, title and an empty
// body; built hidden. Opening and closing play its own sounds.
struct DialogFrame {
    GameObject* dialog = nullptr;
    Transform* card = nullptr;
    Text* title = nullptr;
    WindowSounds* sounds = nullptr;
};
DialogFrame buildDialogFrame(Transform& parent, std::string name, std::string title, std::string titleKey,
                             glm::vec2 cardSize, SoundEffectGate* sfx = nullptr);

namespace windowLayout {
inline constexpr glm::vec2 cardSize{980.f, 1560.f};
inline constexpr float titleBand = 200.f;
inline constexpr glm::vec2 contentSize{cardSize.x - 60.f, cardSize.y - titleBand - 60.f};
} // namespace windowLayout

} // namespace game
