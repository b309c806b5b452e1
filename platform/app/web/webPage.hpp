#pragma once
// The page around the game: the canvas and its WebGL2 context, its size in drawable pixels
// (the device pixel ratio honoured up to a cap), Web Audio's suspension, the screen wake lock,
// the browser's Back button, links in new tabs, and the marks the loading bar and the tests read.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace platform {

class WebPage {
  public:
    // Phones report ratios of 3 and more; past 2 a player sees no difference on a 1080 × 1920
    // layout, and every extra pixel costs battery.
    static constexpr double maxPixelRatio = 2.0;
    // A fingertip's target, in CSS pixels (the touch guidelines' 44): a control drawn smaller on
    // a small or landscape screen still takes presses that land this close.
    static constexpr float minimumTouchCssPixels = 44.f;
    // The screen stays on while the player has touched it this recently.
    static constexpr double wakeLockSeconds = 30.0;

    // Makes the WebGL2 context current; false (with the page's message shown) when there is none.
    // `antialiasing` is the setting's count (0 none, 2 or 4 the browser's multisampling) or -1
    // for auto: multisampled unless the renderer is a software one.
    bool open(const char* canvasSelector, int antialiasing = -1);
    bool multisampled() const { return multisampled_; }
    // The browser draws with a software rasteriser (SwiftShader, llvmpipe), by its renderer's name.
    bool softwareRenderer() const { return softwareRenderer_; }
    static bool multisampleFor(int antialiasing, std::string_view rendererName);
    static std::string rendererName();
    // The browser may take the context away (memory pressure, a GPU reset, a tab in the
    // background) and give it back: `onChange(false)` when it goes, every GL object with it, and
    // `onChange(true)` once it is back, empty. Asking for it back is part of watching.
    void watchContext(std::function<void(bool restored)> onChange);
    // Follows the window's size and pixel ratio (resizes, rotations); cheap when nothing changed.
    void fitCanvas();
    glm::ivec2 drawableSize() const { return drawable_; }
    // The canvas's top left corner in the window, in CSS pixels.
    glm::vec2 canvasOrigin() const { return origin_; }
    float pixelsPerCssPixel() const { return static_cast<float>(ratio_); }

    // Web Audio waits for the player's first touch, click or key; suspended while the page is away.
    void watchAudio();
    void setAudioSuspended(bool suspended);
    void keepAwake(bool wanted);
    // `onBack` runs for each press of the browser's Back; once the game has acted on it,
    // backHandled says whether the page should leave (the game wants to quit) or stay.
    void watchBackButton(std::function<void()> onBack);
    static void backHandled(bool leave);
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
    glm::vec2 origin_{0.f};
    double ratio_ = 1.0;
    bool awake_ = false;
    bool multisampled_ = true;
    bool softwareRenderer_ = false;
};

} // namespace platform
