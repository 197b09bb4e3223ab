// Private to the renderer: scaled copies resampled ahead of their first
// draw. A scene change shows a whole new scene at once, and resampling its
// window-sized pictures in the frame that first shows them took several
// frames' time. The cache queues them here as soon as the new scene is
// known; worker threads resample them while the old scene is still drawn
// (the page's build has no threads: there the cache runs one a frame).
//
// Threads: every call is made on the thread that draws. A queued job's
// source pixels must stay unchanged, and its output untouched, until the
// job is finished or cancelled (the cache cancels a texture's jobs before
// its pixels go).
#pragma once

#include "engine/render/PixelKernels.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

namespace engine {

class CopyMaker {
public:
    // One copy to make: `source` resampled to the size of `out`, mirrored
    // (kMirrorX, kMirrorY; never turned) and with `alpha` applied.
    struct Job {
        const void* owner = nullptr; // the texture, for look-ups and cancelling
        const SDL_Surface* source = nullptr;
        SDL_Surface* out = nullptr;
        int orientation = 0;
        std::uint8_t alpha = 255;
        // Filled with the output's row spans when set.
        std::shared_ptr<std::vector<pixels::RowSpan>> spans;
    };

    CopyMaker();
    // Waits for the job being made; queued ones are dropped with their
    // outputs (cancel them first to free those).
    ~CopyMaker();
    CopyMaker(const CopyMaker&) = delete;
    CopyMaker& operator=(const CopyMaker&) = delete;

    // Queues `job`; it is made on the worker, or by runOne() without one.
    void add(const Job& job);
    // The job of `owner` making a w x h copy in `orientation` with `alpha`,
    // finished here (waited for, or made now when not started) and taken
    // off the queue; false when there is none.
    bool take(const void* owner, int w, int h, int orientation, std::uint8_t alpha, Job& job);
    // True when a job of `owner` for that copy is queued, made or finished.
    bool has(const void* owner, int w, int h, int orientation, std::uint8_t alpha) const;
    // Takes every finished job off the queue.
    std::vector<Job> takeFinished();
    // Takes every job of `owner` (every job when null) off the queue,
    // waiting for one being made; their outputs are the caller's to free.
    std::vector<Job> cancel(const void* owner);
    // Makes the oldest queued job here, if any (the build without threads).
    void runOne();
    bool hasThread() const;
    bool empty() const;

    // Makes one job's copy (the resampling itself; any thread).
    static void make(const Job& job);

private:
    enum class State { Queued, Running, Done };
    struct Entry {
        Job job;
        State state = State::Queued;
    };
    void work();
    // The entry of that job, or the end (the mutex held).
    std::deque<std::unique_ptr<Entry>>::const_iterator find(const void* owner, int w, int h, int orientation,
                                                             std::uint8_t alpha) const;
    // Waits until `entry` is done, making it here when still queued.
    void finish(std::unique_lock<std::mutex>& lock, Entry& entry);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Entry>> m_entries;
    bool m_stopping = false;
#if !defined(__EMSCRIPTEN__)
    std::vector<std::thread> m_workers;
#endif
};

} // namespace engine
