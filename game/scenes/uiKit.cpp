/*
 * Builds interface pieces by creating a game object, setting its rect and adding the components it
 * needs. The larger pieces are stacked from the smaller ones: a button is a panel with a label, a
 * round button is a circle with an icon, and panels and labels both start as a group. The builders
 * hand back the component they added, or the bare object, so the caller can go on adjusting it.
 */
#include "game/scenes/uiKit.hpp"

namespace game::ui {

using namespace platform;

Placement centered(glm::vec2 size, glm::vec2 position) {
    return {{0.5f, 0.5f}, position, size, {0.5f, 0.5f}};
}

// The anchor doubles as the pivot, which keeps a child pinned to an edge easy to inset: with
// anchor x 1 and position x -20, its right edge lies 20 units in from the parent's right edge.
Placement at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {anchor, position, size, anchor};
}

void stretch(Transform& rect, float margin) {
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0.f, 0.f};
    // With the anchors spread over the whole parent, sizeDelta is added to the parent's size:
    // margin 12 gives -24, which the centred pivot and zero position split into 12 on each side.
    rect.sizeDelta = {-2.f * margin, -2.f * margin};
}

void place(Transform& rect, const Placement& placement) {
    // Both anchors on one point leave no span between them, so the sizeDelta set below is the size
    // itself.
    rect.anchorMin = rect.anchorMax = placement.anchor;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    rect.sizeDelta = placement.size;
}

GameObject& canvas(Scene& scene, std::string name, int sortOrder) {
    GameObject& object = scene.createGameObject(std::move(name));
    object.addComponent<Canvas>().sortOrder = sortOrder;
    return object;
}

GameObject& group(Transform& parent, std::string name, const Placement& placement) {
    GameObject& object = createGameObject(std::move(name), &parent);
    place(object.transform(), placement);
    return object;
}

Image& panel(Transform& parent, std::string name, const Placement& placement, glm::vec4 color,
             float cornerRadius) {
    GameObject& object = group(parent, std::move(name), placement);
    Image& image = object.addComponent<Image>();
    image.color = color;
    // At radius 0 the sprite keeps its default shape; circle and glyphImage pass 0 and then set
    // their own.
    if (cornerRadius > 0.f) {
        image.sprite.shape = SpriteShape::roundedRect;
        image.sprite.cornerRadius = cornerRadius;
    }
    return image;
}

Image& circle(Transform& parent, std::string name, const Placement& placement, glm::vec4 color) {
    Image& image = panel(parent, std::move(name), placement, color, 0.f);
    image.sprite.shape = SpriteShape::circle;
    return image;
}

Image& shade(Transform& parent, std::string name) {
    GameObject& object = createGameObject(std::move(name), &parent);
    stretch(object.transform());
    Image& image = object.addComponent<Image>();
    image.color = palette::shade;
    return image;
}

Text& label(Transform& parent, std::string name, std::string text, const Placement& placement, float fontSize,
            glm::vec4 color, TextAlign align) {
    GameObject& object = group(parent, std::move(name), placement);
    Text& label = object.addComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    // The floor for shrinking: body text of 52 goes no smaller than 31.2.
    label.minFontSize = fontSize * smallestTextShare;
    label.balanceLines = true;
    label.color = color;
    label.align = align;
    return label;
}

Text& icon(Transform& parent, std::string name, uint32_t codePoint, const Placement& placement,
           glm::vec4 color) {
    // Encodes the code point as UTF-8 in one to three bytes, enough for values up to 0xFFFF:
    // 0xf04b becomes EF 81 8B.
    std::string utf8;
    if (codePoint < 0x80) {
        utf8 += char(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += char(0xC0 | (codePoint >> 6));
        utf8 += char(0x80 | (codePoint & 0x3F));
    } else {
        utf8 += char(0xE0 | (codePoint >> 12));
        utf8 += char(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += char(0x80 | (codePoint & 0x3F));
    }
    Text& glyph = label(parent, std::move(name), utf8, placement, placement.size.y * 0.8f, color);
    glyph.face = FontFace::icons;
    glyph.wrap = false;
    return glyph;
}

Image& glyphImage(Transform& parent, std::string name, uint32_t codePoint, const Placement& placement,
                  glm::vec4 color) {
    Image& image = panel(parent, std::move(name), placement, color, 0.f);
    image.sprite.shape = SpriteShape::icon;
    image.sprite.icon = codePoint;
    // Touches pass through the glyph, so one laid over a button doesn't take its presses.
    image.raycastTarget = false;
    return image;
}

constexpr float captionInset = 12.f;

Button& button(Transform& parent, std::string name, std::string caption, const Placement& placement,
               glm::vec4 color, glm::vec4 captionColor) {
    // Half the height is the largest radius that fits, so low buttons get fully round ends: height
    // 60 gives 30, while height 150 stops at the card's 48.
    const float corner = std::min(placement.size.y * 0.5f, cardRadius);
    Image& face = panel(parent, std::move(name), placement, color, corner);
    Button& control = face.gameObject().addComponent<Button>();
    control.targetGraphic = Ref<Graphic>(static_cast<Graphic&>(face));
    Text& text = label(face.transform(), "Label", std::move(caption), centered(placement.size), bodySize,
                       captionColor);
    // Replaces the centred placement given above, so the caption follows the face's size. The step
    // after it narrows only the width: corner 48 keeps 28.8 clear on each side, a sizeDelta.x of
    // -57.6, while a corner of 20 or less adds nothing to the inset.
    stretch(text.transform(), captionInset);
    // Clear of the rounded ends too: a long caption (ABBRECHEN) shrinks before it reaches them.
    text.transform().sizeDelta.x -= 2.f * std::max(0.f, corner * 0.6f - captionInset);
    return control;
}

Button& roundButton(Transform& parent, std::string name, uint32_t iconCodePoint, float diameter,
                    glm::vec2 anchor, glm::vec2 position, glm::vec4 color) {
    Image& face = circle(parent, std::move(name), at(anchor, position, {diameter, diameter}), color);
    Button& control = face.gameObject().addComponent<Button>();
    control.targetGraphic = Ref<Graphic>(static_cast<Graphic&>(face));
    // The glyph's rect is 55% of the diameter, and icon takes 80% of that as its font size:
    // diameter 100 gives 55, then 44.
    icon(face.transform(), "Icon", iconCodePoint, centered({diameter * 0.55f, diameter * 0.55f}));
    return control;
}

} // namespace game::ui
