#pragma once
// The page's touches, mouse, keys and focus turned into the engine's input events. Fingers get
// small ids from 1 up (0 is the mouse), as on the desktop; positions are drawable pixels with the
// origin at the bottom left. A touch the browser cancels (a system gesture, an incoming call)
// arrives as touchCancel; losing the page (hidden, blurred) cancels every press held and reports
// focusLost once, so nothing stays pressed while the player is away.
#include "platform/input/inputEvents.hpp"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class WebInput {
  public:
    // Installs the page's listeners on the canvas (touches, mouse) and the window (keys, focus).
    void install(const char* canvasSelector);
    // Drawable pixels per CSS pixel and the drawable's height, for turning page positions round.
    void setScale(float pixelsPerCssPixel, int drawableHeight);
    // Where the canvas's top left corner is in the window, in CSS pixels (the mouse is followed
    // on the whole window; touches come relative to the canvas).
    void setCanvasOrigin(glm::vec2 cssPixels) { canvasOrigin_ = cssPixels; }
    // Events since the last call, in the order they came.
    void take(std::vector<InputEvent>& out);

    // The page's own calls.
    void touch(InputEvent::Type type, long identifier, float cssX, float cssY);
    void mouse(InputEvent::Type type, float clientX, float clientY);
    void key(Key key);
    void focus(bool gained);
    bool hadInputSince(double seconds) const;
    // Called from inside the browser's own event (visibilitychange, blur, focus) when the page
    // goes away or comes back: a hidden page gets no frames, so waiting for the next one would
    // leave the sound playing and the run going while the player is away.
    void onAway(std::function<void(bool away)> handler) { onAway_ = std::move(handler); }

  private:
    struct Finger {
        long browserId = 0;
        int id = 0;
        glm::vec2 position{0.f};
    };
    glm::vec2 toPixels(float cssX, float cssY) const;
    int fingerSlot(long browserId, bool create);
    void push(InputEvent::Type type, int finger, glm::vec2 position);

    std::vector<InputEvent> events_;
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.f};
    bool focused_ = true;
    float scale_ = 1.f;
    glm::vec2 canvasOrigin_{0.f};
    int drawableHeight_ = 1;
    double lastInputTime_ = -1e9;
    std::function<void(bool)> onAway_;
};

} // namespace platform
