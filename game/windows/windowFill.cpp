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
        setAllFills(GsInitialFill);
        moving_in_ = true;
        fillingGraphic1_ = true;
    }
    if (moving_in_) {
        if (fillingGraphic1_) {
            Image* first = Graphic1.get();
            if (first) first->fillAmount = moveTowards(first->fillAmount, GsFinalFill, step);
            if (!first || first->fillAmount == GsFinalFill) {
                fillingGraphic1_ = false;
                if (GameObject* panel = parentInnerPanel.get()) panel->setActive(true);
                fillingGraphic2_ = true;
            }
        } else if (fillingGraphic2_) {
            if (stepSecondLayers(GsFinalFill)) fillingGraphic2_ = false;
        }
        return;
    }
    if (fillingGraphic2_) {
        if (stepSecondLayers(GsInitialFill)) {
            fillingGraphic1_ = true;
            fillingGraphic2_ = false;
        }
    } else if (fillingGraphic1_) {
        Image* first = Graphic1.get();
        if (first) first->fillAmount = moveTowards(first->fillAmount, GsInitialFill, step);
        if (!first || first->fillAmount == GsInitialFill) {
            isReading_ = false;
            fillingGraphic1_ = false;
            if (Transform* window = transform().parent()) window->gameObject().setActive(false);
        }
    }
}

void WindowFill::CloseWindowGraphic() {
    if (Transform* window = transform().parent())
        if (auto* sfx = window->gameObject().getComponent<WindowSounds>()) sfx->PlaySoundEffect_OnClose();
    if (GameObject* panel = parentInnerPanel.get()) panel->setActive(false);
    fillingGraphic2_ = true;
    moving_in_ = false;
}

bool WindowFill::stepSecondLayers(float fill) {
    const float step = speed * Time::deltaTime();
    auto move = [&](const Ref<Image>& layer) {
        if (Image* image = layer.get()) image->fillAmount = moveTowards(image->fillAmount, fill, step);
    };
    move(Graphic2);
    move(Graphic3);
    for (const Ref<Image>& extra : extraGraphicsSprites)
        move(extra);
    const Image* second = Graphic2.get();
    return !second || second->fillAmount == fill;
}

void WindowFill::setAllFills(float fill) {
    for (const Ref<Image>* layer : {&Graphic1, &Graphic2, &Graphic3})
        if (Image* image = layer->get()) image->fillAmount = fill;
    for (const Ref<Image>& extra : extraGraphicsSprites)
        if (Image* image = extra.get()) image->fillAmount = fill;
}

} // namespace game
