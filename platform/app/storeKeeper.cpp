/*
 * Flushes the active store when focus is lost and when a scene has loaded, and after a load puts a
 * notice on screen if the store keeps its state for this session only.
 */
#include "platform/app/storeKeeper.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/inputModule.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace platform {
namespace {

// Null falls back to the built-in line; asked anew for each notice.
StoreKeeper::TextSource notSavingTextSource = nullptr;

void showNotSaving(Engine& engine) {
    GameObject& canvas = engine.createGameObject(StoreKeeper::noticeObjectName);
    canvas.addComponent<Canvas>().sortOrder = 1000; // above everything the game draws
    GameObject& line = engine.createGameObject("Text", &canvas.transform());
    Transform& rect = line.transform();
    // Anchored along the top edge and stretched sideways: the width is the parent's less 40, so
    // 800 gives 760, with 20 left on each side.
    rect.anchorMin = {0.f, 1.f};
    rect.anchorMax = {1.f, 1.f};
    rect.pivot = {0.5f, 1.f};
    rect.anchoredPosition = {0.f, -20.f};
    rect.sizeDelta = {-40.f, 90.f};
    Text& text = line.addComponent<Text>();
    text.text = notSavingTextSource ? notSavingTextSource() : StoreKeeper::notSavingText;
    text.fontSize = 34.f;
    text.color = {1.f, 0.85f, 0.3f, 1.f};
}

} // namespace

void StoreKeeper::setNotSavingText(TextSource source) {
    notSavingTextSource = source;
}

void StoreKeeper::processInput() {
    for (const bool gained : input_.focusChanges())
        if (!gained) Store::active().flush();
}

void StoreKeeper::sceneLoaded() {
    Store& store = Store::active();
    store.flush();
    if (store.sessionOnly()) showNotSaving(Engine::current());
}

} // namespace platform
