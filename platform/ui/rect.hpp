#pragma once
// An axis-aligned rectangle in some element's local space (canvas units), stored as corner + size.

#include <glm/glm.hpp>

namespace platform {

struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges count as inside, so a tap exactly on the border of a button still hits it.
    // A rectangle with a negative extent contains nothing.
    bool contains(glm::vec2 p) const {
        return size.x >= 0.f && size.y >= 0.f && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
               p.y <= min.y + size.y;
    }
};

} // namespace platform
