#pragma once
// The engine's few number helpers on top of glm: per-frame motion (moveTowards, smoothDamp),
// approximate equality, clamped interpolation, rounding half to even and rotations from angles.
// Angles are degrees; see transform.hpp for the axes and the Euler order.

#include "platform/core/time.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace platform {

// A colour is a glm::vec4 (r, g, b, a in 0..1).
using Color = glm::vec4;

inline constexpr float infinity = std::numeric_limits<float>::infinity();

// Steps towards the target by at most maxDelta and lands exactly on it. A negative maxDelta moves
// away (as the classic helper does).
float moveTowards(float current, float target, float maxDelta);
glm::vec2 moveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
glm::vec4 moveTowards(glm::vec4 current, glm::vec4 target, float maxDistance);

// A critically damped spring towards the target that reaches it in about smoothTime; velocity
// is kept by the caller between frames. Never overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = infinity,
                 float deltaTime = Time::deltaTime());
glm::vec2 smoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed = infinity, float deltaTime = Time::deltaTime());
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed = infinity, float deltaTime = Time::deltaTime());

// Floats: equal up to a few units of float precision of the larger one.
bool approximately(float a, float b);
// Vectors and colours: the difference is shorter than 0.00001.
bool approximately(glm::vec2 a, glm::vec2 b);
bool approximately(glm::vec3 a, glm::vec3 b);
bool approximately(glm::vec4 a, glm::vec4 b);
// Quaternions: the rotations are the same (either sign of the quaternion).
bool approximately(glm::quat a, glm::quat b);

float clamp01(float value);
// t is clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t);
float lerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);
// Wraps into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
// Shortest signed difference between two angles, in (-180, 180].
float deltaAngle(float current, float target);

// Halves go to the even neighbour: 0.5 → 0, 1.5 → 2, 2.5 → 2, -0.5 → -0.
float roundHalfToEven(float value);
int roundToInt(float value);
int floorToInt(float value);
int ceilToInt(float value);

// Degrees; z applied first, then x, then y.
glm::quat quatFromEuler(glm::vec3 degrees);
// Each angle in [0, 360).
glm::vec3 eulerFromQuat(glm::quat rotation);
glm::quat angleAxis(float degrees, glm::vec3 axis);
// Forward along +z turned to `forward`, up as near `up` as it can be. Identity for a zero forward.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.f, 1.f, 0.f));
// t clamped to [0, 1].
glm::quat slerp(glm::quat a, glm::quat b, float t);
// Degrees between two rotations.
float angleBetween(glm::quat a, glm::quat b);
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);

} // namespace platform
