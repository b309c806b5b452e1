/*
 * Yields a control's tint only while the layout that stamped it is current, otherwise plain white.
 */
#include "platform/ui/graphic.hpp"

#include "platform/ui/uiLayout.hpp"

namespace platform {

glm::vec4 Graphic::tint() const {
    return tintStamp_ == UiLayout::stamp() ? tint_ : glm::vec4(1.f);
}

} // namespace platform
