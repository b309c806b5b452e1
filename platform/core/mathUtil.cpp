/*
 * Computes per-frame motion, tolerant comparison, interpolation, rounding and rotations as free
 * functions that keep no state; the only value carried between frames is the velocity that callers
 * of smoothDamp own. The vector overloads of moveTowards and smoothDamp share one template each,
 * and the float smoothDamp joins them through a one-component vector. The angle code rests on
 * repeat for wrapping, the integer roundings end in toIntClamped, and rotateTowards measures with
 * angleBetween before it interpolates.
 */
#include "platform/core/mathUtil.hpp"

#include "platform/core/exactMath.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/ext/vector_float1.hpp>

namespace platform {
namespace {

template <class V>
V moveTowardsVector(V current, V target, float maxDistance) {
    const V delta = target - current;
    const float squared = glm::dot(delta, delta);
    // A negative maxDistance must skip the arrival test, since its square is positive and would
    // snap to the target. The zero test comes first because the next line divides by the distance.
    // From (0, 0) to (3, 4) with maxDistance 1, squared is 25 and the step is (0.6, 0.8).
    if (squared == 0.f || (maxDistance >= 0.f && squared <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(squared) * maxDistance;
}

// The classic game-engine spring: an exponential approach with a cubic fit of exp(-x), the
// change limited to maxSpeed * smoothTime, and no overshoot past the target.
template <class V>
V smoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // A frozen frame (time scale 0) moves nothing; the formula would divide by it below.
    if (!(deltaTime > 0.f)) return current;
    // The floor keeps omega finite, at most 20000, when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    const V originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float squared = glm::dot(change, change);
    // With the default infinite maxSpeed this never holds. When it does hold, squared is above
    // zero, so the division is sound.
    if (squared > maxChange * maxChange) change = change / std::sqrt(squared) * maxChange;
    // After limiting, the spring aims at a point nearer than the real target, so the overshoot
    // test below needs originalTarget.
    target = current - change;
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target along the direction of
    // travel: from 0 to 10 with output 10.5 it is 10 * 0.5 = 5. Velocity is zeroed too, or the
    // next frame would carry on past the target.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.f) {
        output = originalTarget;
        velocity = V(0.f);
    }
    return output;
}

int toIntClamped(float value) {
    // Casting NaN or an out-of-range float to int is undefined, so these cases are settled before
    // the cast. The literal 2147483647.f rounds to 2^31, hence >= and not >.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.f) return INT_MAX;
    if (value <= -2147483648.f) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
glm::vec2 moveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    return moveTowardsVector(current, target, maxDistance);
}
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    return moveTowardsVector(current, target, maxDistance);
}
glm::vec4 moveTowards(glm::vec4 current, glm::vec4 target, float maxDistance) {
    return moveTowardsVector(current, target, maxDistance);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    glm::vec1 v(velocity);
    const glm::vec1 out =
        smoothDampVector(glm::vec1(current), glm::vec1(target), v, smoothTime, maxSpeed, deltaTime);
    velocity = v.x;
    return out.x;
}
glm::vec2 smoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return smoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return smoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance scales with the larger magnitude, so 1e-7 and 0 are not equal. The tiny floor
    // makes 0 equal to 0, which a strict comparison against a zero tolerance would refuse.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.f);
}

namespace {
constexpr float squaredTolerance = 1e-10f; // (0.00001)^2
}

bool approximately(glm::vec2 a, glm::vec2 b) {
    return glm::dot(a - b, a - b) < squaredTolerance;
}
bool approximately(glm::vec3 a, glm::vec3 b) {
    return glm::dot(a - b, a - b) < squaredTolerance;
}
bool approximately(glm::vec4 a, glm::vec4 b) {
    return glm::dot(a - b, a - b) < squaredTolerance;
}
bool approximately(glm::quat a, glm::quat b) {
    // Expects unit quaternions; the absolute value accepts q and -q as the same rotation.
    return std::fabs(glm::dot(a, b)) > 1.f - 1e-6f;
}

float clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float value) {
    // Also works for a falling range: a = 10, b = 0, value = 2 gives -8 / -10 = 0.8.
    return a != b ? clamp01((value - a) / (b - a)) : 0.f;
}

float repeat(float t, float length) {
    // floor, unlike truncation, wraps negatives upwards: -30 with length 360 becomes -30 + 360 =
    // 330.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float pingPong(float t, float length) {
    // Folds a double-length cycle about its middle: t = 7 with length 5 stays 7, then 5 - |7 - 5|
    // = 3.
    t = repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20 and
    // stays.
    float delta = repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float roundHalfToEven(float value) {
    const float below = std::floor(value);
    const float fraction = value - below;
    if (fraction > 0.5f) return below + 1.f;
    if (fraction < 0.5f) return below;
    // Only exact halves get here: 2.5 stays at 2, 3.5 goes from 3 to 4, and -1.5 stays at -2.
    return std::fmod(below, 2.f) == 0.f ? below : below + 1.f;
}

int roundToInt(float value) {
    return toIntClamped(roundHalfToEven(value));
}
int floorToInt(float value) {
    return toIntClamped(std::floor(value));
}
int ceilToInt(float value) {
    return toIntClamped(std::ceil(value));
}

glm::quat angleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (length == 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return exact::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat quatFromEuler(glm::vec3 degrees) {
    // eulerFromQuat takes apart this very order of factors, so the two must change together.
    return angleAxis(degrees.y, {0.f, 1.f, 0.f}) * angleAxis(degrees.x, {1.f, 0.f, 0.f}) *
           angleAxis(degrees.z, {0.f, 0.f, 1.f});
}

glm::vec3 eulerFromQuat(glm::quat rotation) {
    // For R = Ry * Rx * Rz: row 1, column 2 is -sin(x); glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element slightly outside [-1, 1], where the arcsine has no value.
    const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
    float x = exact::asin(sinX);
    float y;
    float z;
    if (std::fabs(sinX) < 0.9999999f) {
        y = exact::atan2(m[2][0], m[2][2]);
        z = exact::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        y = exact::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float radians) {
        float d = repeat(glm::degrees(radians), 360.f);
        // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in a float, so
        // that result is folded to 0.
        return d >= 360.f ? 0.f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Up is along forward: any right at a right angle will do; pick one from the world axes.
        right = glm::cross(std::fabs(f.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f), f);
    }
    // The cross product of directions not at right angles is shorter than 1. Once right has unit
    // length, u needs no scaling, and the three columns form a pure rotation.
    right = glm::normalize(right);
    const glm::vec3 u = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    return exact::slerp(a, b, clamp01(t));
}

float angleBetween(glm::quat a, glm::quat b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // Near 1 the angle is lost in float precision, so rotations closer than about 0.16 degrees
    // count as equal.
    return d > 1.f - 1e-6f ? 0.f : glm::degrees(exact::acos(d) * 2.f);
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    // Lands exactly on the target and avoids dividing by zero. Otherwise the step is a fraction of
    // the way: 30 of 90 degrees gives 1/3.
    if (angle == 0.f) return to;
    return exact::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

} // namespace platform
