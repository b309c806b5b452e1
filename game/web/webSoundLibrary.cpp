// The sound library of the web build, where the page has no threads: effects are rendered on
// first use or between frames (warmUpInBackground), and a music loop asked for `later` is
// rendered between frames once the first frames are on screen, its source staying silent until
// then, so no frame waits for music. Asking for a loop's clip outright renders it at once.
#include "game/content/soundLibrary.hpp"
#include "platform/app/web/webIdleTasks.hpp"

#include <array>
#include <future>
#include <memory>

namespace game {
namespace {

struct MusicSlot {
    std::promise<platform::AudioClipPtr> promise;
    std::shared_future<platform::AudioClipPtr> future;
    platform::AudioClipPtr clip;
};

struct Cache {
    std::array<platform::AudioClipPtr, allSoundIds.size()> sounds;
    std::array<std::unique_ptr<MusicSlot>, allMusicIds.size()> music;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

void renderInto(MusicSlot& slot, MusicId id) {
    if (slot.clip) return;
    slot.clip = std::make_shared<const platform::AudioClip>(renderMusic(id));
    slot.promise.set_value(slot.clip);
}

MusicSlot& slotFor(MusicId id) {
    auto& owned = cache().music[static_cast<size_t>(id)];
    if (!owned) {
        owned = std::make_unique<MusicSlot>();
        owned->future = owned->promise.get_future().share();
        MusicSlot* slot = owned.get();
        platform::WebIdleTasks::post([slot, id] { renderInto(*slot, id); });
    }
    return *owned;
}

} // namespace

platform::AudioClipPtr SoundLibrary::get(SoundId id) {
    const auto index = static_cast<size_t>(id);
    auto& slots = cache().sounds;
    if (index >= slots.size()) return std::make_shared<const platform::AudioClip>(renderSound(id));
    if (!slots[index]) slots[index] = std::make_shared<const platform::AudioClip>(renderSound(id));
    return slots[index];
}

platform::AudioClipFuture SoundLibrary::later(MusicId id) {
    if (static_cast<size_t>(id) >= allMusicIds.size()) return {};
    MusicSlot& slot = slotFor(id);
    if (slot.clip) return platform::AudioClipFuture(slot.clip);
    return platform::AudioClipFuture(slot.future);
}

platform::AudioClipPtr SoundLibrary::get(MusicId id) {
    if (static_cast<size_t>(id) >= allMusicIds.size()) return {};
    MusicSlot& slot = slotFor(id);
    renderInto(slot, id);
    return slot.clip;
}

void SoundLibrary::warmUpInBackground() {
    static bool started = false;
    if (started) return;
    started = true;
    for (SoundId id : allSoundIds)
        platform::WebIdleTasks::post([id] { get(id); });
}

void SoundLibrary::warmUp() {
    for (SoundId id : allSoundIds)
        get(id);
}

} // namespace game
