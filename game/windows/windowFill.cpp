#include "game/windows/windowFill.hpp"

#include "game/audio/windowSounds.hpp"

#include <algorithm>

namespace game {

void WindowFill::awake() {
    // The window's children: this background first, its content panel second.
    if (Transform* window = transform().parent())
        if (Transform* panel = window->getChild(1)) parentInnerPanel = Ref<GameObject>(panel->gameObject());
}

void WindowFill::rememberRestLooks() {
    // On the first opening, not in awake: a builder may wire the layers after adding this.
    remembered_ = true;
    if (Image* shade = graphic1.get()) {
        shade_ = Ref<Image>(*shade);
        shadeAlpha_ = shade->color.a;
        shade->fillAmount = 1.f;
    }
    for (const Ref<Image>* layer : {&graphic2, &graphic3})
        if (Image* image = layer->get()) remember(image->transform(), image);
    for (const Ref<Image>& extra : extraGraphicsSprites)
        if (Image* image = extra.get()) remember(image->transform(), image);
    if (GameObject* panel = parentInnerPanel.get()) {
        CanvasGroup* group = panel->getComponent<CanvasGroup>();
        if (!group) group = &panel->addComponent<CanvasGroup>();
        panelGroup_ = Ref<CanvasGroup>(*group);
        remember(panel->transform(), nullptr);
    }
}

void WindowFill::remember(Transform& rect, Graphic* graphic) {
    Part part;
    part.rect = Ref<Transform>(rect);
    if (graphic) {
        part.graphic = Ref<Graphic>(*graphic);
        part.restAlpha = graphic->color.a;
        part.restRaycast = graphic->raycastTarget;
        // Layers built to fill in stages are shown whole: the fade and the growth open them.
        if (auto* image = dynamic_cast<Image*>(graphic)) image->fillAmount = 1.f;
    }
    part.restPosition = rect.anchoredPosition;
    part.restScale = rect.localScale();
    parts_.push_back(part);
}

void WindowFill::update() {
    if (!remembered_) rememberRestLooks();
    if (!isReading_) {
        isReading_ = true;
        movingIn_ = true;
        shadeProgress_ = cardProgress_ = 0.f;
        // The content waits for the first stage: it comes with its card.
        if (GameObject* panel = parentInnerPanel.get()) panel->setActive(false);
    }
    // Each stage takes half of the whole opening (or closing).
    const float step = 2.f * speed * Time::deltaTime();
    if (movingIn_) {
        if (shadeProgress_ < 1.f) {
            shadeProgress_ = std::min(1.f, shadeProgress_ + step);
            if (shadeProgress_ >= 1.f)
                if (GameObject* panel = parentInnerPanel.get()) panel->setActive(true);
        } else {
            cardProgress_ = std::min(1.f, cardProgress_ + step);
        }
    } else if (cardProgress_ > 0.f) {
        cardProgress_ = std::max(0.f, cardProgress_ - step);
    } else {
        shadeProgress_ = std::max(0.f, shadeProgress_ - step);
    }
    show();
    if (movingIn_ || shadeProgress_ > 0.f) return;
    isReading_ = false;
    if (GameObject* panel = parentInnerPanel.get()) panel->setActive(false);
    if (Transform* window = transform().parent()) window->gameObject().setActive(false);
}

void WindowFill::show() {
    // Eased out on the way in (a quick start that settles), the same curve back on the way out.
    const auto ease = [](float p) { return 1.f - (1.f - p) * (1.f - p); };
    if (Image* shade = shade_.get()) {
        shade->color.a = shadeAlpha_ * ease(shadeProgress_);
        // A closing window's shade takes no touches: the menu under it is the player's again.
        shade->raycastTarget = movingIn_;
    }
    const float eased = ease(cardProgress_);
    const float scale = openingScale + (1.f - openingScale) * eased;
    for (const Part& part : parts_) {
        Transform* rect = part.rect.get();
        if (!rect) continue;
        // Every part grows about the window's centre, so the band stays on the card's top edge.
        rect->anchoredPosition = part.restPosition * scale;
        rect->setLocalScale(part.restScale * scale);
        if (Graphic* graphic = part.graphic.get()) {
            graphic->color.a = part.restAlpha * eased;
            graphic->raycastTarget = movingIn_ && part.restRaycast;
        }
    }
    if (CanvasGroup* group = panelGroup_.get()) {
        group->alpha = eased;
        group->interactable = movingIn_;
    }
}

void WindowFill::closeWindowGraphic() {
    if (Transform* window = transform().parent())
        if (auto* sfx = window->gameObject().getComponent<WindowSounds>()) sfx->playSoundEffectOnClose();
    // The content goes at once; the card, then the shade, follow it out.
    if (GameObject* panel = parentInnerPanel.get()) panel->setActive(false);
    movingIn_ = false;
    if (remembered_) show(); // takes no touches from now on
}

} // namespace game
