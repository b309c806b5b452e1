#include "platform/app/web/webFrontEnd.hpp"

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
#include "platform/render/font.hpp"
#include "platform/render/gl/glRenderDevice.hpp"
#include "platform/store/web/localStorageStore.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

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
    WebInput input;
    WebGamepads gamepads;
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
    a.gamepads.poll(a.events);
    followWebMotionPreference();
    for (const InputEvent& event : a.events) {
        Input::pushEvent(event);
        if (event.type == InputEvent::Type::focusLost) a.page.setAudioSuspended(true);
        if (event.type == InputEvent::Type::focusGained) a.page.setAudioSuspended(false);
    }
    const double tickStart = emscripten_get_now();
    if (a.session) a.session->beforeFrame(*a.host);
    a.host->tick(static_cast<float>(delta));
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
    const Options options = optionsFromQuery(WebPage::query(), error);
    if (!error.empty()) Log::warning("web: " + error + "; the address's options are ignored");

    Settings::setActive(Settings());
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
    installWebComfort();
    a.page.watchBackButton([] { app->input.key(Key::Escape); });
    Application::setUrlOpener([](const std::string& url) { WebPage::openInNewTab(url); });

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
        words.push_back("--" + pair.substr(0, equals));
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
