#pragma once
// The process-wide objects (the advert wrapper, the games-service and remote-settings managers)
// keep themselves across scene loads; a second one, built when a scene that holds one is loaded
// again, removes itself at once. Derive `class X : public Component, public KeptSingleton<X>` and
// call claimSingleton(*this) first thing in awake.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

template <class T>
class KeptSingleton {
  public:
    // The live, kept object; null when there is none.
    static T* instance() { return live_.get(); }
    bool isKeptSingleton(const T& self) const { return live_.get() == &self; }

  protected:
    // True when `self` is the process's one (now kept across scene loads). False when another is
    // live: this copy is then hidden at once, so no lookup or start finds it, and destroyed.
    bool claimSingleton(T& self) {
        T* existing = live_.get();
        if (existing && existing != &self) {
            self.gameObject().setActive(false);
            destroy(self.gameObject());
            return false;
        }
        live_ = Ref<T>(self);
        dontDestroyOnLoad(self.gameObject());
        return true;
    }

  private:
    static inline Ref<T> live_;
};

} // namespace game
