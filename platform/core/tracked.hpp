#pragma once
// A process-wide list of every live object of a class, for modules that walk all of one kind of
// component every step (colliders, canvases, renderers, audio sources) without scanning the scene.
// A class joins by deriving from Tracked<Base>; derived classes share the base's list.
//
//   class Collider : public Component, public Tracked<Collider> { ... };
//   for (Collider* c : Tracked<Collider>::all()) ...
//
// Order is creation order. Removal is O(1) (swap with the last) so order is not kept across
// removals; modules that need an order sort what they read.

#include <cstddef>
#include <vector>

namespace platform {

template <class T>
class Tracked {
  public:
    static const std::vector<T*>& all() { return list(); }

  protected:
    Tracked() {
        index_ = list().size();
        list().push_back(static_cast<T*>(this));
    }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() {
        auto& l = list();
        T* last = l.back();
        l[index_] = last;
        static_cast<Tracked*>(last)->index_ = index_;
        l.pop_back();
    }

  private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
    size_t index_ = 0;
};

} // namespace platform
