// CopyMaker: scaled copies made ahead on a worker thread.
#include "engine/render/CopyMaker.h"

#include "engine/render/CopyCache.h"
#include "engine/render/PixelKernels.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

#if !defined(__EMSCRIPTEN__)
// Workers: a few, so that the small pictures of a scene are not made after
// its background (which the stretch itself cuts into bands on more cores),
// and a core left for drawing.
int workersFor()
{
    // `hardware_concurrency` may return 0 when the count is unknown; that is raised to 1, and the
    // clamp still gives one worker. Two cores also give 1, three give 2, and eight give 3.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores - 1, 1, 3);
}
#endif

} // namespace

CopyMaker::CopyMaker() = default;

// The flag is set under the mutex so that a worker between its test of `m_stopping` and its wait
// cannot miss the wake-up. The lock is let go before the joins, because a worker needs it to mark
// its last job done and leave.
CopyMaker::~CopyMaker()
{
#if !defined(__EMSCRIPTEN__)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
#endif
}

bool CopyMaker::hasThread() const
{
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return true;
#endif
}

// Finished jobs count too, until they are taken off.
bool CopyMaker::empty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.empty();
}

void CopyMaker::add(const Job& job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto entry = std::make_unique<Entry>();
        entry->job = job;
        // The queue holds pointers, so an `Entry` keeps its address while the deque grows or
        // shrinks around it; workers hold references across unlocked stretches.
        m_entries.push_back(std::move(entry));
#if !defined(__EMSCRIPTEN__)
        // Started with the first job: most devices never queue one.
        if (m_workers.empty())
            for (int i = 0; i < workersFor(); ++i)
                m_workers.emplace_back(&CopyMaker::work, this);
#endif
    }
    // Idle workers and a caller waiting for a finished job share this condition variable, so
    // waking just one thread could wake the wrong one.
    m_changed.notify_all();
}

// Holds the mutex except while resampling. The search is repeated after each wake-up, so a
// spurious one, or a job claimed by another thread, does no harm.
void CopyMaker::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        auto next = std::find_if(m_entries.begin(), m_entries.end(),
                                 [](const auto& e) { return e->state == State::Queued; });
        if (m_stopping)
            return;
        if (next == m_entries.end()) {
            m_changed.wait(lock);
            continue;
        }
        Entry& entry = **next;
        // Claims the job before the mutex is released: other threads pass over it when looking for
        // queued work, and `cancel` waits for it instead of erasing it.
        entry.state = State::Running;
        lock.unlock();
        make(entry.job);
        lock.lock();
        entry.state = State::Done;
        m_changed.notify_all();
    }
}

// Entered and left with `lock` held, though it is released in between. Making a queued job here
// needs no notify afterwards, since workers wait for queued jobs, not for done ones.
void CopyMaker::finish(std::unique_lock<std::mutex>& lock, Entry& entry)
{
    if (entry.state == State::Queued) {
        entry.state = State::Running;
        lock.unlock();
        make(entry.job);
        lock.lock();
        entry.state = State::Done;
        return;
    }
    m_changed.wait(lock, [&entry] { return entry.state == State::Done; });
}

// Matches a job in any state. The size is read from the output surface, so `out` must not be null.
std::deque<std::unique_ptr<CopyMaker::Entry>>::const_iterator
CopyMaker::find(const void* owner, int w, int h, int orientation, std::uint8_t alpha) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        const Job& j = e->job;
        return j.owner == owner && j.out->w == w && j.out->h == h && j.orientation == orientation
               && j.alpha == alpha;
    });
}

bool CopyMaker::has(const void* owner, int w, int h, int orientation, std::uint8_t alpha) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return find(owner, w, h, orientation, alpha) != m_entries.end();
}

bool CopyMaker::take(const void* owner, int w, int h, int orientation, std::uint8_t alpha, Job& job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = find(owner, w, h, orientation, alpha);
    if (it == m_entries.end())
        return false;
    // Entries are only taken off the queue on this thread: `entry` stays.
    Entry& entry = **it;
    finish(lock, entry);
    job = entry.job;
    // Found again by address, so exactly this entry goes, even if another has the same key. The
    // job was copied out first, as erasing destroys the entry.
    m_entries.erase(std::find_if(m_entries.begin(), m_entries.end(),
                                 [&entry](const auto& e) { return e.get() == &entry; }));
    return true;
}

// Does not wait for jobs: with done, running, done in the queue, the first and third are returned
// and the second stays.
std::vector<CopyMaker::Job> CopyMaker::takeFinished()
{
    std::vector<Job> done;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if ((*it)->state != State::Done) {
            ++it;
            continue;
        }
        done.push_back((*it)->job);
        it = m_entries.erase(it);
    }
    return done;
}

// The result mixes finished jobs with ones never started, whose outputs hold no picture yet.
std::vector<CopyMaker::Job> CopyMaker::cancel(const void* owner)
{
    std::vector<Job> cancelled;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& entry = **it;
        if (owner && entry.job.owner != owner) {
            ++it;
            continue;
        }
        if (entry.state == State::Running) {
            m_changed.wait(lock, [&entry] { return entry.state == State::Done; });
            // The worker may have been waiting to start another: look again.
            it = m_entries.begin();
            continue;
        }
        cancelled.push_back(entry.job);
        it = m_entries.erase(it);
    }
    return cancelled;
}

void CopyMaker::runOne()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto next = std::find_if(m_entries.begin(), m_entries.end(),
                             [](const auto& e) { return e->state == State::Queued; });
    if (next != m_entries.end())
        finish(lock, **next);
}

// The steps run in a fixed order: size, mirrors, opacity, then row spans, which must describe the
// final pixels.
void CopyMaker::make(const Job& job)
{
    // The source is read only: textures keep their pixels unlocked (RLE
    // is never set on them).
    auto* source = const_cast<SDL_Surface*>(job.source);
    const pixels::PixelRect from = pixels::wholeSurface(source);
    const pixels::PixelRect to = pixels::wholeSurface(job.out);
    if (from.width == to.width && from.height == to.height) {
        // Copied row by row because the two surfaces may have different pitches; a row 100 pixels
        // wide is 400 bytes.
        for (int y = 0; y < to.height; ++y)
            std::memcpy(to.row(y), from.row(y), std::size_t(to.width) * 4);
    } else {
        pixels::stretchLinear(from, to);
    }
    if (job.orientation & kMirrorX)
        pixels::mirrorRows(to);
    if (job.orientation & kMirrorY)
        pixels::mirrorColumns(to);
    if (job.alpha < 255)
        pixels::scaleAlpha(to, job.alpha);
    if (job.spans)
        *job.spans = pixels::rowSpans(to);
}

} // namespace engine
