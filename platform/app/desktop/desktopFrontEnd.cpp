#include "platform/app/desktop/desktopFrontEnd.hpp"

#include "platform/app/desktop/desktopWindow.hpp"
#include "platform/app/desktop/framePacer.hpp"
#include "platform/app/desktop/freedMemoryReturner.hpp"
#include "platform/app/frameClock.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/deferredAudioDevice.hpp"
#include "platform/audio/openal/openAlAudioDevice.hpp"
#include "platform/audio/openal/openAlLibrary.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/input/haptics.hpp"
#include "platform/input/input.hpp"
#include "platform/render/dynamicResolution.hpp"
#include "platform/render/font.hpp"
#include "platform/render/gl/glRenderDevice.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <numeric>

namespace platform {
namespace {

constexpr double defaultScreenshotSeconds = 2.0;

// The window whose pads rumble for the game's vibrations (one window a process).
SdlGamepads* rumblingPads = nullptr;

void rumble(HapticPattern pattern) {
    if (!rumblingPads) return;
    const auto timings = Haptics::timings(pattern);
    const float strength = Haptics::strength(pattern);
    rumblingPads->rumble(strength, strength, std::accumulate(timings.begin(), timings.end(), 0));
}

DesktopWindowOptions windowOptions(const Options& options, int antialiasing) {
    DesktopWindowOptions window;
    window.multisamples = 0; // the renderer's own target multisamples and holds the depth
    // Without that target frames go straight to the window, which then needs the depth buffer.
    // "auto" asks for one too: it is known only once the context exists whether the renderer is
    // a software one, and there the target is left out.
    window.depthBits = antialiasing > 0 ? 0 : 24;
    window.fullscreen = options.fullscreen;
    if (options.width) window.size.x = *options.width;
    if (options.height) window.size.y = *options.height;
    return window;
}

} // namespace

int runDesktop(const Options& options, const GameDefinition& game) {
    openAlLibrary::leaveOutJack();
    auto font = std::make_shared<Font>();
    if (!font->load(FontPaths::builtIn(game.textFont, game.iconFont), false))
        Log::warning("desktop: a font is missing; some text will not show");
    // Baking the letters takes about as long as opening the window and its GL context, and the
    // two share nothing: bake them meanwhile.
    std::future<void> letters = std::async(std::launch::async, [font] { font->bakePrintableAscii(); });
    const int antialiasing = Settings::active().antialiasing();
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(windowOptions(options, antialiasing));
    if (!window) {
        std::cerr
            << "hopline: no window could be opened (see the log above); run it headless with --headless\n";
        return 1;
    }
    letters.get();
    DesktopWindow* windowPtr = window.get();
    int multisamples = antialiasing;
    if (multisamples < 0) {
        multisamples = GlRenderDevice::softwareRenderer() ? 0 : GlRenderDevice::defaultMultisamples;
        if (multisamples == 0) Log::info("gl: software renderer; drawing without multisampling");
    }
    GlRenderDevice renderDevice(
        font, [windowPtr] { return windowPtr->drawableSize(); }, multisamples);
    // Opened once the first frame is on screen: see DeferredAudioDevice.
    DeferredAudioDevice audioDevice;

    HostConfig config;
    config.seed = options.seed;
    config.renderDevice = &renderDevice;
    config.audioDevice = &audioDevice;
    FreedMemoryReturner memoryReturner; // outlives the host that calls it
    EngineHost host(config);
    host.engine().addModule(&memoryReturner);
    Application::setUrlOpener([](const std::string& url) { DesktopWindow::openUrl(url); });
    Application::setSharer([](const std::string& link) {
        if (SDL_SetClipboardText(link.c_str()) == 0)
            Log::info("share: the link is on the clipboard");
        else
            Log::warning(std::string("share: the clipboard refused the link: ") + SDL_GetError());
    });
    rumblingPads = &window->gamepads();
    Haptics::setPlayer(&rumble);

    std::string startError;
    std::unique_ptr<GameSession> session = startGame(host, options, game, startError);
    if (!session) {
        std::cerr << startError << "\n";
        return 2;
    }

    const bool screenshotRun = !options.screenshot.empty();
    const double runFor =
        options.seconds ? *options.seconds : (screenshotRun ? defaultScreenshotSeconds : -1.0);
    double elapsed = 0.0;
    int64_t frames = 0;
    bool screenshotRequested = false;
    std::vector<InputEvent> events;
    int status = 0;
    // The game's own rate wins over the display's; 60 where neither is known.
    const int frameRate =
        Application::targetFrameRate() > 0 ? Application::targetFrameRate() : window->refreshRate();
    FramePacer pacer(frameRate, window->vsyncClaimed());
    FrameClock frameClock;
    DynamicResolution::Tuning tuning;
    tuning.budgetMilliseconds = 1000.0 / std::max(frameRate, 1);
    DynamicResolution resolution =
        DynamicResolution::fromSetting(Settings::active().get("render_scale"), tuning);
    renderDevice.setSceneScale(resolution.scale());
    if (pacer.pacing()) Log::info("window: no vsync; frames are paced on the clock");

    while (!window->shouldClose() && !Application::isQuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        events.clear();
        window->pollEvents(events);
        for (const InputEvent& event : events)
            Input::pushEvent(event);

        const double delta = window->frameDelta();
        if (session) session->beforeFrame(host);
        const float step = frameClock.step(delta);
        if (session)
            session->runFrame(host, step);
        else
            host.tick(step);
        window->swap();
        // The frame's own work, the pacer's sleep left out: what a smaller scene can shorten.
        const double busy =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
        if (resolution.frameTook(busy)) renderDevice.setSceneScale(resolution.scale());
        pacer.afterSwap();
        if (frames == 0) audioDevice.openInBackground([] { return OpenAlAudioDevice::openOrNull(); });
        elapsed += delta;
        ++frames;

        if (screenshotRequested && !host.render().screenshotPending()) {
            status = host.render().lastScreenshotSaved() ? 0 : 1;
            if (status == 0) std::printf("hopline: screenshot written to %s\n", options.screenshot.c_str());
            break;
        }
        const bool timeUp =
            (runFor >= 0.0 && elapsed >= runFor) || (options.frames && frames >= *options.frames);
        if (timeUp) {
            if (!screenshotRun) break;
            if (!screenshotRequested) {
                host.render().requestScreenshot(options.screenshot.string(), 1.f);
                screenshotRequested = true;
            }
        }
    }
    session.reset();
    Application::setUrlOpener(nullptr);
    Application::setSharer(nullptr);
    Haptics::setPlayer(nullptr);
    rumblingPads = nullptr;
    return status;
}

} // namespace platform
