#include "game/windows/windowFill.hpp"

#include "game/audio/windowSounds.hpp"

namespace game {

void WindowFill::awake() {
    // The window's children: this background first, its content panel second.
    if (Transform* window = transform().parent())
        if (Transform* panel = window->getChild(1)) parentInnerPanel = Ref<GameObject>(panel->gameObject());
}

void WindowFill::update() {
    const float step = speed * Time::deltaTime();
    if (!isReading_) {
        isReading_ = true;
        setAllFills(gamesServiceInitialFill);
        movingIn_ = true;
        fillingGraphic1_ = true;
    }
    if (movingIn_) {
        if (fillingGraphic1_) {
            Image* first = graphic1.get();
            if (first) first->fillAmount = moveTowards(first->fillAmount, gamesServiceFinalFill, step);
            if (!first || first->fillAmount == gamesServiceFinalFill) {
                fillingGraphic1_ = false;
                if (GameObject* panel = parentInnerPanel.get()) panel->setActive(true);
                fillingGraphic2_ = true;
            }
        } else if (fillingGraphic2_) {
            if (stepSecondLayers(gamesServiceFinalFill)) fillingGraphic2_ = false;
        }
        return;
    }
    if (fillingGraphic2_) {
        if (stepSecondLayers(gamesServiceInitialFill)) {
            fillingGraphic1_ = true;
            fillingGraphic2_ = false;
        }
    } else if (fillingGraphic1_) {
        Image* first = graphic1.get();
        if (first) first->fillAmount = moveTowards(first->fillAmount, gamesServiceInitialFill, step);
        if (!first || first->fillAmount == gamesServiceInitialFill) {
            isReading_ = false;
            fillingGraphic1_ = false;
            if (Transform* window = transform().parent()) window->gameObject().setActive(false);
        }
    }
}

void WindowFill::closeWindowGraphic() {
    if (Transform* window = transform().parent())
        if (auto* sfx = window->gameObject().getComponent<WindowSounds>()) sfx->playSoundEffectOnClose();
    if (GameObject* panel = parentInnerPanel.get()) panel->setActive(false);
    fillingGraphic2_ = true;
    movingIn_ = false;
}

bool WindowFill::stepSecondLayers(float fill) {
    const float step = speed * Time::deltaTime();
    auto move = [&](const Ref<Image>& layer) {
        if (Image* image = layer.get()) image->fillAmount = moveTowards(image->fillAmount, fill, step);
    };
    move(graphic2);
    move(graphic3);
    for (const Ref<Image>& extra : extraGraphicsSprites)
        move(extra);
    const Image* second = graphic2.get();
    return !second || second->fillAmount == fill;
}

void WindowFill::setAllFills(float fill) {
    for (const Ref<Image>* layer : {&graphic1, &graphic2, &graphic3})
        if (Image* image = layer->get()) image->fillAmount = fill;
    for (const Ref<Image>& extra : extraGraphicsSprites)
        if (Image* image = extra.get()) image->fillAmount = fill;
}

} // namespace game
