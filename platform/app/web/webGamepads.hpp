#pragma once
// The browser's Gamepad API, read once a frame: the presses of every connected pad become keys
// as on the desktop (padKeys.hpp). The browser reports a pad only after a button of it is
// pressed while the page is shown, so a pad "arrives" with that press held: it is not taken.

#include "platform/input/inputEvents.hpp"
#include "platform/input/padKeys.hpp"

#include <vector>

namespace platform {

class WebGamepads {
  public:
    void poll(std::vector<InputEvent>& out);
    // Rumbles every connected pad whose browser can (Chromium's "dual-rumble"); strengths 0..1.
    static void rumble(float low, float high, int milliseconds);

  private:
    // With no pad connected the browser is asked every this many frames (each answer is a new
    // array, garbage for the collector); once one is there, every frame.
    static constexpr int framesBetweenLooks = 30;

    PolledPads pads_;
    std::vector<Key> keys_;
    bool anyConnected_ = false;
    int framesSinceLook_ = 0;
};

} // namespace platform
