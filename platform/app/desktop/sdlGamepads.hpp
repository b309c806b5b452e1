#pragma once
// Gamepads on the desktop through SDL's game-controller layer (its built-in mapping database,
// plus any the player adds with SDL_GAMECONTROLLERCONFIG): every pad plugged in, at start or
// later, is opened and its presses become keys as padKeys.hpp says.

#include "platform/input/inputEvents.hpp"

#include <SDL.h>
#include <vector>

namespace platform {

class SdlGamepads {
  public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when `event` was a pad's (then its meaning, if any, is appended to `out`).
    bool translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Rumbles every open pad that can; strengths 0..1.
    void rumble(float low, float high, int milliseconds);
    int connected() const { return static_cast<int>(pads_.size()); }
    void closeAll();

  private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        int stickX = 0; // -1, 0, 1: the side the left stick was last pushed past the threshold
        int stickY = 0;
    };
    Pad* find(SDL_JoystickID id);
    void open(int deviceIndex);
    void close(SDL_JoystickID id);

    std::vector<Pad> pads_;
};

} // namespace platform
