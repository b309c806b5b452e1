#include "game/content/soundLibrary.hpp"

#include "platform/audio/audioOutput.hpp"
#include "platform/audio/clipCache.hpp"
#include "platform/core/fileCache.hpp"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game {

namespace {

// Renders the music loops one after another on one thread: two renders at once would double
// the render's scratch memory (several times the clip) and a player hears no difference. When
// the process ends the render under way is finished and the queued ones are dropped (nobody is
// left to hear them), then the thread is joined.
class MusicRenderer {
  public:
    MusicRenderer() : thread_([this] { run(); }) {}
    ~MusicRenderer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            queue_.clear();
        }
        wake_.notify_one();
        thread_.join();
    }
    MusicRenderer(const MusicRenderer&) = delete;
    MusicRenderer& operator=(const MusicRenderer&) = delete;

    std::shared_future<platform::AudioClipPtr> render(MusicId id) {
        std::packaged_task<platform::AudioClipPtr()> task([id] {
            const std::string_view name = musicName(id);
            std::vector<platform::AudioClip> clips =
                platform::cachedClips("music-" + std::string(name), platform::ContentHash().add(name).value(),
                                      [id] { return std::vector<platform::AudioClip>{renderMusic(id)}; });
            return clips.size() == 1 ? std::make_shared<const platform::AudioClip>(std::move(clips[0]))
                                     : std::make_shared<const platform::AudioClip>(renderMusic(id));
        });
        auto result = task.get_future().share();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }

  private:
    void run() {
        for (;;) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty()) return;
            auto task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<platform::AudioClipPtr()>> queue_;
    bool closing_ = false;
    std::thread thread_; // last: it starts once everything it uses exists
};

// Start-up may render the effects on a worker thread while the main thread asks for them. A
// loop's slot holds its render from the moment it is queued until it is done, so it is never
// rendered twice at once; after that only the scenes that play it keep it (a loop is several
// megabytes), and a later scene that asks again gets it back from the file cache. Without a file
// cache (tests, benchmarks) getting it back would mean rendering it again, so it is kept.
struct MusicSlot {
    std::shared_future<platform::AudioClipPtr> pending;
    std::weak_ptr<const platform::AudioClip> made;
    platform::AudioClipPtr kept; // only while there is no file cache to read it back from
};

struct Cache {
    std::mutex mutex;
    std::array<platform::AudioClipPtr, allSoundIds.size()> sounds;
    std::array<MusicSlot, allMusicIds.size()> music;
    MusicRenderer musicRenderer; // last: finishes and joins before the slots go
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
    for (MusicSlot& other : c.music)
        if (other.pending.valid() &&
            other.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            other.made = other.pending.get();
            if (platform::FileCache::directory().empty()) other.kept = other.pending.get();
            other.pending = {};
        }
    MusicSlot& slot = c.music[index];
    const bool heard = platform::AudioOutput::heard();
    // A silent stand-in made while nobody listened is not handed to a listener.
    if (platform::AudioClipPtr clip = slot.made.lock(); clip && (!heard || !clip->samples.empty()))
        return clip;
    if (slot.pending.valid()) return platform::AudioClipFuture(slot.pending);
    if (!heard) {
        // Nobody listens: a silent loop of the same length keeps every source's timing.
        auto silent = std::make_shared<const platform::AudioClip>(silentMusic(id));
        slot.made = silent;
        return silent;
    }
    slot.pending = c.musicRenderer.render(id);
    return platform::AudioClipFuture(slot.pending);
}

platform::AudioClipPtr SoundLibrary::get(MusicId id) {
    return later(id).get();
}

void SoundLibrary::warmUpInBackground() {
    struct Worker {
        std::thread thread;
        ~Worker() {
            if (thread.joinable()) thread.join();
        }
    };
    // Statics go in the reverse order of their making: the cache is made before the worker, so
    // at exit the worker is joined while the cache it fills is still there.
    cache();
    static Worker worker;
    static std::once_flag started;
    std::call_once(started, [] { worker.thread = std::thread([] { warmUp(); }); });
}

void SoundLibrary::warmUp() {
    // All effects in one file cache entry: read back in one go at every start but the first.
    std::vector<platform::AudioClip> clips =
        platform::cachedClips("sounds", platform::ContentHash().addNumber(allSoundIds.size()).value(), [] {
            std::vector<platform::AudioClip> made;
            for (SoundId id : allSoundIds)
                made.push_back(renderSound(id));
            return made;
        });
    if (clips.size() == allSoundIds.size()) {
        auto& c = cache();
        std::lock_guard lock(c.mutex);
        for (size_t i = 0; i < clips.size(); ++i)
            if (!c.sounds[i]) c.sounds[i] = std::make_shared<const platform::AudioClip>(std::move(clips[i]));
    }
    for (SoundId id : allSoundIds)
        get(id);
}

} // namespace game
