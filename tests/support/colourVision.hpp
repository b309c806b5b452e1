#pragma once
// Colour-vision deficiency simulation (Machado, Oliveira and Fernandes 2009, full severity) and
// the luminance contrast the tests hold hazards to. The matrices act on linear RGB.

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>

namespace colourVision {

enum class Vision { typical, protanopia, deuteranopia, tritanopia };
inline constexpr std::array<Vision, 4> visions{Vision::typical, Vision::protanopia, Vision::deuteranopia,
                                               Vision::tritanopia};

inline const char* nameOf(Vision v) {
    switch (v) {
    case Vision::typical:
        return "typical";
    case Vision::protanopia:
        return "protanopia";
    case Vision::deuteranopia:
        return "deuteranopia";
    case Vision::tritanopia:
        return "tritanopia";
    }
    return "?";
}

// Rows of the published matrices; glm is column-major, so they are transposed on use.
inline glm::mat3 matrixFor(Vision v) {
    glm::mat3 rows(1.f);
    switch (v) {
    case Vision::typical:
        return rows;
    case Vision::protanopia:
        rows = glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f,
                         -0.048116f, 1.051998f);
        break;
    case Vision::deuteranopia:
        rows = glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f,
                         0.042940f, 0.968881f);
        break;
    case Vision::tritanopia:
        rows = glm::mat3(1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f,
                         0.691367f, 0.303900f);
        break;
    }
    return glm::transpose(rows);
}

inline float toLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float toEncoded(float c) {
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

// An sRGB colour (0..1) as seen with `v`, back in sRGB.
inline glm::vec3 simulate(glm::vec3 srgb, Vision v) {
    const glm::vec3 linear{toLinear(srgb.r), toLinear(srgb.g), toLinear(srgb.b)};
    const glm::vec3 seen = matrixFor(v) * linear;
    return {toEncoded(seen.r), toEncoded(seen.g), toEncoded(seen.b)};
}

// Relative luminance of an sRGB colour and the contrast ratio of two (1 to 21).
inline float luminance(glm::vec3 srgb) {
    return 0.2126f * toLinear(srgb.r) + 0.7152f * toLinear(srgb.g) + 0.0722f * toLinear(srgb.b);
}
inline float contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace colourVision
