/*
 * Connects a component to its object and to the current engine: name, tag and transform are read
 * from the object, while enabling and routines go through the engine. The owner comes from a
 * shared variable, which must be set before the constructor runs.
 */
#include "platform/core/component.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"

namespace platform {

namespace {
uint64_t nextCreationSerial = 0;
}

// With the owner set in this base constructor, a derived constructor can already use gameObject().
Component::Component()
    : Object(false), gameObject_(detail::componentOwnerBeingBuilt), creationSerial_(++nextCreationSerial) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an engine only the flag changes; with one, onEnable or onDisable may run before this
    // returns.
    if (Engine* engine = Engine::currentOrNull()) engine->refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (handle) Engine::current().routines().stop(handle);
}

void Component::stopAllRoutines() {
    // The count check also spares a component without routines the abort in Engine::current().
    if (routineCount_ > 0) Engine::current().routines().stopAllOf(*this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    return handle && Engine::current().routines().isRunning(handle);
}

} // namespace platform
