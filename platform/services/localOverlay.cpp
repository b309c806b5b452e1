/*
 * Builds the scene objects of the local services' screens from a few nested helpers. element()
 * makes a bare object placed in its parent, box() adds an image to one and label() a text, while
 * card() and button() dress up a box. A caller starts with screen(), hangs the rest below it, and
 * ends with close() on the reference it kept.
 */
#include "platform/services/localOverlay.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace platform::localOverlay {

GameObject& screen(GameObject& canvas, std::string name) {
    GameObject& object = createGameObject(std::move(name), &canvas.transform());
    Transform& rect = object.transform();
    // Anchors in opposite corners with no extra size make the layer follow the canvas, whatever
    // its size.
    rect.anchorMin = glm::vec2(0.f);
    rect.anchorMax = glm::vec2(1.f);
    rect.sizeDelta = glm::vec2(0.f);
    object.addComponent<Image>().color = backdropColour; // a raycast target over the whole screen
    return object;
}

GameObject& element(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    GameObject& object = createGameObject(std::move(name), &parent.transform());
    object.transform().anchoredPosition = position;
    object.transform().sizeDelta = size;
    return object;
}

Image& card(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    Image& image = box(parent, std::move(name), position, size, cardColour, 56.f);
    image.sprite.gradient = GradientDirection::vertical;
    // A factor for each channel: red is 0.22 / 0.13, about 1.69, so values above 1 are normal
    // here, and no channel of cardColour may be 0.
    image.sprite.gradientColor = cardGlowColour / cardColour; // the top edge reads as the glow colour
    image.sprite.gradientColor.a = 1.f;
    return image;
}

Image& box(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
           float cornerRadius) {
    Image& image = element(parent, std::move(name), position, size).addComponent<Image>();
    image.color = colour;
    if (cornerRadius > 0.f) {
        image.sprite.shape = SpriteShape::roundedRect;
        image.sprite.cornerRadius = cornerRadius;
    }
    return image;
}

Text& label(GameObject& parent, std::string name, std::string text, glm::vec2 position, glm::vec2 size,
            float fontSize, glm::vec4 colour, TextAlign align) {
    Text& label = element(parent, std::move(name), position, size).addComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    label.align = align;
    label.raycastTarget = false;
    return label;
}

Button& button(GameObject& parent, std::string name, std::string text, glm::vec2 position, glm::vec2 size) {
    // A radius of half the height gives fully round ends: a button 140 high gets a radius of 70
    // and a label of size 58.8.
    Image& face = box(parent, std::move(name), position, size, buttonColour, size.y * 0.5f);
    Button& button = face.gameObject().addComponent<Button>();
    label(face.gameObject(), "Label", std::move(text), {0.f, 0.f}, size, size.y * 0.42f);
    return button;
}

void close(Ref<GameObject>& screen) {
    // With no object left to close only the reset remains, so a second call does nothing more.
    if (GameObject* object = screen.get()) {
        object->setName(object->name() + " (closed)");
        object->setActive(false);
        destroy(*object);
    }
    screen.reset();
}

} // namespace platform::localOverlay
