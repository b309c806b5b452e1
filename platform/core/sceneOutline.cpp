/*
 * Turns a hierarchy of scene objects into indented plain text that can be compared between runs.
 * The walk goes depth first: an object's header line, then its components, then its children, all
 * appended to one string. For each component, two sources are joined by field address: the field
 * table of its type, which finds the links, and the class's own description, which supplies names,
 * values and event hookups. A class without a description still gets its links listed, but
 * unnamed.
 */
#include "platform/core/sceneOutline.hpp"

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/transform.hpp"

namespace platform {
namespace {

// Built from the leaf upwards by putting each parent in front: Wheel under Car under Root gives
// "Root/Car/Wheel".
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Null covers both a Ref never set and one whose target was destroyed. What is not a game object
// is cast to Component unchecked, so no other kind of Object may reach this.
std::string describeTarget(const Object* target) {
    if (!target) return "none";
    if (target->isGameObject()) return pathOf(static_cast<const GameObject&>(*target));
    const auto& component = static_cast<const Component&>(*target);
    return pathOf(component.gameObject()) + " (" + std::string(component.componentType().name) + ")";
}

// What a class's own list of members says about one of its objects.
class NamedFields : public FieldVisitor {
  public:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Hookups {
        std::string name;
        std::vector<EventHookup> hookups;
    };
    // Keyed by the field's address inside the live component, so entries hold only for the object
    // just described.
    std::vector<std::pair<const void*, std::string>> references;
    std::vector<Value> values;
    std::vector<Hookups> events;

    std::string nameAt(const void* field) const {
        for (const auto& [at, name] : references)
            if (at == field) return name;
        return {};
    }

    void reference(std::string_view name, const void* field) override {
        references.emplace_back(field, name);
    }
    // Members inside a private one are dropped too: "state_.speed" contains "_." and "grid_[2]"
    // contains "_[", while "max_speed" passes.
    void value(std::string_view name, const std::string& text) override {
        // Private state (a trailing underscore) is the object's own business, not scene data.
        if (!name.ends_with('_') && name.find("_.") == std::string_view::npos &&
            name.find("_[") == std::string_view::npos)
            values.push_back({std::string(name), text});
    }
    void event(std::string_view name, const std::vector<EventHookup>& hookups) override {
        events.push_back({std::string(name), hookups});
    }
};

// Compares printed text, not the values themselves. A name with no stored default counts as
// changed, so it is printed.
bool isDefault(const detail::ComponentType& type, const NamedFields::Value& value) {
    if (!type.defaults) return false; // no default-built object seen: nothing to compare with
    for (const detail::FieldDefault& d : *type.defaults)
        if (d.name == value.name) return d.text == value.text;
    return false;
}

void writeComponent(const Component& component, std::string& out) {
    const detail::ComponentType& type = component.componentType();
    out += "  ";
    out += type.name;
    if (!component.enabled()) out += " (disabled)";
    const detail::RefField* fields = detail::refFields(type);
    const char* base = reinterpret_cast<const char*>(&component);
    out += '\n';
    NamedFields named;
    if (type.describe) type.describe(component, named);
    // One line per field, so a changed link is a one-line diff; a list's targets go in brackets.
    std::vector<const Object*> targets;
    for (uint32_t i = 0; i < type.fieldCount; ++i) {
        // Reading appends: a Ref adds one entry, null if dead, and a RefList adds one per element,
        // so an empty list prints "-> []".
        targets.clear();
        fields[i].read(base + fields[i].offset, targets);
        const std::string name = named.nameAt(base + fields[i].offset);
        out += "    " + (name.empty() ? std::string() : name + " ");
        out += fields[i].list ? "-> [" : "-> ";
        for (size_t t = 0; t < targets.size(); ++t)
            out += (t ? ", " : "") + describeTarget(targets[t]);
        out += fields[i].list ? "]\n" : "\n";
    }
    // Values as the scene set them, where they differ from what the class starts with.
    for (const NamedFields::Value& value : named.values)
        if (!isDefault(type, value)) out += "    " + value.name + " = " + value.text + "\n";
    for (const NamedFields::Hookups& event : named.events)
        for (const EventHookup& hookup : event.hookups) {
            // A full line reads like "clicked => Root/Door (Hinge).open".
            out += "    " + event.name + " => " +
                   (hookup.owner ? describeTarget(hookup.owner) : "(not an object)");
            out += hookup.method.empty() ? std::string(" (a function)") : "." + std::string(hookup.method);
            out += '\n';
        }
}

// The caller passes the finished path down, so parents are not walked again for each object.
// Siblings with equal names get equal paths.
void writeObject(const GameObject& object, const std::string& path, std::string& out) {
    out += path + "  tag " + object.tag() + ", layer " + std::to_string(object.layer()) + ", " +
           (object.activeSelf() ? "active" : "inactive") + "\n";
    for (const Component* component : object.components())
        writeComponent(*component, out);
    for (const Transform* child : object.transform().children())
        writeObject(child->gameObject(), path + "/" + child->gameObject().name(), out);
}

} // namespace

// Without stored defaults, isDefault answers false and unchanged values are printed as well.
void keepDefaultsForOutline() {
    detail::fieldDefaultsKept = true;
}

// Entries must not be null; an empty list gives an empty string.
std::string sceneOutline(const std::vector<GameObject*>& roots) {
    std::string out;
    for (const GameObject* root : roots)
        writeObject(*root, root->name(), out);
    return out;
}

} // namespace platform
