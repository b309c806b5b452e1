/*
 * Jitters the camera at random in local x and y, with an amplitude that ramps up, holds and ramps
 * down. awake must come before a shake: it stores the depth kept throughout and the position
 * restored at the end.
 */
#include "game/runScenery/cameraShaker.hpp"

#include "game/audio/playerComfort.hpp"
#include "game/run/runControl.hpp"

namespace game {

void CameraShaker::awake() {
    originalPosition = transform().localPosition();
}

void CameraShaker::customShake(float magnitude, float fadeInTime, float peakStayTime, float fadeOutTime) {
    // Comfort scale is taken once here, so changing it leaves a running shake as it is.
    startRoutine(shake(magnitude * PlayerComfort::shakeScale(), fadeInTime, peakStayTime, fadeOutTime));
}

Routine CameraShaker::shake(float magnitude, float fadeInTime, float peakStayTime, float fadeOutTime) {
    const float duration = fadeInTime + peakStayTime + fadeOutTime;
    float elapsedTime = 0.f;
    float currentMagnitude = 0.f;
    float changePerTime = 0.f;
    while (elapsedTime < duration) {
        float goal = magnitude;
        if (elapsedTime < fadeInTime) {
            // Reached only with fadeInTime above 0, so the division holds; 0.2 over 0.1 s climbs
            // at 2 units per second.
            changePerTime = magnitude / fadeInTime;
        } else if (elapsedTime >= fadeInTime + peakStayTime) {
            goal = 0.f;
            changePerTime = magnitude / fadeOutTime;
        }
        // A shake with no fade-in keeps a rate of 0 through its peak: it holds still at rest.
        currentMagnitude = moveTowards(currentMagnitude, goal, changePerTime * Time::deltaTime());
        const float rx = jitter_.range(-1.f, 1.f);
        const float ry = jitter_.range(-1.f, 1.f);
        transform().setLocalPosition({rx * currentMagnitude, ry * currentMagnitude, originalPosition.z});
        elapsedTime += Time::deltaTime();
        if (RunControl::gameIsPaused)
            co_await waitWhile([] { return RunControl::gameIsPaused; });
        else
            co_await nextFrame();
    }
    // The last step may leave some offset, so the rest position is set outright.
    transform().setLocalPosition(originalPosition);
}

} // namespace game
