#include "game/scenes/home/skinShowcase.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/showcaseModel.hpp"
#include "platform/render/meshRenderer.hpp"

#include <string>

namespace game {

namespace {

// The ball's radius on the stand; the model turns a little with every drag and idles at 7
// degrees a second (the ShowcaseModel's own tuning).
constexpr float showcaseBallRadius = 0.5f;

} // namespace

SkinShowcase buildSkinShowcase(Scene& scene, glm::vec3 position, float scale, Transform* homeCamera) {
    SkinShowcase built;
    GameObject& root = scene.createGameObject("Skin showcase");
    root.transform().setLocalPosition(position);
    root.transform().setLocalScale(glm::vec3(scale));
    built.root = &root;
    BallSkinShowcase& skinShowcase = root.addComponent<BallSkinShowcase>();
    built.skinShowcase = &skinShowcase;
    const auto skins = catalogue::ballSkins();
    for (size_t id = 0; id < skins.size(); ++id) {
        GameObject& holder =
            scene.createGameObject("Showcase " + std::string(skins[id].name), &root.transform());
        GameObject& ball = scene.createGameObject("Ball", &holder.transform());
        ball.transform().setLocalScale(glm::vec3(2.f * showcaseBallRadius));
        // Tilted so the idle spin about the ball's own axis shows its pattern going round.
        ball.transform().setLocalEulerAngles({-70.f, 0.f, 0.f});
        ball.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ball), skins[id].look);
        holder.addComponent<ShowcaseModel>().homeCamera = Ref<Transform>(homeCamera);
        holder.setActive(false);
        built.models.push_back(&holder);
        skinShowcase.allBallSkinsForShowcase.push_back(Ref<GameObject>(holder));
    }
    return built;
}

} // namespace game
