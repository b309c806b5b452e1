#include "platform/app/web/webFrontEnd.hpp"

#include "platform/app/addressOptions.hpp"
#include "platform/app/frameClock.hpp"
#include "platform/app/settings.hpp"
#include "platform/app/web/webComfort.hpp"
#include "platform/app/web/webGamepads.hpp"
#include "platform/app/web/webIdleTasks.hpp"
#include "platform/app/web/webInput.hpp"
#include "platform/app/web/webPage.hpp"
#include "platform/app/web/webServices.hpp"
#include "platform/app/web/webTimedRenderDevice.hpp"
#include "platform/audio/openal/openAlAudioDevice.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/dynamicResolution.hpp"
#include "platform/render/font.hpp"
#include "platform/render/gl/glRenderDevice.hpp"
#include "platform/store/journalStore.hpp"
#include "platform/store/web/browserStorage.hpp"
#include "platform/ui/uiLayout.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

// clang-format off
// The browser's share sheet where it has one (phones), else the clipboard; a link that starts
// with '?' is a query on this very page.
EM_JS(void, hoplineShareLink, (const char* text), {
    var link = UTF8ToString(text);
    if (link.charAt(0) === '?') link = location.origin + location.pathname + link;
    if (navigator.share) {
        navigator.share({title: 'Hopline', url: link}).catch(function() {});
    } else if (navigator.clipboard) {
        navigator.clipboard.writeText(link).catch(function() {});
    }
    Module.hoplineSharedLink = link;
});
// clang-format on

namespace platform {
namespace {

constexpr const char* canvasSelector = "#canvas";
// A long gap (the tab was in the background, a debugger stopped it) is one ordinary frame.
constexpr double longestFrame = 0.25;
// The first frames go on screen before anything left for later (music) is done.
constexpr int framesBeforeIdleWork = 3;

// Everything the page's frames use; made once and kept for the page's life.
struct WebApp {
    GameDefinition game;
    std::shared_ptr<Font> font = std::make_shared<Font>();
    BrowserStorage storage;
    std::unique_ptr<JournalStore> store;
    std::unique_ptr<GlRenderDevice> glDevice;
    std::unique_ptr<WebTimedRenderDevice> renderDevice;
    std::unique_ptr<AudioDevice> audioDevice;
    std::unique_ptr<EngineHost> host;
    std::unique_ptr<WebServices> services;
    std::unique_ptr<GameSession> session;
    FrameClock frameClock;
    DynamicResolution resolution;
    WebInput input;
    WebGamepads gamepads;
    WebPage page;
    std::vector<InputEvent> events;
    double lastFrameTime = 0.0;
    int64_t frames = 0;
    bool contextLost = false;
    bool backPending = false; // a Back press the game has not acted on yet
};

// The callbacks given to the browser and the devices capture nothing and reach their state through
// this pointer, so runWeb sets it before anything else.
WebApp* app = nullptr;

// The page shows the player that progress will not be kept (see web/shell/index.html).
// clang-format off
EM_JS(void, hoplineStoreTellPage, (), {
    if (typeof Module.hoplineStoreRefused === "function") Module.hoplineStoreRefused();
});
// clang-format on

std::unique_ptr<JournalStore> openStore(BrowserStorage& storage) {
    const bool available = BrowserStorage::available();
    if (available) {
        Log::info("store: saving to the browser's " + BrowserStorage::kind());
        if (const int moved = BrowserStorage::movedFromLocalStorage())
            Log::info("store: moved " + std::to_string(moved) + " items over from localStorage");
    }
    return std::make_unique<JournalStore>(available ? &storage : nullptr,
                                          available ? std::string() : BrowserStorage::refusal(),
                                          [] { hoplineStoreTellPage(); });
}

// The renderer on the page's current context; made again whenever the browser gives one back.
std::unique_ptr<GlRenderDevice> makeRenderer() {
    auto device = std::make_unique<GlRenderDevice>(
        app->font, [] { return app->page.drawableSize(); }, 0);
    device->setScaledSceneMultisamples(app->page.multisampled() ? GlRenderDevice::defaultMultisamples : 0);
    device->setSceneScale(app->resolution.scale());
    device->setGlyphsApart(app->page.softwareRenderer());
    return device;
}

// Without a context nothing can be drawn and a tap would act on a screen the player cannot see:
// the run pauses, frames and input stand still until the context is back, and then every GL
// object (shaders, meshes, letter atlases) is made again from the engine's own copies.
void contextChanged(bool restored) {
    WebApp& a = *app;
    if (!restored) {
        a.contextLost = true;
        a.renderDevice->setInner(nullptr);
        a.glDevice.reset(); // its objects went with the context; deleting them is a no-op now
        a.host->engine().broadcastApplicationPause(true);
        Log::warning("web: the browser took the GL context away; waiting for it to come back");
        return;
    }
    a.glDevice = makeRenderer();
    a.renderDevice->setInner(a.glDevice.get());
    a.contextLost = false;
    Log::info("web: the GL context is back; everything is drawn again");
}

void frame(void*) {
    WebApp& a = *app;
    const double now = emscripten_get_now() / 1000.0;
    const double delta = a.frames == 0 ? 1.0 / 60.0 : std::min(now - a.lastFrameTime, longestFrame);
    a.lastFrameTime = now;

    a.page.fitCanvas();
    a.input.setScale(a.page.pixelsPerCssPixel(), a.page.drawableSize().y);
    a.input.setCanvasOrigin(a.page.canvasOrigin());
    UiLayout::setMinimumTouchSize(WebPage::minimumTouchCssPixels * a.page.pixelsPerCssPixel());
    a.events.clear();
    a.input.take(a.events);
    a.gamepads.poll(a.events);
    followWebMotionPreference();
    if (a.contextLost) return; // taps on a screen the player cannot see are dropped
    for (const InputEvent& event : a.events)
        Input::pushEvent(event);
    const double tickStart = emscripten_get_now();
    const float step = a.frameClock.step(delta);
    if (a.session) {
        a.session->beforeFrame(*a.host);
        a.session->runFrame(*a.host, step);
    } else {
        a.host->tick(step);
    }
    const double tick = emscripten_get_now() - tickStart;
    const double render = a.renderDevice->takeRenderMilliseconds();
    a.page.recordFrameCost(tick - render, render);
    // Judged on the interval between frames: the browser draws in another process (its GPU
    // process, or a software rasteriser there), so a slow picture shows only as later frames.
    if (a.frames > 0 && a.resolution.frameTook(delta * 1000.0))
        a.glDevice->setSceneScale(a.resolution.scale());
    ++a.frames;
    if (a.frames == 1) a.page.firstFrameDrawn();
    // The desktop quits on back at the bare home menu; a page lets the browser go back instead.
    if (a.backPending) {
        a.backPending = false;
        WebPage::backHandled(Application::isQuitRequested());
        Application::clearQuitRequest();
    }
    a.page.keepAwake(a.input.hadInputSince(WebPage::wakeLockSeconds));
    if (a.frames > framesBeforeIdleWork) WebIdleTasks::runOne();
}

} // namespace

int runWeb(const GameDefinition& game) {
    app = new WebApp; // lives as long as the page
    WebApp& a = *app;
    a.game = game;

    const AddressOptions address = optionsFromAddress(WebPage::query());
    if (!address.error.empty()) Log::warning("web: " + address.error + "; the address's options are ignored");
    Options options = address.options;
    if (!address.passedOver.empty()) {
        std::string names;
        for (const std::string& name : address.passedOver)
            names += (names.empty() ? "'" : ", '") + name + "'";
        Log::info("web: left to the page, not the game's: " + names);
    }
    if (game.checkOptions) {
        if (const std::string refused = game.checkOptions(options); !refused.empty()) {
            Log::warning("web: " + refused);
            options.replayData.clear();
        }
    }

    Settings settings;
    if (const std::string text = WebPage::settingsText(); !text.empty()) {
        Settings::LoadResult loaded = Settings::parse(text, "the page's settings");
        if (loaded.settings)
            settings = std::move(*loaded.settings);
        else
            Log::warning("web: " + loaded.error + "; the built-in settings stand");
    }
    Settings::setActive(std::move(settings));
    a.resolution = DynamicResolution::fromSetting(Settings::active().get("render_scale"));
    a.store = openStore(a.storage);
    Store::setActive(a.store.get());

    if (!a.page.open(canvasSelector, Settings::active().antialiasing())) return 1; // the page said why
    if (!a.font->load(FontPaths::builtIn(game.textFont, game.iconFont), true))
        Log::warning("web: a font is missing; some text will not show");
    a.glDevice = makeRenderer();
    a.renderDevice = std::make_unique<WebTimedRenderDevice>(a.glDevice.get());
    a.page.watchContext(contextChanged);
    a.audioDevice = OpenAlAudioDevice::openOrNull();
    a.page.watchAudio();

    HostConfig config;
    config.seed = options.seed;
    config.renderDevice = a.renderDevice.get();
    config.audioDevice = a.audioDevice.get();
    a.host = std::make_unique<EngineHost>(config);
    a.input.install(canvasSelector);
    installWebComfort();
    // Acted on inside the browser's event: a hidden page gets no frames, so the sound stops and
    // the run pauses now. The focus change still reaches the frame as an event (the saved state
    // is written then); a second pause of a paused run changes nothing.
    a.input.onAway([](bool away) {
        app->page.setAudioSuspended(away);
        if (away) app->host->engine().broadcastApplicationPause(true);
    });
    a.page.watchBackButton([] {
        app->input.key(Key::Escape);
        app->backPending = true;
    });
    Application::setUrlOpener([](const std::string& url) { WebPage::openInNewTab(url); });
    Application::setSharer([](const std::string& link) { hoplineShareLink(link.c_str()); });

    if (game.registerScenes) game.registerScenes(a.host->engine());
    std::string sceneError;
    const std::string scene = startingScene(options, game, a.host->engine(), sceneError);
    a.services = std::make_unique<WebServices>(Settings::active());
    a.session = game.startSession ? game.startSession(*a.host, options) : nullptr;
    a.host->engine().loadSceneNow(scene.empty() ? game.firstScene : scene);
    if (!sceneError.empty()) Log::warning("web: " + sceneError);

    // The browser's animation frames straight (html5.h), not emscripten's main loop: that loop
    // brings its whole page helper (fullscreen, pointer lock, canvas resizing) into the download.
    emscripten_request_animation_frame_loop(
        [](double, void*) -> EM_BOOL {
            frame(nullptr);
            return EM_TRUE;
        },
        nullptr);
    return 0;
}

std::string startingScene(const Options& options, const GameDefinition& game, const Engine& engine,
                          std::string& error) {
    if (!options.replayData.empty() && !game.filmScene.empty()) return game.filmScene;
    if (options.scene.empty()) return game.firstScene;
    if (engine.hasScene(options.scene)) return options.scene;
    error = "there is no scene named '" + options.scene + "'";
    return {};
}

} // namespace platform
