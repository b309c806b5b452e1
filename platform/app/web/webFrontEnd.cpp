#include "platform/app/web/webFrontEnd.hpp"

#include "platform/app/frameClock.hpp"
#include "platform/app/settings.hpp"
#include "platform/app/web/webIdleTasks.hpp"
#include "platform/app/web/webInput.hpp"
#include "platform/app/web/webPage.hpp"
#include "platform/app/web/webServices.hpp"
#include "platform/app/web/webTimedRenderDevice.hpp"
#include "platform/audio/openal/openAlAudioDevice.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/font.hpp"
#include "platform/render/gl/glRenderDevice.hpp"
#include "platform/store/web/localStorageStore.hpp"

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
    std::unique_ptr<LocalStorageStore> store;
    std::unique_ptr<GlRenderDevice> glDevice;
    std::unique_ptr<WebTimedRenderDevice> renderDevice;
    std::unique_ptr<AudioDevice> audioDevice;
    std::unique_ptr<EngineHost> host;
    std::unique_ptr<WebServices> services;
    std::unique_ptr<GameSession> session;
    FrameClock frameClock;
    WebInput input;
    WebPage page;
    std::vector<InputEvent> events;
    double lastFrameTime = 0.0;
    int64_t frames = 0;
};

WebApp* app = nullptr;

void frame(void*) {
    WebApp& a = *app;
    const double now = emscripten_get_now() / 1000.0;
    const double delta = a.frames == 0 ? 1.0 / 60.0 : std::min(now - a.lastFrameTime, longestFrame);
    a.lastFrameTime = now;

    a.page.fitCanvas();
    a.input.setScale(a.page.pixelsPerCssPixel(), a.page.drawableSize().y);
    a.events.clear();
    a.input.take(a.events);
    for (const InputEvent& event : a.events) {
        Input::pushEvent(event);
        if (event.type == InputEvent::Type::focusLost) a.page.setAudioSuspended(true);
        if (event.type == InputEvent::Type::focusGained) a.page.setAudioSuspended(false);
    }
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
    ++a.frames;
    if (a.frames == 1) a.page.firstFrameDrawn();
    a.page.keepAwake(a.input.hadInputSince(WebPage::wakeLockSeconds));
    if (a.frames > framesBeforeIdleWork) WebIdleTasks::runOne();
}

} // namespace

int runWeb(const GameDefinition& game) {
    app = new WebApp; // lives as long as the page
    WebApp& a = *app;
    a.game = game;
    setenv("HOPLINE_ASSETS", "/assets", 1);

    std::string error;
    Options options = optionsFromQuery(WebPage::query(), error);
    if (!error.empty()) Log::warning("web: " + error + "; the address's options are ignored");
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
    a.store = std::make_unique<LocalStorageStore>();
    Store::setActive(a.store.get());

    if (!a.page.open(canvasSelector)) return 1; // the page has said why (no WebGL2)
    if (!a.font->load(FontPaths{"/fonts/text.ttf", "/fonts/icons.ttf"}, true))
        Log::warning("web: a font is missing; some text will not show");
    a.glDevice = std::make_unique<GlRenderDevice>(
        a.font, [] { return app->page.drawableSize(); }, 0);
    a.renderDevice = std::make_unique<WebTimedRenderDevice>(*a.glDevice);
    a.audioDevice = OpenAlAudioDevice::openOrNull();
    a.page.watchAudio();

    HostConfig config;
    config.seed = options.seed;
    config.renderDevice = a.renderDevice.get();
    config.audioDevice = a.audioDevice.get();
    a.host = std::make_unique<EngineHost>(config);
    a.input.install(canvasSelector);
    a.page.watchBackButton([] { app->input.key(Key::Escape); });
    Application::setUrlOpener([](const std::string& url) { WebPage::openInNewTab(url); });
    Application::setSharer([](const std::string& link) { hoplineShareLink(link.c_str()); });

    if (game.registerScenes) game.registerScenes(a.host->engine());
    std::string sceneError;
    const std::string scene = startingScene(options, game, a.host->engine(), sceneError);
    a.services = std::make_unique<WebServices>(Settings::active());
    a.session = game.startSession ? game.startSession(*a.host, options) : nullptr;
    a.host->engine().loadSceneNow(scene.empty() ? game.firstScene : scene);
    if (!sceneError.empty()) Log::warning("web: " + sceneError);

    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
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

Options optionsFromQuery(const std::string& query, std::string& error) {
    std::vector<std::string> words{"hopline"};
    size_t at = 0;
    while (at < query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        at = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // A shared run's address: ?replay=<the file in base64url>.
        const std::string key = pair.substr(0, equals);
        words.push_back(key == "replay" ? "--replay-data" : "--" + key);
        if (equals != std::string::npos) words.push_back(pair.substr(equals + 1));
    }
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    CommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    error = parsed.error;
    return parsed.ok() ? parsed.options : Options();
}

} // namespace platform
