/*
 * Walks the given roots depth first and appends everything to one string: each object's line, then
 * its components, then its children by recursion. The path is handed down and extended at each
 * level, while a reference target can lie anywhere, so its path is built by climbing its parents
 * instead.
 */
#include "platform/core/sceneOutline.hpp"

#include "platform/core/component.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/transform.hpp"

namespace platform {
namespace {

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The casts rest on an Object being either a GameObject or a Component; a third kind would be
// misread here.
std::string describeTarget(const Object* target) {
    if (!target) return "none";
    if (target->isGameObject()) return pathOf(static_cast<const GameObject&>(*target));
    const auto& component = static_cast<const Component&>(*target);
    return pathOf(component.gameObject()) + " (" + std::string(component.componentType().name) + ")";
}

void writeComponent(const Component& component, std::string& out) {
    const detail::ComponentType& type = component.componentType();
    out += "  ";
    out += type.name;
    if (!component.enabled()) out += " (disabled)";
    const detail::RefField* fields = detail::refFields(type);
    // Field offsets are added to the address of the Component part, so they must be measured from
    // there.
    const char* base = reinterpret_cast<const char*>(&component);
    out += '\n';
    // One line per field, so a changed link is a one-line diff; a list's targets go in brackets.
    std::vector<const Object*> targets;
    for (uint32_t i = 0; i < type.fieldCount; ++i) {
        // One vector serves all fields; clearing it keeps the previous field's targets out of this
        // line.
        targets.clear();
        fields[i].read(base + fields[i].offset, targets);
        out += fields[i].list ? "    -> [" : "    -> ";
        // The separator goes before every target but the first, and a list without targets prints
        // "[]".
        for (size_t t = 0; t < targets.size(); ++t)
            out += (t ? ", " : "") + describeTarget(targets[t]);
        out += fields[i].list ? "]\n" : "\n";
    }
}

void writeObject(const GameObject& object, const std::string& path, std::string& out) {
    out += path + "  tag " + object.tag() + ", layer " + std::to_string(object.layer()) + ", " +
           (object.activeSelf() ? "active" : "inactive") + "\n";
    for (const Component* component : object.components())
        writeComponent(*component, out);
    for (const Transform* child : object.transform().children())
        writeObject(child->gameObject(), path + "/" + child->gameObject().name(), out);
}

} // namespace

std::string sceneOutline(const std::vector<GameObject*>& roots) {
    std::string out;
    for (const GameObject* root : roots)
        writeObject(*root, root->name(), out);
    return out;
}

} // namespace platform
