/*
 * Connects the engine's haptics and motion preference to the page. Installing it adds the page's
 * listeners, makes playOnPage the haptics player and reads the preference once; later calls of
 * followWebMotionPreference carry changes from Module to Application.
 */
#include "platform/app/web/webComfort.hpp"

#include "platform/app/web/webGamepads.hpp"
#include "platform/core/application.hpp"
#include "platform/input/haptics.hpp"

#include <emscripten/emscripten.h>
#include <numeric>

namespace platform {

// clang-format off
EM_JS(void, hopline_comfort_install, (), {
    const query = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
    Module.hoplineReducedMotion = query && query.matches ? 1 : 0;
    if (query && query.addEventListener)
        query.addEventListener("change", (e) => { Module.hoplineReducedMotion = e.matches ? 1 : 0; });
    // A vibration running as the page goes away stops with it.
    document.addEventListener("visibilitychange", () => {
        if (document.hidden && navigator.vibrate) navigator.vibrate(0);
    });
});
// The | 0 turns a value not yet set into 0, so a call before the install reads as no preference.
EM_JS(int, hopline_comfort_reduced_motion, (), { return Module.hoplineReducedMotion | 0; });
// HEAP32 counts in 4-byte elements, so byte address 1024 becomes index 256. The values are copied
// into a plain array for the browser.
EM_JS(void, hopline_comfort_vibrate, (const int* timings, int count), {
    if (!navigator.vibrate || document.hidden) return;
    const pattern = [];
    for (let i = 0; i < count; ++i) pattern.push(HEAP32[(timings >> 2) + i]);
    try { navigator.vibrate(pattern); } catch (e) {}
});
// clang-format on

namespace {

// The pad rumbles for the sum of the timings, pauses included: 10, 20 and 10 give 40.
void playOnPage(HapticPattern pattern) {
    const auto timings = Haptics::timings(pattern);
    hopline_comfort_vibrate(timings.data(), static_cast<int>(timings.size()));
    const int total = std::accumulate(timings.begin(), timings.end(), 0);
    const float strength = Haptics::strength(pattern);
    WebGamepads::rumble(strength, strength, total);
}

} // namespace

void installWebComfort() {
    hopline_comfort_install();
    Haptics::setPlayer(&playOnPage);
    followWebMotionPreference();
}

void followWebMotionPreference() {
    Application::setSystemPrefersReducedMotion(hopline_comfort_reduced_motion() != 0);
}

} // namespace platform
