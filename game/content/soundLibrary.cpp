#include "game/content/soundLibrary.hpp"

#include <array>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace game {

namespace {

// Start-up may render the effects on a worker thread while the main thread asks for them, and
// each music loop is rendered on a thread of its own. A loop's slot holds its render from the
// moment it starts, so it is never rendered twice; being the last owner of that render, the
// cache waits for it when the process ends.
struct Cache {
    std::mutex mutex;
    std::array<platform::AudioClipPtr, allSoundIds.size()> sounds;
    std::array<std::shared_future<platform::AudioClipPtr>, allMusicIds.size()> music;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

template <typename Id, typename Slots, typename Render>
platform::AudioClipPtr cached(Id id, Slots& slots, Render render) {
    auto& c = cache();
    const auto index = static_cast<size_t>(id);
    {
        std::lock_guard lock(c.mutex);
        if (index < slots.size() && slots[index]) return slots[index];
    }
    // Render outside the lock: a long music render must not hold up the effects.
    auto clip = std::make_shared<const platform::AudioClip>(render(id));
    std::lock_guard lock(c.mutex);
    if (index >= slots.size()) return clip;
    if (!slots[index]) slots[index] = std::move(clip);
    return slots[index];
}

} // namespace

platform::AudioClipPtr SoundLibrary::get(SoundId id) {
    return cached(id, cache().sounds, renderSound);
}

platform::AudioClipFuture SoundLibrary::later(MusicId id) {
    auto& c = cache();
    const auto index = static_cast<size_t>(id);
    if (index >= c.music.size()) return {};
    std::lock_guard lock(c.mutex);
    std::shared_future<platform::AudioClipPtr>& slot = c.music[index];
    if (!slot.valid())
        slot = std::async(std::launch::async, [id] {
                   return std::make_shared<const platform::AudioClip>(renderMusic(id));
               }).share();
    return platform::AudioClipFuture(slot);
}

platform::AudioClipPtr SoundLibrary::get(MusicId id) {
    return later(id).get();
}

platform::AudioClipPtr SoundLibrary::find(std::string_view name) {
    for (SoundId id : allSoundIds)
        if (soundName(id) == name) return get(id);
    for (MusicId id : allMusicIds)
        if (musicName(id) == name) return get(id);
    return nullptr;
}

void SoundLibrary::warmUpInBackground() {
    struct Worker {
        std::thread thread;
        ~Worker() {
            if (thread.joinable()) thread.join();
        }
    };
    static Worker worker;
    static std::once_flag started;
    std::call_once(started, [] {
        cache(); // built before the worker, so it is destroyed after the worker is joined
        worker.thread = std::thread([] { warmUp(); });
    });
}

void SoundLibrary::warmUp() {
    for (SoundId id : allSoundIds)
        get(id);
}

} // namespace game
