#pragma once
// What the engine knows of a component's class without RTTI: its name and where its Ref fields
// sit, so tools (the scene outline) can list any component's references without code in it.
//
// The fields are found once per class, at the first addComponent of it: that component is
// built in memory whose address range is known beforehand, and every Ref constructed inside
// that range during the constructor is one of its fields (a member, a member of a member or an
// element of a std::array member). The offsets hold for every later object of the class, so
// later components are built with a plain `new` and Refs cost nothing more than a null check.
// Not found: Refs inside a std::vector (they live outside the object; a RefList member is found)
// and Refs in a member that is engaged only later (std::optional).

#include "platform/core/object.hpp"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Component;
class FieldVisitor;

namespace detail {

// Appends the targets of the Ref (one) or RefList (each element) at `field`; null for a Ref
// that was never set or whose target has gone.
using RefFieldReader = void (*)(const void* field, std::vector<const Object*>& targets);

struct RefField {
    std::ptrdiff_t offset; // from the component's Component base
    RefFieldReader read;
    bool list;
};

// Visits a component's named members (fields.hpp); set for classes that list them.
using FieldDescriber = void (*)(const Component& component, FieldVisitor& visit);

struct FieldDefault {
    std::string name;
    std::string text;
};

struct ComponentType {
    std::string_view name;
    bool fieldsKnown = false;
    uint32_t firstField = 0; // into the shared field table
    uint32_t fieldCount = 0;
    FieldDescriber describe = nullptr;
    // The plain values of the first object as its constructor left them, when they were kept.
    std::vector<FieldDefault>* defaults = nullptr;
};

// Whether the first object of a class leaves its values behind as the class's defaults (for the
// scene outline; off in a game, where nothing reads them).
inline bool fieldDefaultsKept = false;
void keepFieldDefaults(ComponentType& type, const Component& component);

// The class name out of a function signature such as "... componentTypeOf() [with T = ns::Ball]",
// without its namespaces.
std::string_view typeNameFromSignature(std::string_view signature);

template <class T>
ComponentType& componentTypeOf() {
    static ComponentType type{typeNameFromSignature(__PRETTY_FUNCTION__)};
    return type;
}

const RefField* refFields(const ComponentType& type);

// Collects the Refs constructed inside [begin, begin + size) while it is the innermost scan.
class RefFieldScan {
  public:
    static constexpr size_t capacity = 64;

    RefFieldScan(const void* begin, size_t size);
    ~RefFieldScan();
    RefFieldScan(const RefFieldScan&) = delete;
    RefFieldScan& operator=(const RefFieldScan&) = delete;

    void note(const void* field, RefFieldReader read, bool list);
    // Stores what was found as `type`'s fields, as offsets from `component`.
    void finish(ComponentType& type, const Component& component);

  private:
    const char* begin_;
    const char* end_;
    RefFieldScan* previous_;
    size_t count_ = 0;
    bool overflowed_ = false;
    const void* fields_[capacity];
    RefFieldReader readers_[capacity];
    bool lists_[capacity];
};

inline RefFieldScan* activeRefFieldScan = nullptr;

inline void noteRefConstructed(const void* field, RefFieldReader read, bool list = false) {
    if (activeRefFieldScan) [[unlikely]]
        activeRefFieldScan->note(field, read, list);
}

// Builds a T for addComponent; the first T is built so that its Ref fields are found.
template <class T, class... Args>
T* constructComponent(Args&&... args) {
    ComponentType& type = componentTypeOf<T>();
    if (type.fieldsKnown) return new T(std::forward<Args>(args)...);
    // `delete` of a component must free what we allocate here: the global operator pair.
    static_assert(
        !requires { &T::operator delete; }, "components use the global operator new");
    constexpr bool overAligned = alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    void* memory;
    if constexpr (overAligned)
        memory = ::operator new(sizeof(T), std::align_val_t(alignof(T)));
    else
        memory = ::operator new(sizeof(T));
    struct FreeOnThrow {
        void* memory;
        ~FreeOnThrow() {
            if (!memory) return;
            if constexpr (overAligned)
                ::operator delete(memory, std::align_val_t(alignof(T)));
            else
                ::operator delete(memory);
        }
    } guard{memory};
    RefFieldScan scan(memory, sizeof(T));
    T* component = new (memory) T(std::forward<Args>(args)...);
    guard.memory = nullptr;
    scan.finish(type, *component);
    if constexpr (requires(const T& t, FieldVisitor& visit) { t.describeFields(visit); }) {
        type.describe = [](const Component& c, FieldVisitor& visit) {
            static_cast<const T&>(c).describeFields(visit);
        };
        // Only a default-built object tells what the class's defaults are.
        if (sizeof...(Args) == 0 && fieldDefaultsKept) keepFieldDefaults(type, *component);
    }
    return component;
}

} // namespace detail
} // namespace platform
