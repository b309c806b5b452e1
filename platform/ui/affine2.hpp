#pragma once
// A 2D affine map (linear part + offset). UI layout chains one per element from canvas space
// to screen pixels; hit testing runs the inverse. Kept apart from glm::mat3 so the common
// operations stay explicit and cheap (no homogeneous row to carry around).

#include "platform/core/exactMath.hpp"

#include <cmath>
#include <glm/glm.hpp>

namespace platform {

struct Affine2 {
    glm::mat2 linear{1.f};
    glm::vec2 offset{0.f};

    // Translate, then rotate counter-clockwise by `radians`, then scale: the order a child's
    // local axes sit inside its parent.
    static Affine2 translateRotateScale(glm::vec2 translation, float radians, glm::vec2 scale) {
        return translateRotateScale(translation, glm::vec2(exact::cos(radians), exact::sin(radians)), scale);
    }
    // The same with the rotation given as (cos, sin), which layout gets without trigonometry.
    static Affine2 translateRotateScale(glm::vec2 translation, glm::vec2 cosSin, glm::vec2 scale) {
        const float c = cosSin.x;
        const float s = cosSin.y;
        Affine2 a;
        a.linear = glm::mat2(c * scale.x, s * scale.x, -s * scale.y, c * scale.y);
        a.offset = translation;
        return a;
    }
    static Affine2 uniformScale(float factor) {
        Affine2 a;
        a.linear = glm::mat2(factor);
        return a;
    }

    glm::vec2 apply(glm::vec2 point) const { return linear * point + offset; }
    glm::vec2 applyToVector(glm::vec2 vector) const { return linear * vector; }
    float determinant() const { return linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1]; }

    friend Affine2 operator*(const Affine2& outer, const Affine2& inner) {
        return {outer.linear * inner.linear, outer.linear * inner.offset + outer.offset};
    }

    // False for a collapsed map (an element scaled to zero on some axis): it covers no area, so
    // callers treat it as unhittable instead of dividing by zero.
    bool tryInverse(Affine2& out) const {
        const float det = determinant();
        if (!(std::abs(det) > 1e-12f)) return false;
        const float inv = 1.f / det;
        out.linear =
            glm::mat2(linear[1][1] * inv, -linear[0][1] * inv, -linear[1][0] * inv, linear[0][0] * inv);
        out.offset = -(out.linear * offset);
        return true;
    }
};

} // namespace platform
