/*
 * Registers live UI components in one unordered list, where each component knows its own index so
 * that removal needs no search.
 */
#include "platform/ui/uiBehaviour.hpp"

#include "platform/ui/uiLayout.hpp"

namespace platform {

namespace {
uint64_t nextSerial = 0;
} // namespace

std::vector<UiBehaviour*>& UiBehaviour::list() {
    static std::vector<UiBehaviour*> items;
    return items;
}

const std::vector<UiBehaviour*>& UiBehaviour::all() {
    return list();
}

UiBehaviour::UiBehaviour(uint8_t roles) : roles_(roles), serial_(nextSerial++) {
    listIndex_ = list().size();
    list().push_back(this);
    ++membershipVersion_;
}

// The last entry moves into the freed slot and takes over its index; when this is the last entry,
// that changes nothing before the pop.
UiBehaviour::~UiBehaviour() {
    auto& items = list();
    UiBehaviour* last = items.back();
    items[listIndex_] = last;
    last->listIndex_ = listIndex_;
    items.pop_back();
    ++membershipVersion_;
}

// A stale stamp means the latest rebuild skipped this component, and node_ may now index another
// object's node.
const UiNode* UiBehaviour::layoutNode() const {
    return nodeStamp_ == UiLayout::stamp() ? UiLayout::node(node_) : nullptr;
}

} // namespace platform
