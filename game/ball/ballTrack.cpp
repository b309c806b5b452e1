#include "game/ball/ballTrack.hpp"

#include "game/ball/bezier.hpp"

#include <cmath>

namespace game {
namespace {

constexpr float groupStep = 6.f; // the box groups' spacing along z

} // namespace

void BallTrack::awake() {
    pointsAreTransitioning_ = false;
    newTrackPoints = normalBounceTrackPoints;
    points = normalBounceTrackPoints;
}

glm::vec3 BallTrack::getPoint(float t) const {
    return transform().transformPoint(Bezier::getPoint(points[0], points[1], points[2], t));
}

void BallTrack::pointTrackTowardsX(float xDelta) {
    if (pointsAreTransitioning_) return;
    const float endX = transform().transformPoint(normalBounceTrackPoints[2]).x + xDelta;
    if (endX > maxControlPointXDelta || endX < -maxControlPointXDelta) return;
    pointsAreTransitioning_ = true;
    // Always bent from the normal shape, whatever the current points are.
    newTrackPoints = normalBounceTrackPoints;
    newTrackPoints[2].x += xDelta;
    newTrackPoints[1].x += xDelta * 0.5f;
    startRoutine(transitionToNextTrackType());
}

Routine BallTrack::transitionToNextTrackType() {
    for (;;) {
        // Compared with the target, not a copy of the start: a landing in mid-bend resets the
        // points to the normal curve and the next flight bends toward the same side.
        if (approximately(points[0], newTrackPoints[0]) && approximately(points[1], newTrackPoints[1]) &&
            approximately(points[2], newTrackPoints[2])) {
            pointsAreTransitioning_ = false;
            co_return;
        }
        const float step = speedOfTrackChangeSmooth * Time::deltaTime();
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = moveTowards(points[i], newTrackPoints[i], step);
        co_await nextFrame();
    }
}

void BallTrack::ballFinishedTrack(glm::vec3 endPositionInWorldSPace) {
    // z snaps to the groups' grid, halves to even, so rounding error never drifts the file.
    const float n = roundHalfToEven(endPositionInWorldSPace.z / groupStep);
    transform().setPosition({endPositionInWorldSPace.x, endPositionInWorldSPace.y, groupStep * n});
}

void BallTrack::prepareMovementTrackForContinuation() {
    glm::vec3 p = transform().position();
    p.y = yPositionAtFloorLevel;
    transform().setPosition(p);
}

} // namespace game
