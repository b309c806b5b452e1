#include "platform/ui/uiBehaviour.hpp"

#include "platform/ui/uiLayout.hpp"

namespace platform {

namespace {
uint64_t nextSerial = 0;
} // namespace

UiBehaviour::UiBehaviour(uint8_t roles) : roles_(roles), serial_(nextSerial++) {}

const UiNode* UiBehaviour::layoutNode() const {
    return UiLayout::node(node_);
}

} // namespace platform
