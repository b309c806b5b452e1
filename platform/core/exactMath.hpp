#pragma once
// The transcendental functions the simulation uses, computed the same to the last bit on every
// build: only additions, multiplications, divisions and square roots of doubles (exact in IEEE
// arithmetic on x86-64 and in wasm alike, with contraction off), never the platform's maths
// library, whose sin or atan2 differ between glibc and the browser build's libc in the last
// bits. A replay recorded on one steps to the same state on the other.
//
// Accurate to well below a float's precision (the result is rounded to float once, at the end).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::exact {

float sin(float radians);
float cos(float radians);
float atan2(float y, float x);
float asin(float x); // x clamped to [-1, 1]
float acos(float x); // x clamped to [-1, 1]
float exp2(float x);
float log2(float x); // NaN for x < 0, -infinity for 0

// glm::angleAxis over a unit axis, and glm::slerp, with the functions above.
glm::quat angleAxis(float radians, glm::vec3 unitAxis);
glm::quat slerp(glm::quat a, glm::quat b, float t);

} // namespace platform::exact
