/*
 * Pins the exact results of the number helpers: text formatting, float and vector maths, and the
 * seeded random generator. Many cases sit in tables that pair an input with its worked result, so
 * a changed rounding rule or range bound fails on the row concerned. The maths calls depend on
 * their arguments alone, but smoothDamp also updates the velocity its caller passes in. The random
 * tests use separate Random::Generator objects as well as the shared Random state, which must be
 * seeded again before its sequence repeats.
 */
#include "platform/core/core.hpp"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace platform;

namespace {

// The sign is no digit when grouping: -999 must not become "-,999". LLONG_MIN is in the table
// because its magnitude, 9223372036854775808, does not fit in a long long, so the digits cannot
// come from simply negating the value.
TEST(NumberForms, N0GroupsThousands) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatN0(c.value), c.text) << c.value;
}

// The exponent form begins at 1e7 on the large side, even for a value with one significant digit,
// and below 0.0001 on the small side. 12345678 has eight digits, so it is rounded to seven and
// reads 1.234568E+07, while 9999999 still fits and stays plain.
TEST(NumberForms, GeneralFormHasAtMostSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3.f, "3"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-0.75f, "-0.75"},
        {1.f / 3.f, "0.3333333"},
        {1234567.f, "1234567"},
        {9999999.f, "9999999"},
        {12345678.f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-10f, "1.5E-10"},
        {0.f, "0"},
        {-0.f, "-0"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
        {NAN, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value), c.text) << c.text;
}

TEST(MathHelpers, MoveTowardsLandsExactlyOnTheTarget) {
    EXPECT_EQ(moveTowards(0.f, 1.f, 0.3f), 0.3f);
    // Only 0.1 is left and the step is 0.3, so the target itself comes back instead of 1.2.
    EXPECT_EQ(moveTowards(0.9f, 1.f, 0.3f), 1.f);
    EXPECT_EQ(moveTowards(1.f, -1.f, 0.5f), 0.5f);
    const glm::vec3 target(0.1f, 0.2f, 0.3f);
    glm::vec3 p(5.f, -3.f, 2.f);
    int steps = 0;
    // The distance is about 6.09, so steps of 0.07 should land in about 88 rounds. The cap of 1000
    // turns a value that never lands into a failure instead of an endless loop.
    while (p != target && steps < 1000) {
        p = moveTowards(p, target, 0.07f);
        ++steps;
    }
    EXPECT_EQ(p, target) << "never lands when rounding leaves it a hair short";
    // The step is a length over all four components: from 0 to 1 in each is a distance of 2, so a
    // step of 1 goes half way.
    const glm::vec4 colour = moveTowards(glm::vec4(0.f), glm::vec4(1.f), 1.f);
    EXPECT_TRUE(approximately(colour, glm::vec4(0.5f)));
}

TEST(MathHelpers, SmoothDampSettlesWithoutOvershootAndHoldsAtZeroTime) {
    // One step of the classic spring, worked out by hand: motion tuned against it feels the same.
    float velocity = 0.f;
    // The rate is 2 / 0.3 = 6.667, and over 1/60 s that gives 0.1111 with a decay factor of about
    // 0.89497. The new velocity is then 6.667 * 1.1111 * 0.89497 = 6.629.
    EXPECT_NEAR(smoothDamp(0.f, 10.f, velocity, 0.3f, infinity, 1.f / 60.f), 0.05592f, 1e-4f);
    EXPECT_NEAR(velocity, 6.62939f, 1e-3f);

    velocity = 0.f;
    float x = 0.f;
    float highest = 0.f;
    for (int i = 0; i < 300; ++i) {
        x = smoothDamp(x, 10.f, velocity, 0.3f, infinity, 1.f / 60.f);
        // The peak is kept over all 300 frames because an overshoot that settled back later would
        // not show in the final x.
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10.f, 1e-3f);
    EXPECT_LE(highest, 10.f);

    // A limited speed caps each step.
    velocity = 0.f;
    float capped = 0.f;
    for (int i = 0; i < 60; ++i)
        capped = smoothDamp(capped, 100.f, velocity, 0.1f, 5.f, 1.f / 60.f);
    // Sixty frames of 1/60 s at a top speed of 5 cover 5 units, and the extra 0.1 leaves room for
    // rounding.
    EXPECT_LE(capped, 5.1f);

    // A frozen frame at the target moves nothing and keeps the velocity finite.
    velocity = 0.f;
    // With no time passed, a velocity taken as distance over time would be 0 / 0, which is NaN and
    // would spread into every later step.
    EXPECT_EQ(smoothDamp(10.f, 10.f, velocity, 0.3f, infinity, 0.f), 10.f);
    EXPECT_TRUE(std::isfinite(velocity));
    glm::vec3 v(1.f);
    EXPECT_EQ(smoothDamp(glm::vec3(2.f), glm::vec3(2.f), v, 0.3f, infinity, 0.f), glm::vec3(2.f));
    EXPECT_TRUE(std::isfinite(v.x));
}

TEST(MathHelpers, RoundingAndInterpolationTable) {
    const struct {
        float in, halfEven;
    } rounding[] = {{0.5f, 0.f},   {1.5f, 2.f}, {2.5f, 2.f}, {-0.5f, 0.f},
                    {-1.5f, -2.f}, {2.4f, 2.f}, {2.6f, 3.f}};
    for (const auto& c : rounding)
        EXPECT_EQ(roundHalfToEven(c.in), c.halfEven) << c.in;
    EXPECT_EQ(roundToInt(3.5f), 4);
    // Converting a float that is out of int's range is undefined in C++, so the value has to be
    // limited before the cast.
    EXPECT_EQ(roundToInt(1e20f), INT_MAX);

    EXPECT_EQ(lerp(0.f, 10.f, 1.5f), 10.f);
    EXPECT_EQ(lerp(0.f, 10.f, -1.f), 0.f);
    EXPECT_EQ(lerpUnclamped(0.f, 10.f, 1.5f), 15.f);
    EXPECT_EQ(inverseLerp(10.f, 20.f, 15.f), 0.5f);
    EXPECT_EQ(inverseLerp(10.f, 20.f, 30.f), 1.f);
    // Both ends are equal, so the plain formula would divide 0 by 0; the result is 0 instead.
    EXPECT_EQ(inverseLerp(5.f, 5.f, 5.f), 0.f);
    // The short way round counts: 10 - 350 = -340, and one full turn more gives 20.
    EXPECT_EQ(deltaAngle(350.f, 10.f), 20.f);
    // The value climbs to 2 and comes back down by the remaining 1.
    EXPECT_EQ(pingPong(3.f, 2.f), 1.f);
}

TEST(MathHelpers, ApproximateEqualityUsesADistanceOfOneHundredThousandth) {
    EXPECT_TRUE(approximately(glm::vec3(1.f), glm::vec3(1.f, 1.f, 1.000009f)));
    EXPECT_FALSE(approximately(glm::vec3(1.f), glm::vec3(1.f, 1.f, 1.00002f)));
    // Each component differs by less than 1e-5, so a check per component would accept this pair;
    // the length of the difference does not.
    EXPECT_FALSE(approximately(glm::vec3(0.f), glm::vec3(0.000008f, 0.000008f, 0.f))); // length 1.13e-5
    EXPECT_TRUE(approximately(glm::vec4(0.2f, 0.4f, 0.6f, 1.f), glm::vec4(0.2f, 0.4f, 0.6f, 0.999995f)));
    // For plain floats the tolerance grows with the size of the values: 0.0005 passes at 1000, yet
    // 0.0001 fails at 1.
    EXPECT_TRUE(approximately(1000.f, 1000.0005f));
    EXPECT_FALSE(approximately(1.f, 1.0001f));
}

TEST(MathHelpers, EulerAnglesRoundTripAndLookRotation) {
    // Angles come back in the range 0 to 360, so 350 must not return as -10. The pitches stay
    // within 90 degrees of level, where one set of angles stands for the rotation.
    const glm::vec3 angles[] = {
        {10.f, 20.f, 30.f}, {0.f, 270.f, 0.f}, {350.f, 5.f, 180.f}, {45.f, 0.f, 90.f}};
    for (glm::vec3 a : angles) {
        const glm::vec3 back = eulerFromQuat(quatFromEuler(a));
        EXPECT_TRUE(approximately(quatFromEuler(back), quatFromEuler(a)));
        EXPECT_NEAR(back.x, a.x, 1e-3f);
        EXPECT_NEAR(back.y, a.y, 1e-3f);
        EXPECT_NEAR(back.z, a.z, 1e-3f);
    }
    // Straight down keeps the rotation even though y and z are no longer separable.
    const glm::quat down = quatFromEuler({90.f, 30.f, 0.f});
    EXPECT_TRUE(approximately(quatFromEuler(eulerFromQuat(down)), down));

    const glm::quat q = lookRotation({1.f, 0.f, 0.f});
    EXPECT_TRUE(approximately(q * glm::vec3(0.f, 0.f, 1.f), glm::vec3(1.f, 0.f, 0.f)));
    EXPECT_TRUE(approximately(q, quatFromEuler({0.f, 90.f, 0.f})));
    const glm::quat up = lookRotation({0.f, 1.f, 0.f}); // forward along up: still a valid rotation
    EXPECT_TRUE(approximately(up * glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.f, 1.f, 0.f)));
}

TEST(RandomNumbers, ASeedGivesTheSameSequenceEverywhere) {
    // Pinned values: a change of generator or of its mappings would silently change every
    // seeded run (and replays across platforms).
    Random::Generator a(42);
    EXPECT_EQ(a.next(), 1776835114u);
    EXPECT_EQ(a.next(), 4165204688u);
    EXPECT_EQ(a.next(), 17111135u);
    Random::Generator b(42);
    // A braced list is evaluated left to right, so the four draws have a fixed order. The first
    // raw value pinned above, 1776835114, is 0.4137 of 2^32, which becomes 413 in a range of 1000.
    const int ints[] = {b.range(0, 1000), b.range(0, 1000), b.range(0, 1000), b.range(0, 1000)};
    EXPECT_EQ(ints[0], 413);
    EXPECT_EQ(ints[1], 969);
    EXPECT_EQ(ints[2], 3);
    EXPECT_EQ(ints[3], 539);
    EXPECT_FLOAT_EQ(b.range(0.f, 1.f), 0.650083721f);

    Random::setSeed(7);
    std::vector<int> run1;
    for (int i = 0; i < 20; ++i)
        run1.push_back(Random::range(0, 1000));
    Random::setSeed(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::range(0, 1000), run1[size_t(i)]);
}

TEST(RandomNumbers, IntRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    Random::Generator g(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(g.range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range returns its bound, although no value lies in it once the upper bound is
    // excluded.
    EXPECT_EQ(g.range(5, 5), 5);
    std::set<int> reversed;
    // With the bounds reversed, the first argument is still included and the second still
    // excluded, so 3 can appear and 0 cannot.
    for (int i = 0; i < 2000; ++i)
        reversed.insert(g.range(3, 0));
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
    // The width of this range is 2^32 - 1, which does not fit in an int.
    EXPECT_GE(g.range(INT_MIN, INT_MAX), INT_MIN);

    // Each starts at the opposite end of 0 to 1, so the draws must move them. Over 20000 draws
    // about 20 should fall within 0.001 of either end.
    float low = 1.f, high = 0.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = g.range(2.f, 4.f);
        ASSERT_GE(v, 2.f);
        ASSERT_LE(v, 4.f);
        low = std::min(low, g.value());
        high = std::max(high, g.value());
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

} // namespace
