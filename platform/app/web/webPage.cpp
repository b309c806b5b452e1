#include "platform/app/web/webPage.hpp"

#include "platform/core/log.hpp"
#include "platform/render/gl/glRenderDevice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace platform {
namespace {

// Lives outside WebPage because hoplinePageBack is a plain C function with no object to ask. There
// is one handler for the program, and setting another replaces it.
std::function<void()>& backHandler() {
    static std::function<void()> handler;
    return handler;
}

// clang-format off
EM_JS(void, hoplinePageNoWebGl, (), {
    if (typeof Module.hoplineNoWebGl === "function") Module.hoplineNoWebGl();
});
// clang-format on

// clang-format off
EM_JS(void, hoplinePageFirstFrame, (), {
    if (typeof performance !== "undefined" && performance.mark) performance.mark("hopline-first-frame");
    Module.hoplineFirstFrameTime = performance.now();
    if (typeof Module.hoplineFirstFrame === "function") Module.hoplineFirstFrame();
});
// clang-format on

// clang-format off
EM_JS(void, hoplinePageFrameCost, (double engineMs, double renderMs), {
    // Typed arrays that double when full: a frame adds no garbage (an array's pushes would).
    var n = Module.hoplineFrameCostCount | 0;
    var costs = Module.hoplineFrameCosts;
    if (!costs || n === costs.length) {
        if (n >= 131072) return;
        var size = costs ? costs.length * 2 : 4096;
        var grownCosts = new Float64Array(size), grownRenders = new Float64Array(size);
        if (costs) {
            grownCosts.set(costs);
            grownRenders.set(Module.hoplineRenderCosts);
        }
        Module.hoplineFrameCosts = costs = grownCosts;
        Module.hoplineRenderCosts = grownRenders;
    }
    costs[n] = engineMs;
    Module.hoplineRenderCosts[n] = renderMs;
    Module.hoplineFrameCostCount = n + 1;
});
// clang-format on

// Web Audio contexts start suspended until the page has been touched; the first touch, click or
// key resumes them (touchend and click count as a gesture where touchstart does not).
// clang-format off
EM_JS(void, hoplinePageWatchAudio, (), {
    var contexts = function() {
        // Built afresh on each call, so audio contexts created after the listeners were added are
        // found too.
        var list = [];
        if (typeof AL !== "undefined" && AL.contexts)
            for (var id in AL.contexts)
                if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
        return list;
    };
    Module.hoplineAudioContexts = contexts;
    var unlock = function() {
        // A tap must not wake the sound while setAudioSuspended holds it off.
        if (Module.hoplineAudioAway) return;
        contexts().forEach(function(c) {
            // The listeners stay in place, so a context found suspended later is resumed by the
            // next gesture.
            if (c.state === "suspended") c.resume();
        });
    };
    [ "touchend", "pointerup", "mousedown", "click", "keydown" ].forEach(
        function(name) { window.addEventListener(name, unlock, {capture : true, passive : true}); });
});
// clang-format on

// clang-format off
EM_JS(void, hoplinePageAudioAway, (int away), {
    Module.hoplineAudioAway = !!away;
    if (!Module.hoplineAudioContexts) return;
    Module.hoplineAudioContexts().forEach(function(c) {
        if (away&& c.state === "running") c.suspend();
        // Resuming only works once the player has touched the page; until then it stays put.
        if (!away&& c.state === "suspended") c.resume().catch(function(){});
    });
});
// clang-format on

// clang-format off
EM_JS(void, hoplinePageWakeLock, (int wanted), {
    if (!navigator.wakeLock) return;
    if (wanted&& !Module.hoplineWakeLock&& document.visibilityState === "visible") {
        // The request is answered later; this mark keeps another call from asking for a second
        // lock meanwhile.
        Module.hoplineWakeLock = "pending";
        navigator.wakeLock.request("screen").then(
            function(lock) {
                Module.hoplineWakeLock = lock;
                lock.addEventListener(
                    "release", function() {
                        // Clears the field only if it still holds this lock, so a late release of
                        // an old one can't wipe out its successor.
                        if (Module.hoplineWakeLock === lock) Module.hoplineWakeLock = null;
                    });
            },
            function() { Module.hoplineWakeLock = null; });
    } else if (!wanted&& Module.hoplineWakeLock&& Module.hoplineWakeLock !== "pending") {
        var lock = Module.hoplineWakeLock;
        // Cleared before the release, so the listener above finds another value and leaves the
        // field alone.
        Module.hoplineWakeLock = null;
        lock.release().catch(function(){});
    }
});
// clang-format on

// Back leaves one history entry of ours: pressing it comes back here as the back key. Once the
// game has acted on it, the entry is put back (the game used the press: a pause, a window
// closed) or the page goes back past it (the game would quit: the browser takes the press).
// clang-format off
EM_JS(void, hoplinePageWatchBack, (), {
    history.pushState({hopline : true}, "");
    window.addEventListener("popstate", function() {
        if (!Module.hoplineLeaving) _hoplinePageBack();
    });
});
// clang-format on

// clang-format off
EM_JS(void, hoplinePageBackDone, (int leave), {
    if (leave) {
        Module.hoplineLeaving = true;
        history.back();
    } else {
        history.pushState({hopline : true}, "");
    }
});
// clang-format on

// clang-format off
EM_JS(void, hoplinePageOpen, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (opened) opened.opener = null;
});
// clang-format on

// clang-format off
EM_JS(char*, hoplinePageQuery, (), {
    var text = location.search.substring(1); // decoded pair by pair by the reader
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

// The renderer's own name where the browser tells it (WEBGL_debug_renderer_info; Firefox puts it
// in RENDERER), from a throwaway context: the page's context must be made knowing it.
// clang-format off
EM_JS(char*, hoplinePageRendererName, (), {
    var name = typeof Module.hoplineRendererName === "string" ? Module.hoplineRendererName : "";
    if (!name) try {
        var gl = document.createElement("canvas").getContext("webgl2");
        if (gl) {
            var info = gl.getExtension("WEBGL_debug_renderer_info");
            name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
            var lose = gl.getExtension("WEBGL_lose_context");
            if (lose) lose.loseContext();
        }
    } catch (e) {
    }
    var size = lengthBytesUTF8(name) + 1;
    var buffer = _malloc(size);
    stringToUTF8(name, buffer, size);
    return buffer;
});
// clang-format on

std::function<void(bool)>& contextHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

EM_BOOL onContextEvent(int eventType, const void*, void*) {
    if (contextHandler()) contextHandler()(eventType == EMSCRIPTEN_EVENT_WEBGLCONTEXTRESTORED);
    return EM_TRUE; // a lost context whose event is not cancelled is never given back
}

} // namespace

bool WebPage::multisampleFor(int antialiasing, std::string_view rendererName) {
    if (antialiasing >= 0) return antialiasing > 0;
    return !GlRenderDevice::isSoftwareRendererName(rendererName);
}

std::string WebPage::rendererName() {
    char* text = hoplinePageRendererName();
    std::string copy(text);
    std::free(text);
    return copy;
}

void WebPage::watchContext(std::function<void(bool restored)> onChange) {
    contextHandler() = std::move(onChange);
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, onContextEvent);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_FALSE, onContextEvent);
}

bool WebPage::open(const char* canvasSelector, int antialiasing) {
    selector_ = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The browser's multisampling (no resolve pass of our own), on the desktop's rule: on a
    // software renderer (SwiftShader, llvmpipe) it costs about half of every frame.
    const std::string renderer = rendererName();
    multisampled_ = multisampleFor(antialiasing, renderer);
    softwareRenderer_ = GlRenderDevice::isSoftwareRendererName(renderer);
    attributes.antialias = multisampled_ ? EM_TRUE : EM_FALSE;
    if (!multisampled_ && antialiasing < 0)
        Log::info("web: software renderer (" + renderer + "); drawing without multisampling");
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) {
        Log::error("web: this browser gives no WebGL2 context; the game cannot draw");
        hoplinePageNoWebGl();
        return false;
    }
    emscripten_webgl_make_context_current(context);
    fitCanvas();
    return true;
}

// clang-format off
EM_JS(void, hoplinePageCanvasOrigin, (const char* selector, float* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    var r = canvas.getBoundingClientRect();
    HEAPF32[out >> 2] = r.left;
    HEAPF32[(out >> 2) + 1] = r.top;
});
// clang-format on

void WebPage::fitCanvas() {
    hoplinePageCanvasOrigin(selector_.c_str(), &origin_.x);
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, maxPixelRatio);
    const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    ratio_ = ratio;
    if (size == drawable_) return;
    drawable_ = size;
    emscripten_set_canvas_element_size(selector_.c_str(), size.x, size.y);
}

void WebPage::watchAudio() {
    hoplinePageWatchAudio();
}

void WebPage::setAudioSuspended(bool suspended) {
    hoplinePageAudioAway(suspended ? 1 : 0);
}

void WebPage::keepAwake(bool wanted) {
    // Only a change reaches the page, so this can be called every frame.
    if (wanted == awake_) return;
    awake_ = wanted;
    hoplinePageWakeLock(wanted ? 1 : 0);
}

void WebPage::watchBackButton(std::function<void()> onBack) {
    // The handler is in place before the listener that leads to it. Each call adds a history entry
    // and a listener, so call this once.
    backHandler() = std::move(onBack);
    hoplinePageWatchBack();
}

void WebPage::backHandled(bool leave) {
    hoplinePageBackDone(leave ? 1 : 0);
}

// With noopener the browser returns no window, so the caller can't learn whether a tab opened.
void WebPage::openInNewTab(const std::string& url) {
    hoplinePageOpen(url.c_str());
}

// clang-format off
EM_JS(char*, hoplinePageSettings, (), {
    var text = typeof window.hoplineSettings === "string" ? window.hoplineSettings : "";
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

std::string WebPage::settingsText() {
    char* text = hoplinePageSettings();
    std::string copy(text);
    std::free(text);
    return copy;
}

std::string WebPage::query() {
    // The JavaScript side allocates this buffer with _malloc, and it belongs to this method, which
    // copies the text and then frees it.
    char* text = hoplinePageQuery();
    std::string copy(text);
    std::free(text);
    return copy;
}

void WebPage::firstFrameDrawn() {
    hoplinePageFirstFrame();
}

void WebPage::recordFrameCost(double engineMilliseconds, double renderMilliseconds) {
    hoplinePageFrameCost(engineMilliseconds, renderMilliseconds);
}

} // namespace platform

// C linkage and EMSCRIPTEN_KEEPALIVE keep the symbol that the popstate listener calls as
// _hoplinePageBack. Without a handler the press does nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void hoplinePageBack() {
    if (platform::backHandler()) platform::backHandler()();
}
