/*
 * Computes sines, arctangents and base-2 powers and logarithms from short series in double, after
 * shrinking the argument to a range where the series converges quickly. The float sin and cos go
 * through sinCos, while atan2, asin and acos all end in atan2Exact and so in atanAny. The
 * quaternion helpers at the end build on these float functions. Nothing is kept between calls, and
 * the number of terms in each series is fixed.
 */
#include "platform/core/exactMath.hpp"

#include <cmath>
#include <limits>

namespace platform::exact {
namespace {

constexpr double pi = 3.141592653589793238462643383279502884;
constexpr double halfPi = pi / 2;
// pi/2 in two parts, the first with its low bits clear, so k * halfPiHigh is exact for the k a
// float argument can give.
constexpr double halfPiHigh = 1.5707963267341256;
constexpr double halfPiLow = 6.077100506506192e-11;
constexpr double ln2 = 0.693147180559945309417232121458176568;

// Series on |r| <= pi/4, terms until they no longer reach a double's last bit.
double sinSeries(double r) {
    const double r2 = r * r;
    double term = r, sum = r;
    // Each term comes from the one before: n = 1 turns r into -r^3/6, n = 2 turns that into
    // r^5/120.
    for (int n = 1; n <= 11; ++n) {
        term = -term * r2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double cosSeries(double r) {
    const double r2 = r * r;
    double term = 1, sum = 1;
    for (int n = 1; n <= 11; ++n) {
        term = -term * r2 / double((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// sin and cos of x together: x reduced by multiples of pi/2.
void sinCos(double x, double& s, double& c) {
    const double k = std::nearbyint(x / halfPi);
    // The high part goes first and cancels most of x; the low part then corrects the remainder.
    // Subtracting k * halfPi in one step would carry that product's rounding error into r.
    const double r = (x - k * halfPiHigh) - k * halfPiLow;
    const double sr = sinSeries(r), cr = cosSeries(r);
    // The low two bits give k modulo 4 for a negative k too: x = -pi/2 has k = -1 and quadrant 3,
    // so s = -cos(0) = -1.
    const long long quadrant = static_cast<long long>(k) & 3;
    switch (quadrant) {
    case 0:
        s = sr, c = cr;
        break;
    case 1:
        s = cr, c = -sr;
        break;
    case 2:
        s = -sr, c = -cr;
        break;
    default:
        s = -cr, c = sr;
        break;
    }
}

// atan on any z, by halving the angle twice (|z| below 0.2) and a series.
double atanAny(double z) {
    // Each pass turns the tangent of an angle into the tangent of half of it. Three passes take z
    // = 1 (pi/4) to about 0.0985 (pi/32), and the factor 8 at the end undoes them, so the two must
    // change together.
    for (int i = 0; i < 3; ++i)
        z = z / (1.0 + std::sqrt(1.0 + z * z));
    const double z2 = z * z;
    double power = z, sum = z;
    for (int n = 1; n <= 14; ++n) {
        power = -power * z2;
        sum += power / double(2 * n + 1);
    }
    return sum * 8.0;
}

double atan2Exact(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0 && y == 0.0) return std::signbit(x) ? std::copysign(pi, y) : std::copysign(0.0, y);
    if (std::isinf(x) || std::isinf(y)) {
        // The limits, as the standard gives them.
        if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0 ? pi / 4 : 3 * pi / 4, y);
        if (std::isinf(y)) return std::copysign(halfPi, y);
        return x > 0 ? std::copysign(0.0, y) : std::copysign(pi, y);
    }
    // Dividing the smaller magnitude by the larger keeps the ratio within [-1, 1]. The divisor
    // cannot be zero, as both being zero has returned above.
    if (std::fabs(x) >= std::fabs(y)) {
        const double a = atanAny(y / x);
        if (x > 0) return a;
        // signbit rather than y < 0, so that with a negative x, y = -0 gives -pi and y = +0 gives
        // pi.
        return std::signbit(y) ? a - pi : a + pi;
    }
    const double a = atanAny(x / y);
    return y > 0 ? halfPi - a : -halfPi - a;
}

} // namespace

float sin(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    double s, c;
    sinCos(radians, s, c);
    return float(s);
}

float cos(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    double s, c;
    sinCos(radians, s, c);
    return float(c);
}

float atan2(float y, float x) {
    return float(atan2Exact(y, x));
}

float asin(float x) {
    const double v = std::fmax(-1.0, std::fmin(1.0, double(x)));
    // v is the sine, so the root is the cosine, never negative: the result stays in [-pi/2, pi/2].
    // Without the clamp an x just above 1 would put a negative number under the root.
    return float(atan2Exact(v, std::sqrt((1.0 - v) * (1.0 + v))));
}

float acos(float x) {
    const double v = std::fmax(-1.0, std::fmin(1.0, double(x)));
    return float(atan2Exact(std::sqrt((1.0 - v) * (1.0 + v)), v));
}

float exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 128.f) return std::numeric_limits<float>::infinity();
    if (x < -150.f) return 0.f;
    // floor, not truncation, keeps the fraction non-negative: x = -1.5 gives n = -2 and a fraction
    // of 0.5, so the series sums to 1.41421 and ldexp scales it to 0.35355.
    const double n = std::floor(double(x));
    const double f = (double(x) - n) * ln2; // in [0, ln 2)
    double term = 1, sum = 1;
    for (int k = 1; k <= 18; ++k) {
        term = term * f / double(k);
        sum += term;
    }
    return float(std::ldexp(sum, int(n)));
}

float log2(float x) {
    if (std::isnan(x) || x < 0.f) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.f) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(double(x), &e); // [0.5, 1)
    // Moves m into [sqrt(1/2), sqrt(2)), centred on 1 where s is smallest. For x = 8, frexp gives
    // 0.5 and e = 4; doubling makes m = 1 and e = 3, so s = 0 and the result is exactly 3.
    if (m < 0.7071067811865476) {
        m *= 2;
        --e;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.18.
    const double s = (m - 1) / (m + 1), s2 = s * s;
    double power = s, sum = s;
    for (int k = 1; k <= 16; ++k) {
        power *= s2;
        sum += power / double(2 * k + 1);
    }
    return float(double(e) + 2 * sum / ln2);
}

glm::quat angleAxis(float radians, glm::vec3 unitAxis) {
    const float half = radians * 0.5f;
    const float s = sin(half);
    return glm::quat(cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    glm::quat z = b;
    float cosTheta = glm::dot(a, b);
    // The shorter way round.
    if (cosTheta < 0.f) {
        z = -b;
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations are mixed linearly, since sin(angle) would be close to zero as a
    // divisor below. This result is not normalised.
    if (cosTheta > 1.f - std::numeric_limits<float>::epsilon()) {
        return glm::quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                         glm::mix(a.z, z.z, t));
    }
    const float angle = acos(cosTheta);
    return (sin((1.f - t) * angle) * a + sin(t * angle) * z) / sin(angle);
}

} // namespace platform::exact
