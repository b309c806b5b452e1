#pragma once
// The path of the ball's current flight: a quadratic Bezier curve through three control points
// in the track object's local space. The object is moved to each landing point, so the same
// points give the next flight from wherever the ball landed. Steering bends the normal shape
// sideways, the points gliding toward the bent shape so the ball curves smoothly across.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <array>

namespace game {

class BallBounceController;

enum class BallBounceType { normalBounce = 0, divertedBounce = 1, powerUpBounce = 2 };

class BallTrack : public Component {
  public:
    using TrackPoints = std::array<glm::vec3, 3>;

    float yPositionAtFloorLevel = 0.f;
    // World units per second, raised by difficulty steps: 14 finishes a bend started at progress
    // 0.4 well before the landing.
    float speedOfTrackChangeSmooth = 14.f;
    ObjectTemplate pathOrbGameObject;
    TrackPoints normalBounceTrackPoints{};
    float maxControlPointXDelta = 2.f;
    TrackPoints powerupBounceTrackPoints{};
    Ref<BallBounceController> ballController; // the ball names itself here; the track reads it nowhere
    TrackPoints points{};
    TrackPoints newTrackPoints{};

    bool pointsAreTransitioning() const { return pointsAreTransitioning_; }

    void awake() override;

    glm::vec3 getPoint(float t) const;
    void switchToRegularBounce() { points = normalBounceTrackPoints; }
    void switchToPowerUpBounceTrack() { points = powerupBounceTrackPoints; }
    // True when the press changed where the flight ends.
    bool pointTrackTowardsX(float xDelta);
    void ballFinishedTrack(glm::vec3 endPositionInWorldSpace);
    void prepareMovementTrackForContinuation();

  private:
    Routine transitionToNextTrackType();

    bool pointsAreTransitioning_ = false;

    HOPLINE_FIELDS(yPositionAtFloorLevel, speedOfTrackChangeSmooth, pathOrbGameObject,
                   normalBounceTrackPoints, maxControlPointXDelta, powerupBounceTrackPoints, ballController,
                   points, newTrackPoints, pointsAreTransitioning_)
};

} // namespace game
