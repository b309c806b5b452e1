#pragma once
// The loaded scene: a name and the root objects built for it. Scenes are registered with the
// engine by name with a builder; loading one destroys the previous scene's objects (except those
// kept with dontDestroyOnLoad), runs the builder to build the whole scene, and only then runs
// awake / onEnable on its active objects in hierarchy order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class GameObject;
class Scene;
class Transform;

// Builds a scene's objects and wires their references.
using SceneBuilder = std::function<void(Scene&)>;
// An object template: builds one object hierarchy with its template values and returns its root.
using ObjectTemplate = std::function<GameObject&(Scene&)>;

class Scene {
  public:
    const std::string& name() const { return name_; }
    // A new object in this scene; a child of `parent` when given (local values then start at
    // zero position, no rotation, unit scale under it).
    GameObject& createGameObject(std::string name, Transform* parent = nullptr);
    // The scene's root objects in order (kept objects not included).
    std::vector<GameObject*> rootObjects() const;

  private:
    friend class Engine;
    Scene() = default;
    std::string name_;
    Engine* engine_ = nullptr;
};

} // namespace platform
