/*
 * Forwards object creation to the engine and filters the engine's root list on each call, so a
 * scene stores no objects itself.
 */
#include "platform/core/scene.hpp"

#include "platform/core/engine.hpp"

namespace platform {

GameObject& Scene::createGameObject(std::string name, Transform* parent) {
    return engine_->createGameObject(std::move(name), parent);
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : engine_->rootObjects())
        if (!o->isKept()) out.push_back(o);
    return out;
}

} // namespace platform
