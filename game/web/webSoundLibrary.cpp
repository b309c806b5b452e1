// The sound library of the web build. The page has no threads of its own, so the clips are
// rendered by the page's sound worker (web/shell/clipWorker.js: an instance of this same module on
// a worker thread) and arrive between frames as finished samples. Effects are asked for at
// start-up (warmUpInBackground); a music loop when a scene first asks for it `later`, its source
// staying silent until it is there. Without a worker (or when it fails) a clip is rendered
// between frames instead, once the first frames are on screen. Asking for a clip outright (get)
// renders it at once when it has not arrived yet.
#include "game/content/soundLibrary.hpp"
#include "platform/app/web/webIdleTasks.hpp"

#include <array>
#include <cstdint>
#include <emscripten.h>
#include <future>
#include <memory>

namespace game {
namespace {

enum ClipKind : int { effectKind = 0, musicKind = 1 };

struct MusicSlot {
    std::promise<platform::AudioClipPtr> promise;
    std::shared_future<platform::AudioClipPtr> future;
    platform::AudioClipPtr clip;
};

struct Cache {
    std::array<platform::AudioClipPtr, allSoundIds.size()> sounds;
    std::array<std::unique_ptr<MusicSlot>, allMusicIds.size()> music;
    std::shared_ptr<platform::AudioClip> arriving; // between hoplineClipArrived and hoplineClipFilled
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

// What the worker's instance hands back: where its rendered clip lies in its own memory.
struct RenderedClip {
    const int16_t* samples = nullptr;
    int32_t sampleCount = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
};

// clang-format off
EM_JS(int, hoplineAskClipWorker, (int kind, int id, int renderFunction), {
    return Module.hoplineClipWorker && Module.hoplineClipWorker.render(kind, id, renderFunction) ? 1 : 0;
});
// clang-format on

} // namespace
} // namespace game

// Runs in the worker's instance only (it is called there through the function table).
extern "C" EMSCRIPTEN_KEEPALIVE const game::RenderedClip* hoplineClipRender(int kind, int id) {
    static platform::AudioClip clip;
    static game::RenderedClip out;
    clip = kind == game::musicKind ? game::renderMusic(static_cast<game::MusicId>(id))
                                   : game::renderSound(static_cast<game::SoundId>(id));
    out = {clip.samples.data(), static_cast<int32_t>(clip.samples.size()), clip.sampleRate, clip.channels};
    return &out;
}

namespace game {
namespace {

bool askWorker(ClipKind kind, int id) {
    const auto render = reinterpret_cast<uintptr_t>(&hoplineClipRender);
    return hoplineAskClipWorker(kind, id, static_cast<int>(render)) == 1;
}

void renderOnPage(ClipKind kind, int id) {
    if (kind == musicKind) {
        MusicSlot* slot = cache().music[static_cast<size_t>(id)].get();
        if (slot) platform::WebIdleTasks::post([slot, id] { renderInto(*slot, static_cast<MusicId>(id)); });
    } else {
        platform::WebIdleTasks::post([id] { SoundLibrary::get(static_cast<SoundId>(id)); });
    }
}

bool stillWanted(ClipKind kind, int id) {
    if (id < 0) return false;
    if (kind == musicKind)
        return static_cast<size_t>(id) < allMusicIds.size() && cache().music[static_cast<size_t>(id)] &&
               !cache().music[static_cast<size_t>(id)]->clip;
    return static_cast<size_t>(id) < allSoundIds.size() && !cache().sounds[static_cast<size_t>(id)];
}

MusicSlot& slotFor(MusicId id) {
    auto& owned = cache().music[static_cast<size_t>(id)];
    if (!owned) {
        owned = std::make_unique<MusicSlot>();
        owned->future = owned->promise.get_future().share();
        if (!askWorker(musicKind, static_cast<int>(id))) renderOnPage(musicKind, static_cast<int>(id));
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
        if (!askWorker(effectKind, static_cast<int>(id))) renderOnPage(effectKind, static_cast<int>(id));
}

void SoundLibrary::warmUp() {
    for (SoundId id : allSoundIds)
        get(id);
}

} // namespace game

// The page's side of the worker (clipWorker.js): a clip has arrived; where its samples go, or
// null when it is no longer wanted (it was rendered here meanwhile).
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* hoplineClipArrived(int kind, int id, int sampleCount, int sampleRate,
                                                            int channels) {
    using namespace game;
    const auto clipKind = static_cast<ClipKind>(kind);
    if (!stillWanted(clipKind, id) || sampleCount <= 0 || sampleRate <= 0 || (channels != 1 && channels != 2))
        return nullptr;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::string(clipKind == musicKind ? musicName(static_cast<MusicId>(id))
                                                   : soundName(static_cast<SoundId>(id)));
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples.resize(static_cast<size_t>(sampleCount));
    cache().arriving = clip;
    return clip->samples.data();
}

// Its samples are in place: the clip takes its slot (1), unless it was made here meanwhile (0).
extern "C" EMSCRIPTEN_KEEPALIVE int hoplineClipFilled(int kind, int id) {
    using namespace game;
    std::shared_ptr<platform::AudioClip> clip = std::move(cache().arriving);
    const auto clipKind = static_cast<ClipKind>(kind);
    if (!clip || !stillWanted(clipKind, id)) return 0;
    if (clipKind == musicKind) {
        MusicSlot& slot = *cache().music[static_cast<size_t>(id)];
        slot.clip = std::move(clip);
        slot.promise.set_value(slot.clip);
    } else {
        cache().sounds[static_cast<size_t>(id)] = std::move(clip);
    }
    return 1;
}

// The worker could not make it: made here, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void hoplineClipFailed(int kind, int id) {
    using namespace game;
    const auto clipKind = static_cast<ClipKind>(kind);
    if (stillWanted(clipKind, id)) renderOnPage(clipKind, id);
}
