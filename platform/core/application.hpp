#pragma once
// What the game asks of the application around it: its version, quitting and opening links.
// The front end reads the quit flag after each frame and installs the link opener.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Application {
  public:
    // The project version from the build ("0.1.0").
    static std::string_view version();

    static void quit() { quitRequested_ = true; }
    static bool isQuitRequested() { return quitRequested_; }
    static void clearQuitRequest() { quitRequested_ = false; }

    // Hands an http or https link to the front end's opener. Anything else (other schemes,
    // spaces or control characters in the link) is refused with a warning and returns false;
    // so does a missing opener.
    static bool openUrl(std::string_view url);
    static bool isOpenableUrl(std::string_view url);
    using UrlOpener = std::function<void(const std::string& url)>;
    static void setUrlOpener(UrlOpener opener);

    // Frames per second the front end aims for (the game sets it at start-up; 0 = the display's).
    // The system's own ask for less motion (the browser's prefers-reduced-motion), told by the
    // front end; false where the system does not say.
    static bool systemPrefersReducedMotion() { return systemPrefersReducedMotion_; }
    static void setSystemPrefersReducedMotion(bool on) { systemPrefersReducedMotion_ = on; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Hands a link for the player to pass on to the front end's sharer (the browser's share
    // sheet, else its clipboard; the desktop's clipboard). A link that starts with '?' is taken
    // as a query on the page the game runs in, where there is one. False when no sharer is
    // installed (headless).
    using Sharer = std::function<void(const std::string& link)>;
    static bool share(std::string_view link);
    static void setSharer(Sharer sharer);

  private:
    static inline bool quitRequested_ = false;
    static inline int targetFrameRate_ = 0;
    static inline bool systemPrefersReducedMotion_ = false;
};

} // namespace platform
