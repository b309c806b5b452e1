/*
 * Each enabling starts one routine that runs the whole showing, from reset to hiding. The
 * CanvasGroup is optional: without it the signal vanishes with no fade.
 */
#include "game/homeScenery/signalPop.hpp"

#include "game/homeScenery/signalGraphic.hpp"
#include "platform/core/exactMath.hpp"
#include "platform/ui/canvasGroup.hpp"

#include <cmath>

namespace game {

void SignalPop::onEnable() {
    startRoutine(play());
}

Routine SignalPop::play() {
    auto* signal = getComponent<SignalGraphic>();
    auto* group = getComponent<CanvasGroup>();
    // The last showing ended faded out, so a reused graphic needs its opacity back.
    if (group) group->alpha = 1.f;
    transform().setLocalScale(glm::vec3(0.f));
    if (signal) signal->playSignalSound();

    // Up to the overshoot in the first 60 % of the pop, then settle back to full size.
    for (float t = 0.f; t < popSeconds; t += Time::deltaTime()) {
        const float k = t / popSeconds;
        // With overshoot 1.18, k = 0.3 gives about 0.83, k = 0.6 the peak of 1.18 and k = 0.8
        // gives 1.09.
        const float scale = k < 0.6f ? overshoot * platform::exact::sin(k / 0.6f * 1.5707964f)
                                     : overshoot + (1.f - overshoot) * (k - 0.6f) / 0.4f;
        transform().setLocalScale(glm::vec3(scale, scale, 1.f));
        co_await nextFrame();
    }
    // The loop's last frame falls short of k = 1, so full size is set exactly here.
    transform().setLocalScale(glm::vec3(1.f));
    co_await waitForSeconds(holdSeconds);
    for (float t = 0.f; group && t < fadeSeconds; t += Time::deltaTime()) {
        group->alpha = 1.f - t / fadeSeconds;
        co_await nextFrame();
    }
    if (signal)
        signal->disableGraphicSignal();
    else
        gameObject().setActive(false);
}

} // namespace game
