#include "game/ball/ballTrack.hpp"

#include "game/ball/bezier.hpp"

#include <algorithm>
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

bool BallTrack::pointTrackTowardsX(float xDelta) {
    // A press names a box: the flight is bent to end over it, the end kept inside the band. While
    // a bend is under way a press for the other side turns it round (a late press carried into
    // this flight, then corrected, must not be lost); one for the side it already goes to, or a
    // press toward the edge the flight already ends at, changes nothing.
    const float startX = transform().transformPoint(normalBounceTrackPoints[2]).x;
    const float endX = std::clamp(startX + xDelta, -maxControlPointXDelta, maxControlPointXDelta);
    const float bend = endX - startX;
    // Where the flight ends now: the bend's target while one is under way, else the points.
    const float currentBend =
        (pointsAreTransitioning_ ? newTrackPoints[2].x : points[2].x) - normalBounceTrackPoints[2].x;
    if (std::abs(bend - currentBend) < 0.001f) return false;
    // Always bent from the normal shape, whatever the current points are.
    newTrackPoints = normalBounceTrackPoints;
    newTrackPoints[2].x += bend;
    newTrackPoints[1].x += bend * 0.5f;
    if (!pointsAreTransitioning_) {
        pointsAreTransitioning_ = true;
        startRoutine(transitionToNextTrackType());
    }
    return true;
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

void BallTrack::ballFinishedTrack(glm::vec3 endPositionInWorldSpace) {
    // z snaps to the groups' grid, halves to even, so rounding error never drifts the file.
    const float n = roundHalfToEven(endPositionInWorldSpace.z / groupStep);
    transform().setPosition({endPositionInWorldSpace.x, endPositionInWorldSpace.y, groupStep * n});
}

void BallTrack::prepareMovementTrackForContinuation() {
    glm::vec3 p = transform().position();
    p.y = yPositionAtFloorLevel;
    transform().setPosition(p);
}

} // namespace game
