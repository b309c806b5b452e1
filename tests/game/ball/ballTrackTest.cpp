// The flight path: the curve, the landing snap to the groups' grid and the steering bends.

#include "game/ball/bezier.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;

namespace {

// Checks the path under the ball without flying it: first the curve formula alone, then the track
// of a loaded scene, moved by hand and asked to bend. A landing puts the track on the grid of
// groups and rebuilds its three points; a press sets target points, and the points glide there as
// frames are stepped. Points are relative to the track, while getPoint answers in world
// coordinates. A bend therefore needs its track position set first, and frames stepped before its
// end is read.
TEST(TrackManager, CurveIsClampedToItsEnds) {
    const glm::vec3 a{0, 0, 0}, b{0, 5, 3}, c{0, 0, 6};
    EXPECT_EQ(Bezier::getPoint(a, b, c, -0.5f), a);
    EXPECT_EQ(Bezier::getPoint(a, b, c, 1.5f), c);
    // The middle weighs the points 0.25, 0.5 and 0.25: y is 0.5 x 5 = 2.5, so the curve reaches
    // half the height of its control point.
    EXPECT_EQ(Bezier::getPoint(a, b, c, 0.5f), glm::vec3(0, 2.5f, 3));
}

TEST(TrackManager, LandingSnapsTheNextStartToTheSixUnitGridHalvesToEven) {
    RunFixture run;
    run.load();
    const struct {
        float landingZ;
        float startZ;
    } cases[] = {{8.9f, 6.f}, {9.f, 12.f}, {15.f, 12.f}, {21.f, 24.f}, {-3.f, 0.f}};
    // The landing z is divided by 6, rounded and multiplied back. 9 gives 1.5 and goes to 2, so
    // 12; 15 gives 2.5 and also goes to 2; 21 gives 3.5 and goes to 4, so 24. Only z is snapped.
    for (const auto& c : cases) {
        run.track().ballFinishedTrack({-2.f, 0.3f, c.landingZ});
        EXPECT_EQ(run.track().transform().position(), glm::vec3(-2.f, 0.3f, c.startZ)) << c.landingZ;
        EXPECT_EQ(run.track().getPoint(0.f), glm::vec3(-2.f, 0.3f, c.startZ));
        EXPECT_EQ(run.track().getPoint(1.f), glm::vec3(-2.f, 0.3f, c.startZ + 6.f));
    }
}

TEST(TrackManager, BendsStayInsideTheBandAndOneAtATime) {
    RunFixture run;
    run.load();
    BallTrack& track = run.track();
    track.maxControlPointXDelta = 4.f;
    const struct {
        float trackX;
        float delta;
        bool accepted;
    } cases[] = {
        {0.f, -4.f, true}, {0.f, 4.f, true}, {-4.f, -4.f, false}, {4.f, 4.f, false}, {-4.f, 4.f, true}};
    // The band is judged by where the flight would end: from -4 a further -4 would end at -8 and
    // is refused, while +4 ends at 0 and is accepted.
    for (const auto& c : cases) {
        track.transform().setPosition({c.trackX, 0.f, 0.f});
        // Clears the bend left by the previous case, which would otherwise count towards this one.
        track.switchToRegularBounce();
        track.pointTrackTowardsX(c.delta);
        EXPECT_EQ(track.pointsAreTransitioning(), c.accepted) << c.trackX << " by " << c.delta;
        if (!c.accepted) continue;
        EXPECT_EQ(track.newTrackPoints[2].x, c.delta);
        // The middle point moves half as far as the end, which keeps the sideways movement even
        // along the flight.
        EXPECT_EQ(track.newTrackPoints[1].x, c.delta * 0.5f);
        EXPECT_FALSE(track.pointTrackTowardsX(c.delta)) << "already bending that way";
        EXPECT_EQ(track.newTrackPoints[2].x, c.delta);
        ASSERT_TRUE(run.game.stepUntil([&] { return !track.pointsAreTransitioning(); }, 2.f));
        EXPECT_EQ(track.getPoint(1.f).x, c.trackX + c.delta);
    }
}

TEST(TrackManager, BendGlidesAtItsSpeedAndALandingMidBendKeepsItsTarget) {
    RunFixture run;
    run.load();
    BallTrack& track = run.track();
    track.transform().setPosition({2.f, 0.f, 0.f});
    track.pointTrackTowardsX(-4.f);
    run.game.step(); // one frame of gliding (the request came between frames)
    const float endX = track.points[2].x;
    EXPECT_LT(endX, 0.f);
    EXPECT_GT(endX, -4.f);
    // The glide has a constant speed, so one frame covers a sixtieth of it.
    EXPECT_NEAR(endX, -track.speedOfTrackChangeSmooth / 60.f, 1e-4f);

    track.switchToRegularBounce(); // a landing resets the points in mid-bend
    ASSERT_TRUE(run.game.stepUntil([&] { return !track.pointsAreTransitioning(); }, 2.f));
    // The landing resets the points but not the target, so the bend is completed in the next
    // flight.
    EXPECT_EQ(track.points[2].x, -4.f);

    track.prepareMovementTrackForContinuation();
    EXPECT_EQ(track.transform().position().y, track.yPositionAtFloorLevel);
}

// A press for the other side while a bend is under way turns it round; the end stays in the band,
// so from the right box "right" means back to the right box.
TEST(TrackManager, APressForTheOtherSideTurnsABendRoundInsideTheBand) {
    RunFixture run;
    run.load();
    BallTrack& track = run.track();
    track.transform().setPosition({2.f, 0.f, 0.f});
    track.switchToRegularBounce();
    EXPECT_FALSE(track.pointTrackTowardsX(4.f)) << "already over the right box";
    ASSERT_TRUE(track.pointTrackTowardsX(-4.f));
    // Five frames leave the bend under way, which the turn needs.
    run.game.step(5);
    ASSERT_TRUE(track.pointsAreTransitioning());
    ASSERT_TRUE(track.pointTrackTowardsX(4.f));
    // The end goes back to 0 and not on to +4, which would be world x 6, outside the band.
    EXPECT_EQ(track.newTrackPoints[2].x, 0.f) << "the straight flight, over the right box";
    ASSERT_TRUE(run.game.stepUntil([&] { return !track.pointsAreTransitioning(); }, 2.f));
    EXPECT_EQ(track.getPoint(1.f).x, 2.f);
    // Fully bent, a press back is a bend like any.
    ASSERT_TRUE(track.pointTrackTowardsX(-4.f));
    ASSERT_TRUE(run.game.stepUntil([&] { return !track.pointsAreTransitioning(); }, 2.f));
    // From the finished bend at -4 the press adds 4 and ends at 0, world x 2 again.
    ASSERT_TRUE(track.pointTrackTowardsX(4.f));
    ASSERT_TRUE(run.game.stepUntil([&] { return !track.pointsAreTransitioning(); }, 2.f));
    EXPECT_EQ(track.getPoint(1.f).x, 2.f);
}

} // namespace
