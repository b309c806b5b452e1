#pragma once
// The page around the game: the canvas and its WebGL2 context, its size in drawable pixels
// (the device pixel ratio honoured up to a cap), Web Audio's suspension, the screen wake lock,
// the browser's Back button, links in new tabs, and the marks the loading bar and the tests read.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace platform {

class WebPage {
  public:
    // Phones report ratios of 3 and more; past 2 a player sees no difference on a 1080 × 1920
    // layout, and every extra pixel costs battery.
    static constexpr double maxPixelRatio = 2.0;
    // The screen stays on while the player has touched it this recently.
    static constexpr double wakeLockSeconds = 30.0;

    // Makes the WebGL2 context current; false (with the page's message shown) when there is none.
    bool open(const char* canvasSelector);
    // Follows the window's size and pixel ratio (resizes, rotations); cheap when nothing changed.
    void fitCanvas();
    glm::ivec2 drawableSize() const { return drawable_; }
    float pixelsPerCssPixel() const { return static_cast<float>(ratio_); }

    // Web Audio waits for the player's first touch, click or key; suspended while the page is away.
    void watchAudio();
    void setAudioSuspended(bool suspended);
    void keepAwake(bool wanted);
    void watchBackButton(std::function<void()> onBack);
    static void openInNewTab(const std::string& url);
    static std::string query();
    // The page's settings ("key = value" lines, as a settings file holds them) from the script
    // variable window.hoplineSettings, which the page that hosts the game sets; "" when none.
    static std::string settingsText();

    void firstFrameDrawn();
    // One frame's CPU time in milliseconds, kept for the benchmark page: the engine's tick
    // without the render call, and the render call (the draws handed to WebGL).
    void recordFrameCost(double engineMilliseconds, double renderMilliseconds);

  private:
    std::string selector_;
    glm::ivec2 drawable_{1, 1};
    double ratio_ = 1.0;
    bool awake_ = false;
};

} // namespace platform
