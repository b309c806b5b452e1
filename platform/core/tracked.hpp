#pragma once
// A process-wide list of every live object of a class, for modules that walk all of one kind of
// component every step (colliders, rigid bodies, audio sources) without scanning the scene.
// A class joins by deriving from Tracked<Base>; derived classes share the base's list.
//
//   class Collider : public Component, public Tracked<Collider> { ... };
//   for (Collider* c : Tracked<Collider>::all()) ...
//
// Order is creation order until a removal, which swaps the last entry into the gap; modules that
// need an order sort what they read.
//
// While the base constructor runs, the object is not yet a T, so converting `this` to T* there
// is undefined. The list therefore records the Tracked part and converts when it is read; the
// T* view is rebuilt only after the membership changed, keeping its capacity.

#include <cstddef>
#include <vector>

namespace platform {

template <class T>
class Tracked {
  public:
    static const std::vector<T*>& all() {
        State& s = state();
        if (s.viewStale) {
            s.view.clear();
            for (Tracked* member : s.members)
                s.view.push_back(static_cast<T*>(member));
            s.viewStale = false;
        }
        return s.view;
    }

  protected:
    Tracked() { join(); }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() {
        State& s = state();
        Tracked* last = s.members.back();
        s.members[index_] = last;
        last->index_ = index_;
        s.members.pop_back();
        s.viewStale = true;
    }

  private:
    struct State {
        std::vector<Tracked*> members;
        std::vector<T*> view;
        bool viewStale = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    void join() {
        State& s = state();
        index_ = s.members.size();
        s.members.push_back(this);
        s.viewStale = true;
    }
    size_t index_ = 0;
};

} // namespace platform
