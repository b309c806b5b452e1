#pragma once
// Turns SDL events into the engine's input events: the left mouse button is finger 0, real
// touches get small finger ids from 1 up, positions become drawable pixels with the origin at the
// bottom-left and y up. Kept apart from the window so it can be tested with hand-made events.

#include "platform/input/inputEvents.hpp"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace platform {

class SdlEventTranslator {
  public:
    // Sizes are needed to map window points (mouse) and normalised touch positions to pixels.
    void setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Appends what `event` means for the game (possibly nothing).
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    bool quitRequested() const { return quit_; }

  private:
    glm::vec2 mousePixels(int x, int y) const;
    glm::vec2 touchPixels(float x, float y) const;
    int fingerSlot(SDL_FingerID finger, bool create);
    void releaseFinger(SDL_FingerID finger);
    void loseFocus(std::vector<InputEvent>& out);
    void gainFocus(std::vector<InputEvent>& out);

    struct Finger {
        SDL_FingerID sdlId;
        int id;
        glm::vec2 position;
    };
    glm::ivec2 windowSize_{1};
    glm::ivec2 drawableSize_{1};
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.f};
    std::vector<Finger> fingers_;
    bool focused_ = true;
    bool quit_ = false;
};

} // namespace platform
