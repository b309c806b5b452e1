#pragma once
// A curtain's colours: its face wears the sky of a world type and its ink (title, loading icons)
// is light on dark skies and dark on pale ones. A curtain wears the world that is current when it
// starts to cover the screen, so the sweep that leaves a scene and the one that opens the next
// are one colour from edge to edge.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace game {

struct CurtainColours {
    glm::vec4 bottom;
    glm::vec4 top;
};

class CurtainLook : public Component {
  public:
    // The sky of each world type, in the world shop's order; an index out of range wears the first.
    std::vector<CurtainColours> worldSkies;
    glm::vec4 darkInk{0.16f, 0.17f, 0.24f, 1.f};
    glm::vec4 lightInk{1.f, 1.f, 1.f, 1.f};
    Ref<Image> face;
    RefList<Graphic> inked;

    CurtainColours skyOf(int worldType) const;
    void wear(int worldType);
    // The saved current world type.
    void wearCurrentWorld();

    HOPLINE_FIELDS(worldSkies, darkInk, lightInk, face, inked)
};

} // namespace game
