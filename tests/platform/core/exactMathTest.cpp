// The simulation's own transcendental functions: within a float's rounding of the true value
// over the ranges the game uses, the standard's special values, and fixed bits for a few
// arguments (the desktop and the browser build must both give exactly these).

#include "platform/core/exactMath.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace exact = platform::exact;

// Distance in floats between a result and the true value (computed in long double).
double ulps(float got, long double truth) {
    // The rounded value only chooses the unit. The error is measured against the unrounded truth,
    // so a correctly rounded result scores at most about 0.5.
    const float nearest = float(truth);
    // The gap to the next larger float, taken on the magnitude so that negative results get a
    // positive step. For a truth of 1 it is 2^-23.
    const float step =
        std::nextafter(std::fabs(nearest), std::numeric_limits<float>::infinity()) - std::fabs(nearest);
    return double(std::fabs((long double)got - truth) / (long double)step);
}

TEST(ExactMath, EachFunctionIsWithinOneFloatOfTheTrueValue) {
    struct Case {
        const char* name;
        float from, to;
        float (*exact)(float);
        long double (*truth)(long double);
    };
    const Case cases[] = {
        {"sin", -400.f, 400.f, exact::sin, [](long double x) { return std::sin(x); }},
        {"cos", -400.f, 400.f, exact::cos, [](long double x) { return std::cos(x); }},
        {"asin", -1.f, 1.f, exact::asin, [](long double x) { return std::asin(x); }},
        {"acos", -1.f, 1.f, exact::acos, [](long double x) { return std::acos(x); }},
        {"exp2", -60.f, 60.f, exact::exp2, [](long double x) { return std::exp2(x); }},
        {"log2", 1e-6f, 1e6f, exact::log2, [](long double x) { return std::log2(x); }},
    };
    for (const Case& c : cases) {
        double worst = 0;
        for (int i = 0; i <= 200000; ++i) {
            // Both ends of the range are included. For sin the points lie 800 / 200000 = 0.004
            // apart.
            const float x = c.from + (c.to - c.from) * float(i) / 200000.f;
            const long double truth = c.truth(x);
            // Where the true value is zero or nearly so, as for sin at x = 0, the float step is so
            // tiny that a negligible error would count as a huge number of floats.
            if (std::fabs(truth) < 1e-30L) continue;
            worst = std::max(worst, ulps(c.exact(x), truth));
        }
        EXPECT_LE(worst, 1.0) << c.name;
    }
    double worst = 0;
    for (int i = 0; i < 4000; ++i) {
        // 3999 * 0.00157 = 6.278, just short of a full turn.
        const float angle = float(i) * 0.00157f;
        for (float r : {0.001f, 1.f, 250.f}) {
            // The signs of y and x flip independently, which mixes the quadrants. At i = 0 both
            // factors are -1, giving y = -0 with a negative x, where the true angle is -pi.
            // Rounding in these products does no harm, since the truth is computed from the same
            // two floats.
            const float y = r * std::sin(angle) * (i % 2 ? 1.f : -1.f),
                        x = r * std::cos(angle) * (i % 3 ? 1.f : -1.f);
            worst = std::max(worst, ulps(exact::atan2(y, x), std::atan2((long double)y, (long double)x)));
        }
    }
    EXPECT_LE(worst, 1.0) << "atan2";
}

TEST(ExactMath, SpecialValuesAndFixedBits) {
    EXPECT_EQ(exact::sin(0.f), 0.f);
    EXPECT_EQ(exact::cos(0.f), 1.f);
    EXPECT_TRUE(std::isnan(exact::sin(std::numeric_limits<float>::infinity())));
    EXPECT_EQ(exact::atan2(0.f, -1.f), float(M_PI));
    EXPECT_EQ(exact::atan2(0.f, 0.f), 0.f);
    EXPECT_EQ(exact::atan2(1.f, 0.f), float(M_PI / 2));
    EXPECT_EQ(exact::exp2(10.f), 1024.f);
    EXPECT_EQ(exact::log2(1024.f), 10.f);
    EXPECT_EQ(exact::log2(0.f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(exact::log2(-1.f)));
    EXPECT_EQ(exact::asin(2.f), float(M_PI / 2)) << "clamped";
    // The bits both builds give (a change here breaks every replay made before it).
    EXPECT_EQ(std::bit_cast<std::uint32_t>(exact::sin(1.f)), 0x3F576AA4u);
    // Compared as integers, so a difference in the last bit fails, where a tolerance would let it
    // pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(exact::cos(2.5f)), 0xBF4D17BFu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(exact::atan2(0.3f, -0.7f)), 0x402F261Bu);
}

TEST(ExactMath, AngleAxisAndSlerpAgreeWithGlm) {
    const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -1.f, 0.2f));
    for (float angle : {0.f, 0.5f, -2.f, 3.1f}) {
        const glm::quat a = exact::angleAxis(angle, axis), b = glm::angleAxis(angle, axis);
        // For unit quaternions a dot product of 1 means they are equal. The sign counts here: the
        // negated quaternion, though the same rotation, would give -1 and fail.
        EXPECT_NEAR(glm::dot(a, b), 1.f, 1e-6f) << angle;
    }
    const glm::quat p = glm::angleAxis(0.4f, axis), q = glm::angleAxis(-1.9f, glm::vec3(1.f, 0.f, 0.f));
    for (float t : {0.f, 0.25f, 0.5f, 1.f}) {
        const glm::quat a = exact::slerp(p, q, t), b = glm::slerp(p, q, t);
        // Here the sign is dropped, since q and -q are the same rotation and either is accepted.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-6f) << t;
    }
}

} // namespace
