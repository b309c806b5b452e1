/*
 * Builds the hidden frames that the home menu's windows and small dialogs are filled into. Both
 * builders stretch a root object over its parent, give it sounds through one shared helper, lay
 * down a shade and a card, attach a translated heading and switch the root off before returning.
 * The window builder also adds a title band, a WindowFill that drives opening and closing, and a
 * close button tied to that animation. Callers receive pointers to the parts and put their own
 * content into the returned content area or card.
 */
#include "game/scenes/home/windows.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/language/translatedText.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/windows/windowFill.hpp"
#include "game/windows/windowOpening.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/ui/image.hpp"

namespace game {

namespace {

// ---- Window tuning ---------------------------------------------------------------------------
// A quarter of a second to open or to close: quick enough never to feel slow to a returning
// player, long enough to read as the card arriving.
constexpr float windowOpenSpeed = 4.f;
constexpr glm::vec4 windowShade{0.08f, 0.09f, 0.16f, 0.6f};
constexpr glm::vec4 titleBandColor{1.f, 0.45f, 0.33f, 1.f};
constexpr float closeButtonDiameter = 140.f;
constexpr float soundVolume = 0.8f;

// The AudioSource is created first because the WindowSounds on the same object needs a reference
// to it. With a null `sfx` the gate reference is simply not set, which leaves that link to the
// caller.
WindowSounds& addWindowSounds(GameObject& object, SoundEffectGate* sfx) {
    AudioSource& source = object.addComponent<AudioSource>();
    source.setVolume(soundVolume);
    WindowSounds& sounds = object.addComponent<WindowSounds>();
    sounds.audioplayer = Ref<AudioSource>(source);
    sounds.openingSound = SoundLibrary::get(SoundId::windowOpen);
    sounds.closingSound = SoundLibrary::get(SoundId::windowClose);
    if (sfx) sounds.soundEffects = Ref<SoundEffectGate>(*sfx);
    return sounds;
}

} // namespace

HomeWindow buildHomeWindow(Transform& canvas, std::string name, std::string title, std::string titleKey,
                           SoundEffectGate* sfx) {
    using namespace ui;
    HomeWindow built;
    GameObject& window = createGameObject(std::move(name), &canvas);
    stretch(window.transform());
    built.window = &window;
    built.sounds = &addWindowSounds(window, sfx);

    GameObject& background = createGameObject("Background_graphic", &window.transform());
    stretch(background.transform());
    Image& shadeLayer = ui::shade(background.transform(), "Shade");
    shadeLayer.color = windowShade;
    Image& card = panel(background.transform(), "Card", centered(windowLayout::cardSize), palette::paper);
    // Positions count from the card's centre, so the band is lifted by half the height difference:
    // (1560 - 200) / 2 = 680. It then spans 580 to 780, flush with the card's top edge at 780.
    Image& band = panel(background.transform(), "Title_band",
                        centered({windowLayout::cardSize.x, windowLayout::titleBand},
                                 {0.f, (windowLayout::cardSize.y - windowLayout::titleBand) / 2.f}),
                        titleBandColor);
    WindowFill& animation = background.addComponent<WindowFill>();
    animation.graphic1 = Ref<Image>(shadeLayer);
    animation.graphic2 = Ref<Image>(card);
    animation.graphic3 = Ref<Image>(band);
    animation.speed = windowOpenSpeed;
    built.animation = &animation;

    // A sibling of the background rather than its child, so it can stay inactive while the
    // background's layers fill. Creating it second keeps it at child index 1.
    GameObject& inner = group(window.transform(), "Inner_panel", centered(windowLayout::cardSize));
    built.innerPanel = &inner;
    Text& heading =
        label(inner.transform(), "Title", std::move(title),
              centered({windowLayout::cardSize.x - 2.f * closeButtonDiameter, windowLayout::titleBand},
                       {0.f, (windowLayout::cardSize.y - windowLayout::titleBand) / 2.f}),
              titleSize * 0.85f, palette::white);
    TranslatedText::attach(heading, std::move(titleKey));
    built.title = &heading;
    // Measured from the card's top right corner: (200 - 140) / 2 = 30 units down, which centres
    // the button vertically in the title band.
    Button& close =
        roundButton(inner.transform(), "Close", icons::close, closeButtonDiameter, {1.f, 1.f},
                    {-30.f, -(windowLayout::titleBand - closeButtonDiameter) / 2.f}, palette::ink);
    // The capture refers to the component itself, so it does not dangle when this function
    // returns. The handler starts the closing animation and does not deactivate the window
    // directly.
    close.onClick.add(&animation, [&animation] {
        animation.closeWindowGraphic();
        closeHomeWindow();
    });
    built.closeButton = &close;
    // The content is 920 by 1300 and sits 100 units below the card's centre, leaving a 30 unit
    // margin on all four sides of the body under the band.
    GameObject& content = group(inner.transform(), "Content",
                                centered(windowLayout::contentSize, {0.f, -windowLayout::titleBand / 2.f}));
    built.content = &content.transform();

    inner.setActive(false); // shown by the animation as it opens
    window.setActive(false);
    return built;
}

// Unlike a home window, this frame gets no WindowFill and no close button, so the caller adds the
// buttons and decides when the dialog is shown or hidden.
DialogFrame buildDialogFrame(Transform& parent, std::string name, std::string title, std::string titleKey,
                             glm::vec2 cardSize, SoundEffectGate* sfx) {
    using namespace ui;
    DialogFrame built;
    GameObject& dialog = createGameObject(std::move(name), &parent);
    stretch(dialog.transform());
    built.dialog = &dialog;
    built.sounds = &addWindowSounds(dialog, sfx);
    ui::shade(dialog.transform());
    Image& card = panel(dialog.transform(), "Card", centered(cardSize), palette::paper);
    built.card = &card.transform();
    // Hangs from the card's top edge, occupying 40 to 150 units below it with 40 units free at
    // each side; body content should start lower than that.
    Text& heading = label(card.transform(), "Title", std::move(title),
                          at({0.5f, 1.f}, {0.f, -40.f}, {cardSize.x - 80.f, 110.f}), titleSize * 0.75f);
    TranslatedText::attach(heading, std::move(titleKey));
    built.title = &heading;
    dialog.setActive(false);
    return built;
}

} // namespace game
