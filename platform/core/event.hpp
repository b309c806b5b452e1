#pragma once
// A multicast list of handlers, called in the order they were added.
//
//   Event<float> returnWorldToBegining;
//   returnWorldToBegining.add(this, &returnToInitChecker::moveBack);
//   returnWorldToBegining.invoke(distance);
//   returnWorldToBegining.removeAll(this);      // in onDestroy
//
// invoke tolerates handlers that add or remove handlers while it runs: a handler removed during
// an invoke is not called afterwards in it; one added during an invoke is first called by the
// next invoke. A handler whose owner is an engine object (component or game object) is skipped
// and dropped once that owner is destroyed, so a forgotten remove cannot call a dead object.

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {
namespace detail {

// "pauseClicked" out of "... [with auto member = &game::RunManager::pauseClicked; ...]".
template <auto member>
constexpr std::string_view memberName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    const size_t start = signature.find("member = ");
    if (start == std::string_view::npos) return {};
    signature.remove_prefix(start + 9);
    signature = signature.substr(0, signature.find_first_of(";]"));
    const size_t last = signature.rfind("::");
    return last == std::string_view::npos ? signature : signature.substr(last + 2);
}

} // namespace detail

template <class... Args>
class Event {
  public:
    // A method of the owner's class (const or not) that takes the event's arguments.
    template <class C, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, C*, Args...>
    void add(C* owner, Method method) {
        auto h = makeHandler(owner);
        h->method = keyOf(method);
        h->call = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        handlers_.push_back(std::move(h));
    }

    // The same, with the method's name kept for the scene outline: `onClick.add<&Menu::play>(&menu)`.
    template <auto method, class C>
    requires std::is_member_function_pointer_v<decltype(method)> &&
        std::is_invocable_v<decltype(method), C*, Args...>
    void add(C* owner) {
        add(owner, method);
        handlers_.back()->methodName = detail::memberName<method>();
    }

    template <class C, class F>
    requires std::is_invocable_v<F&, Args...>
    void add(C* owner, F callable) {
        auto h = makeHandler(owner);
        h->call = std::move(callable);
        handlers_.push_back(std::move(h));
    }

    // Removes the latest matching handler (as a delegate's -= does).
    template <class C, class Method>
    requires std::is_member_function_pointer_v<Method>
    void remove(C* owner, Method method) {
        MethodKey key = keyOf(method);
        for (size_t i = handlers_.size(); i-- > 0;) {
            Handler& h = *handlers_[i];
            if (!h.removed && h.owner == static_cast<const void*>(owner) && h.method == key) {
                drop(i);
                break;
            }
        }
        settle();
    }

    template <class C>
    void removeAll(C* owner) {
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (!handlers_[i]->removed && handlers_[i]->owner == static_cast<const void*>(owner)) drop(i);
        settle();
    }

    void clear() {
        for (size_t i = 0; i < handlers_.size(); ++i)
            drop(i);
        settle();
    }

    bool hasHandlers() const {
        for (const auto& h : handlers_)
            if (!h->removed && ownerAlive(*h)) return true;
        return false;
    }

    // Who each live handler calls, in call order, for the scene outline.
    template <class Hookup>
    void hookups(std::vector<Hookup>& out) const {
        for (const auto& h : handlers_)
            if (!h->removed && ownerAlive(*h))
                out.push_back({h->tracksObject ? h->objectOwner.get() : nullptr, h->methodName});
    }

    void invoke(Args... args) {
        ++invoking_;
        const size_t count = handlers_.size(); // handlers added from here on wait for the next invoke
        for (size_t i = 0; i < count; ++i) {
            Handler& h = *handlers_[i]; // stays put even if the call adds handlers
            if (h.removed) continue;
            if (!ownerAlive(h)) {
                drop(i);
                continue;
            }
            h.call(args...);
        }
        --invoking_;
        settle();
    }
    void operator()(Args... args) { invoke(std::forward<Args>(args)...); }

  private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        const void* owner = nullptr;
        Ref<Object> objectOwner; // set when the owner is an engine object
        bool tracksObject = false;
        MethodKey method{};
        std::function<void(Args...)> call;
        std::string_view methodName; // known when added by name
        bool removed = false;
    };

    template <class M>
    static MethodKey keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer too large");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class C>
    static std::unique_ptr<Handler> makeHandler(C* owner) {
        auto h = std::make_unique<Handler>();
        h->owner = static_cast<const void*>(owner);
        if constexpr (std::is_base_of_v<Object, C>) {
            h->objectOwner = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(owner)));
            h->tracksObject = owner != nullptr;
        }
        return h;
    }

    static bool ownerAlive(const Handler& h) { return !h.tracksObject || h.objectOwner.alive(); }

    void drop(size_t i) {
        handlers_[i]->removed = true;
        hasRemoved_ = true;
    }

    // Removed handlers leave the list only when no invoke is walking it.
    void settle() {
        if (invoking_ != 0 || !hasRemoved_) return;
        std::erase_if(handlers_, [](const std::unique_ptr<Handler>& h) { return h->removed; });
        hasRemoved_ = false;
    }

    std::vector<std::unique_ptr<Handler>> handlers_; // boxed so a running handler never moves
    int invoking_ = 0;
    bool hasRemoved_ = false;
};

} // namespace platform
