#pragma once
// A component's fields by name, for the scene outline: a class lists its data members once,
//
//   HOPLINE_FIELDS(bounceDuration, ballTrack, onClick)
//
// (last in the class body; it declares `describeFields`, public; HOPLINE_FIELDS_AFTER(Base, ...)
// where the base lists its own), and the outline then names
// each Ref field it found (componentType.hpp), prints the plain values (numbers, flags, texts,
// vectors of the maths library, enums) that differ from a freshly built object's and lists who
// each Event calls. A class without the line still prints its Ref targets, unnamed.
// Members that are neither a Ref, an Event nor a plain value are passed over; a
// std::vector<Ref<T>> is refused at compile time: it is a RefList, which the outline lists.

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

#include <array>
#include <cstdio>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

struct EventHookup {
    const Object* owner;     // null when the owner is not an engine object
    std::string_view method; // empty for a function
};

namespace detail {

template <class T>
struct isVec : std::false_type {};
template <glm::length_t n, class F, glm::qualifier q>
struct isVec<glm::vec<n, F, q>> : std::true_type {};

template <class T>
constexpr bool isPlainScalar =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || isVec<T>::value;

template <class T>
struct isPlainArray : std::false_type {};
template <class T, size_t n>
requires isPlainScalar<T>
struct isPlainArray<std::array<T, n>> : std::true_type {
};

} // namespace detail

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, const T& field) {
        if constexpr (isRef<T>::value) {
            reference(name, &field);
        } else if constexpr (isRefArray<T>::value) {
            for (size_t i = 0; i < field.size(); ++i)
                reference(std::string(name) + "[" + std::to_string(i) + "]", &field[i]);
        } else if constexpr (isRefVector<T>::value) {
            static_assert(!isRefVector<T>::value, "hold a list of Refs as a RefList so the outline sees it");
        } else if constexpr (isEvent<T>::value) {
            std::vector<EventHookup> hookups;
            field.hookups(hookups);
            event(name, hookups);
        } else if constexpr (isPlain<T>()) {
            value(name, text(field));
        } else if constexpr (requires { field.describeFields(*this); }) {
            nested(std::string(name) + ".", field);
        } else if constexpr (isArrayOfDescribed<T>::value) {
            for (size_t i = 0; i < field.size(); ++i)
                nested(std::string(name) + "[" + std::to_string(i) + "].", field[i]);
        }
    }

    // `field` is the Ref or RefList itself, to match against the fields found by construction.
    virtual void reference(std::string_view name, const void* field) {
        (void)name;
        (void)field;
    }
    virtual void value(std::string_view name, const std::string& text) {
        (void)name;
        (void)text;
    }
    virtual void event(std::string_view name, const std::vector<EventHookup>& hookups) {
        (void)name;
        (void)hookups;
    }

  private:
    // A member that lists its own members (a struct of links): its names under this one's.
    template <class T>
    void nested(std::string prefix, const T& field) {
        struct Prefixed : FieldVisitor {
            FieldVisitor& outer;
            std::string prefix;
            Prefixed(FieldVisitor& o, std::string p) : outer(o), prefix(std::move(p)) {}
            void reference(std::string_view name, const void* at) override {
                outer.reference(prefix + std::string(name), at);
            }
            void value(std::string_view name, const std::string& text) override {
                outer.value(prefix + std::string(name), text);
            }
            void event(std::string_view name, const std::vector<EventHookup>& hookups) override {
                outer.event(prefix + std::string(name), hookups);
            }
        } inner(*this, std::move(prefix));
        field.describeFields(inner);
    }

    template <class T>
    struct isArrayOfDescribed : std::false_type {};
    template <class T, size_t n>
    requires requires(const T& t, FieldVisitor& v) { t.describeFields(v); }
    struct isArrayOfDescribed<std::array<T, n>> : std::true_type {};

    template <class T>
    struct isRef : std::false_type {};
    template <class T>
    struct isRef<Ref<T>> : std::true_type {};
    template <class T>
    struct isRef<RefList<T>> : std::true_type {};
    template <class T>
    struct isRefArray : std::false_type {};
    template <class T, size_t n>
    struct isRefArray<std::array<Ref<T>, n>> : std::true_type {};
    template <class T>
    struct isRefVector : std::false_type {};
    template <class T>
    struct isRefVector<std::vector<Ref<T>>> : std::true_type {};
    template <class T>
    struct isEvent : std::false_type {};
    template <class... Args>
    struct isEvent<Event<Args...>> : std::true_type {};

    // Numbers, flags, enums, texts, vectors of the maths library and fixed arrays of those.
    template <class T>
    static constexpr bool isPlain() {
        return detail::isPlainScalar<T> || detail::isPlainArray<T>::value;
    }

    template <class T>
    static std::string text(const T& field) {
        if constexpr (std::is_same_v<T, bool>) {
            return field ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<long long>(field));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(field);
        } else if constexpr (std::is_floating_point_v<T>) {
            return number(double(field));
        } else if constexpr (std::is_same_v<T, std::string>) {
            // One line a value: a text's line breaks, quotes and backslashes are escaped.
            std::string out = "\"";
            for (char c : field) {
                if (c == '\n') {
                    out += "\\n";
                    continue;
                }
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            return out + "\"";
        } else if constexpr (detail::isVec<T>::value) {
            std::string out = "(";
            for (int i = 0; i < T::length(); ++i)
                out += (i ? ", " : "") + number(double(field[i]));
            return out + ")";
        } else {
            std::string out = "[";
            for (size_t i = 0; i < field.size(); ++i)
                out += (i ? ", " : "") + text(field[i]);
            return out + "]";
        }
    }

    static std::string number(double x) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", x);
        return text;
    }
};

} // namespace platform

// One visit per named member; the names are what the outline prints.
#define HOPLINE_FIELDS(...)                                                                                  \
  public:                                                                                                    \
    void describeFields(::platform::FieldVisitor& visit) const {                                             \
        HOPLINE_FIELDS_EACH_(HOPLINE_FIELD_, __VA_ARGS__)                                                    \
    }

// The same for a class whose base lists its own: the base's members come first.
#define HOPLINE_FIELDS_AFTER(Base, ...)                                                                      \
  public:                                                                                                    \
    void describeFields(::platform::FieldVisitor& visit) const {                                             \
        Base::describeFields(visit);                                                                         \
        HOPLINE_FIELDS_EACH_(HOPLINE_FIELD_, __VA_ARGS__)                                                    \
    }

#define HOPLINE_FIELD_(member) visit(#member, member);
#define HOPLINE_FIELDS_PARENS_ ()
#define HOPLINE_FIELDS_EXPAND_(...)                                                                          \
    HOPLINE_FIELDS_EXPAND3_(                                                                                 \
        HOPLINE_FIELDS_EXPAND3_(HOPLINE_FIELDS_EXPAND3_(HOPLINE_FIELDS_EXPAND3_(__VA_ARGS__))))
#define HOPLINE_FIELDS_EXPAND3_(...)                                                                         \
    HOPLINE_FIELDS_EXPAND2_(                                                                                 \
        HOPLINE_FIELDS_EXPAND2_(HOPLINE_FIELDS_EXPAND2_(HOPLINE_FIELDS_EXPAND2_(__VA_ARGS__))))
#define HOPLINE_FIELDS_EXPAND2_(...)                                                                         \
    HOPLINE_FIELDS_EXPAND1_(                                                                                 \
        HOPLINE_FIELDS_EXPAND1_(HOPLINE_FIELDS_EXPAND1_(HOPLINE_FIELDS_EXPAND1_(__VA_ARGS__))))
#define HOPLINE_FIELDS_EXPAND1_(...)                                                                         \
    HOPLINE_FIELDS_EXPAND0_(                                                                                 \
        HOPLINE_FIELDS_EXPAND0_(HOPLINE_FIELDS_EXPAND0_(HOPLINE_FIELDS_EXPAND0_(__VA_ARGS__))))
#define HOPLINE_FIELDS_EXPAND0_(...) __VA_ARGS__
#define HOPLINE_FIELDS_EACH_(macro, ...)                                                                     \
    __VA_OPT__(HOPLINE_FIELDS_EXPAND_(HOPLINE_FIELDS_STEP_(macro, __VA_ARGS__)))
#define HOPLINE_FIELDS_STEP_(macro, first, ...)                                                              \
    macro(first) __VA_OPT__(HOPLINE_FIELDS_AGAIN_ HOPLINE_FIELDS_PARENS_(macro, __VA_ARGS__))
#define HOPLINE_FIELDS_AGAIN_() HOPLINE_FIELDS_STEP_
