/*
 * Fills a draw list with one fixed scene: a camera and light, world meshes, billboards, a
 * full-screen tint and a HUD laid out for 1080 by 1920. Nothing is random or timed, so equal
 * arguments give an equal frame. The list refers to its meshes and strings without owning them, so
 * the SampleMeshes and SampleTexts passed in must live as long as the frame is used. The sizes in
 * SampleSize change the load without touching the rest of the picture.
 */
#pragma once
// A hand-made run-like frame (track of boxes, the ball, rings, particles, a HUD) for looking at
// the renderer, the smoke suite and the render benchmark. Header-only: the test and bench
// binaries each include it.

#include "platform/render/drawList.hpp"
#include "platform/render/meshBuilders.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace platform::sample {

// Draws keep the raw pointers taken from these handles, so this object has to outlive any frame
// built from it. Meshes are shared between draws: the island sphere, scaled differently, also
// serves as the tree crown.
struct SampleMeshes {
    MeshPtr box = makeBevelledBox({2.2f, 0.6f, 2.2f}, 0.16f, 6);
    MeshPtr ball = makeUvSphere(0.5f, 40, 20);
    MeshPtr ring = makeTorus(1.35f, 0.09f, 48, 12);
    MeshPtr pillar = makeCylinder(0.5f, 1.f, 24);
    MeshPtr island = makeUvSphere(1.f, 20, 10);
    MeshPtr quad = makeQuad({1.f, 1.f});
    MeshPtr disc = makeCylinder(1.f, 0.02f, 32);
};

// Takes 0xRRGGBB and divides each byte by 255: 0xFF6F61 gives about (1, 0.435, 0.380). Alpha is
// passed through as given, without clamping.
inline glm::vec4 rgb(int hex, float alpha = 1.f) {
    return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
}

// Keeps the strings the UI items point into alive for as long as the frame is used.
struct SampleTexts {
    std::vector<std::string> strings;
    // The returned view points into the stored string, so the vector must not reallocate while
    // views are in use: a short string may hold its characters inside the object itself, and
    // moving it would leave the view dangling.
    std::string_view keep(std::string s) {
        strings.push_back(std::move(s));
        return strings.back();
    }
    // Room for 256 strings up front keeps them in place. One frame build keeps six, so one holder
    // serves 42 builds (252 strings) before the reserve runs out.
    SampleTexts() { strings.reserve(256); }
};

// With the defaults a frame holds 59 meshes (18 boxes, 3 rings, 36 scenery parts, the ball and its
// shadow), 62 billboards and 20 UI items.
struct SampleSize {
    int boxGroups = 9; // two boxes per group
    int scenery = 12;  // floating islands and pillars along the sides
    int particles = 60;
    int uiRepeats = 1; // copies of the HUD's button row (to load the UI batcher)
};

inline UiItem shape(glm::vec2 centre, glm::vec2 size, glm::vec4 color, SpriteShape s, float radius = 0.f) {
    UiItem item;
    item.kind = UiItemKind::shape;
    item.center = centre;
    item.size = size;
    item.color = color;
    item.sprite.shape = s;
    item.sprite.cornerRadius = radius;
    return item;
}

// The item stores a view of the characters, not a copy, so the value should come from
// SampleTexts::keep or be a literal.
inline UiItem text(glm::vec2 centre, glm::vec2 size, std::string_view value, float fontSize, glm::vec4 color,
                   TextAlign align = TextAlign::center, FontFace face = FontFace::text) {
    UiItem item;
    item.kind = UiItemKind::text;
    item.center = centre;
    item.size = size;
    item.text = value;
    item.fontSize = fontSize;
    item.color = color;
    item.align = align;
    item.face = face;
    return item;
}

inline void buildSampleFrame(FrameDrawList& frame, const SampleMeshes& meshes, SampleTexts& texts,
                             glm::ivec2 screen = {1080, 1920}, const SampleSize& size = {}) {
    // Everything below appends to the lists, so a reused frame has to be emptied first or the
    // scenes would pile up.
    frame.clear();
    frame.screenSize = screen;
    frame.hasCamera = true;

    const glm::vec3 ball{-2.f, 1.05f, 6.f};
    // The eye ends up at (0, 7.1, -2), 8 behind the ball, and looks at (0, 0, 13), 7 ahead of it.
    // Both follow the ball's z but not its x, so the track stays centred while the ball is over
    // the left box.
    const glm::vec3 eye = glm::vec3(0.f, 1.6f, ball.z) + glm::vec3(0.f, 5.5f, -8.f);
    const glm::vec3 target = glm::vec3(0.f, 0.f, ball.z + 7.f);
    frame.camera.position = eye;
    // The game looks along +z with +x on the right of the screen (a left-handed world seen from
    // behind), so the view mirrors x.
    frame.camera.view =
        glm::scale(glm::mat4(1.f), {-1.f, 1.f, 1.f}) * glm::lookAt(eye, target, {0.f, 1.f, 0.f});
    // The aspect ratio is width over height, 0.5625 by default, so neither side of the screen may
    // be zero.
    frame.camera.projection = glm::perspective(
        glm::radians(60.f), static_cast<float>(screen.x) / static_cast<float>(screen.y), 0.1f, 300.f);
    frame.camera.background = rgb(0xFFC9A3);
    frame.camera.backgroundTop = rgb(0xF2727F);
    // The fog shares the background colour, so distant objects fade into it.
    frame.fog = {true, glm::vec3(rgb(0xFFC9A3)), 18.f, 62.f};
    frame.light.direction = glm::normalize(glm::vec3(0.45f, -1.f, 0.6f));
    frame.light.color = glm::vec3(1.f, 0.96f, 0.9f);
    frame.light.intensity = 0.85f;
    frame.light.ambient = glm::vec3(0.52f, 0.46f, 0.5f);

    SurfaceMaterial boxMaterial;
    boxMaterial.color = rgb(0xFFF1DC);
    boxMaterial.gloss = 0.25f;
    boxMaterial.rim = 0.15f;
    // Groups stand 6 apart from z 0, so the default nine end at z 48. Every third one carries a
    // ring: groups 2, 5 and 8, at z 12, 30 and 48.
    for (int g = 0; g < size.boxGroups; ++g) {
        const float z = 6.f * static_cast<float>(g);
        for (float x : {-2.f, 2.f}) {
            MeshDraw d{meshes.box.get(), glm::translate(glm::mat4(1.f), {x, 0.f, z}), boxMaterial};
            frame.meshes.push_back(d);
        }
        if (g % 3 == 2) { // a ring standing over the right box
            SurfaceMaterial ring;
            ring.color = rgb(0xFF6F61);
            ring.emission = glm::vec3(0.25f, 0.06f, 0.04f);
            ring.gloss = 0.7f;
            glm::mat4 m = glm::translate(glm::mat4(1.f), {2.f, 1.8f, z});
            // The turn is multiplied in after the translation, so it acts about the ring's own
            // centre and leaves its position alone.
            m = glm::rotate(m, glm::radians(90.f), {1.f, 0.f, 0.f});
            frame.meshes.push_back({meshes.ring.get(), m, ring});
        }
    }
    for (int i = 0; i < size.scenery; ++i) {
        // Even pieces go left and odd ones right, while the remainders of 3 and 4 vary distance
        // and height. Piece 0 sits at (-9, -3, 8), piece 1 at (11, -2, 15) and piece 2 at (-13,
        // -1, 22).
        const float side = i % 2 ? 1.f : -1.f;
        const float z = 8.f + 7.f * static_cast<float>(i);
        SurfaceMaterial rock;
        rock.color = rgb(0xE9A27C);
        rock.secondaryColor = rgb(0xC9775E);
        rock.pattern = SurfacePattern::bands;
        rock.patternScale = 3.f;
        // This matrix holds the position alone. The island's scale goes into a separate result, so
        // the tree and trunk placed from it below keep their offsets in world units and aren't
        // stretched by 2.4.
        glm::mat4 m = glm::translate(glm::mat4(1.f), {side * (9.f + (i % 3) * 2.f), -3.f + (i % 4), z});
        frame.meshes.push_back({meshes.island.get(), glm::scale(m, {2.4f, 1.2f, 2.4f}), rock});
        SurfaceMaterial tree;
        tree.color = rgb(0x7FC98B);
        tree.gloss = 0.1f;
        frame.meshes.push_back(
            {meshes.island.get(), glm::scale(glm::translate(m, {0.f, 2.2f, 0.f}), {1.1f, 1.3f, 1.1f}), tree});
        SurfaceMaterial trunk;
        trunk.color = rgb(0x9A6A52);
        frame.meshes.push_back({meshes.pillar.get(),
                                glm::scale(glm::translate(m, {0.f, 1.2f, 0.f}), {0.25f, 1.2f, 0.25f}),
                                trunk});
    }

    SurfaceMaterial ballMaterial;
    ballMaterial.color = rgb(0xFFFFFF);
    ballMaterial.secondaryColor = rgb(0xE8505B);
    ballMaterial.pattern = SurfacePattern::stripes;
    ballMaterial.patternScale = 4.f;
    ballMaterial.gloss = 0.9f;
    ballMaterial.rim = 0.35f;
    ballMaterial.emission = glm::vec3(0.06f);
    frame.meshes.push_back({meshes.ball.get(), glm::translate(glm::mat4(1.f), ball), ballMaterial});

    SurfaceMaterial shadow;
    shadow.color = rgb(0x8A4A50, 0.22f);
    shadow.transparent = true;
    shadow.unlit = true;
    // The box is 0.6 high around y 0, so its top is at 0.3. The disc lies slightly above that,
    // which keeps the two surfaces from fighting over depth.
    const glm::mat4 shadowModel = glm::translate(glm::mat4(1.f), {ball.x, 0.32f, ball.z});
    frame.meshes.push_back({meshes.disc.get(), glm::scale(shadowModel, glm::vec3(0.55f)), shadow});

    Billboard glow;
    glow.position = ball;
    glow.size = 1.9f;
    glow.color = rgb(0xFFE7B0, 0.4f);
    frame.billboards.push_back(glow);

    // The landing burst under the ball and a trail of sparks behind it.
    for (int i = 0; i < size.particles; ++i) {
        // Progress runs from 0 up to, but not including, 1. It drives the angle through three
        // turns, and the remainders of its multiples spread radius, height and size without a
        // random source. For particle 15 of 60, t is 0.25, the angle 270 degrees, the radius 0.6 +
        // 0.9 * 0.75 = 1.275 and the size 0.23.
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, size.particles));
        const float angle = t * 6.2831853f * 3.f;
        Billboard b;
        const float radius = 0.6f + 0.9f * std::fmod(t * 7.f, 1.f);
        b.position =
            glm::vec3(2.f, 0.45f, 12.f) +
            glm::vec3(std::cos(angle) * radius, 0.2f * std::fmod(t * 13.f, 1.f), std::sin(angle) * radius);
        b.size = 0.18f + 0.2f * std::fmod(t * 5.f, 1.f);
        // Colour and shape repeat on different cycles, 3 and 4, so the combinations recur after 12
        // particles.
        b.color = i % 3 ? rgb(0xFFFFFF, 0.9f) : rgb(0xFFD36E, 0.9f);
        b.shape = i % 4 == 0 ? BillboardShape::spark : BillboardShape::softDot;
        b.rotation = angle;
        frame.billboards.push_back(b);
    }
    Billboard ringPulse;
    // Same x and z as the centre of the particles above, over the right box of group 2.
    ringPulse.position = glm::vec3(2.f, 0.5f, 12.f);
    ringPulse.size = 2.8f;
    ringPulse.shape = BillboardShape::ring;
    ringPulse.color = rgb(0xFFFFFF, 0.7f);
    frame.billboards.push_back(ringPulse);

    frame.fullScreen.enabled = true;
    // The tint has no opacity at the top and 12 percent at the bottom.
    frame.fullScreen.colorTop = rgb(0xFFFFFF, 0.f);
    frame.fullScreen.colorBottom = rgb(0xFF9A7A, 0.12f);
    frame.fullScreen.vignette = 0.15f;

    const float sx = static_cast<float>(screen.x) / 1080.f;
    const float sy = static_cast<float>(screen.y) / 1920.f;
    const auto at = [&](float x, float y) { return glm::vec2(x * sx, y * sy); };
    // Positions stretch with each axis, but sizes use the smaller ratio so that shapes keep their
    // proportions. On 1080 by 2400, sy is 1.25 and s is 1: the score moves up from y 1700 to 2125
    // and stays the same size.
    const float s = std::min(sx, sy);
    const glm::vec4 white = rgb(0xFFFFFF);
    const glm::vec4 ink = rgb(0x5B3A4A);

    // Score and coins.
    frame.ui.push_back(text(at(540, 1700), glm::vec2(600, 220) * s, texts.keep("128"), 190 * s, white));
    UiItem coin = shape(at(800, 1795), glm::vec2(64, 64) * s, rgb(0xFFC93C), SpriteShape::circle);
    coin.sprite.gradient = GradientDirection::vertical;
    coin.sprite.gradientColor = rgb(0xFFF2B0);
    frame.ui.push_back(coin);
    frame.ui.push_back(
        text(at(935, 1795), glm::vec2(190, 80) * s, texts.keep("1,250"), 54 * s, white, TextAlign::left));

    // Repeats land on the same spot, six items a time. They add batching load without new layout,
    // though the translucent ones build up; 0 leaves the buttons out.
    for (int r = 0; r < size.uiRepeats; ++r) {
        // Pause button, top left.
        UiItem pause =
            shape(at(110, 1790), glm::vec2(130, 130) * s, rgb(0xFFFFFF, 0.85f), SpriteShape::roundedRect, 36);
        // The size was already multiplied by s, but the corner radius was given in layout units,
        // so the factor travels with the item.
        pause.scale = s;
        frame.ui.push_back(pause);
        UiItem pauseIcon = shape(at(110, 1790), glm::vec2(54, 54) * s, ink, SpriteShape::icon);
        pauseIcon.sprite.icon = 0xF04C;
        frame.ui.push_back(pauseIcon);

        // Steering buttons, bottom corners, half transparent with arrows.
        for (float side : {-1.f, 1.f}) {
            // The pads are centred at x 195 and 885, mirrored about the middle of the 1080 layout.
            const glm::vec2 c = at(540 + side * 345, 250);
            UiItem pad =
                shape(c, glm::vec2(320, 320) * s, rgb(0xFFFFFF, 0.32f), SpriteShape::roundedRect, 70);
            pad.scale = s;
            pad.sprite.gradient = GradientDirection::vertical;
            pad.sprite.gradientColor = rgb(0xFFFFFF, 1.6f);
            frame.ui.push_back(pad);
            UiItem arrow = shape(c, glm::vec2(120, 120) * s, rgb(0xFFFFFF, 0.95f), SpriteShape::icon);
            arrow.sprite.icon = side < 0 ? 0xF053 : 0xF054;
            frame.ui.push_back(arrow);
        }
    }

    // A card: title in two scripts, a countdown ring with a radial fill, a button with an icon.
    const float cy = 1210;
    UiItem card =
        shape(at(540, cy), glm::vec2(760, 470) * s, rgb(0xFFFFFF, 0.9f), SpriteShape::roundedRect, 56);
    card.scale = s;
    frame.ui.push_back(card);
    frame.ui.push_back(
        text(at(540, cy + 165), glm::vec2(700, 80) * s, texts.keep("Keep hopping!"), 60 * s, ink));
    frame.ui.push_back(text(at(540, cy + 95), glm::vec2(700, 60) * s, texts.keep("Продолжить игру?"), 44 * s,
                            rgb(0x8A6A78)));

    UiItem track = shape(at(540, cy - 25), glm::vec2(150, 150) * s, rgb(0xF2D7CF), SpriteShape::ring);
    track.sprite.thickness = 16;
    track.scale = s;
    frame.ui.push_back(track);
    // Copied once thickness and scale are set, so the coloured arc matches the ring beneath it.
    UiItem timer = track;
    timer.color = rgb(0xFF6F61);
    timer.fill = FillMethod::radial360;
    timer.fillAmount = 0.68f;
    timer.fillOrigin = 2;
    frame.ui.push_back(timer);
    frame.ui.push_back(
        text(at(540, cy - 25), glm::vec2(120, 110) * s, texts.keep("4"), 80 * s, rgb(0xFF6F61)));

    UiItem play =
        shape(at(540, cy - 165), glm::vec2(440, 120) * s, rgb(0xFF7A59), SpriteShape::roundedRect, 60);
    play.scale = s;
    play.sprite.gradient = GradientDirection::vertical;
    play.sprite.gradientColor = rgb(0xFFC2A0);
    frame.ui.push_back(play);
    UiItem playIcon = shape(at(375, cy - 165), glm::vec2(44, 44) * s, white, SpriteShape::icon);
    playIcon.sprite.icon = 0xF04B;
    frame.ui.push_back(playIcon);
    frame.ui.push_back(
        text(at(575, cy - 165), glm::vec2(340, 100) * s, texts.keep("CONTINUE"), 52 * s, white));

    // Progress bar with a horizontal fill.
    frame.ui.push_back(
        shape(at(540, 1545), glm::vec2(560, 30) * s, rgb(0xFFFFFF, 0.4f), SpriteShape::roundedRect, 15));
    // The background was pushed as a temporary, so its scale is set in place; this must come
    // before another item is pushed.
    frame.ui.back().scale = s;
    UiItem bar = shape(at(540, 1545), glm::vec2(560, 30) * s, white, SpriteShape::roundedRect, 15);
    bar.scale = s;
    bar.fill = FillMethod::horizontal;
    // The bar keeps the full size of its background and the fill decides how much shows: 0.45 of
    // 560 is 252 layout units.
    bar.fillAmount = 0.45f;
    frame.ui.push_back(bar);
}

} // namespace platform::sample
