// PictureDecoder: picture files decoded ahead on worker threads.
#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

#if !defined(__EMSCRIPTEN__)
// Two workers: a scene's pictures are a few dozen files, decoded in well
// under a frame each, and the copy workers and the drawing thread keep
// their cores.
constexpr int kWorkers = 2;
#endif

// A picture without pixels counts as zero, whatever size its other fields give, so the same sum
// can be added when a decode ends and subtracted when the entry goes.
std::size_t bytesOf(const PictureDecoder::Picture& picture)
{
    return picture.words ? picture.bytes() : 0;
}

} // namespace

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so a worker that has just read false cannot slip into its wait and
        // miss the notification. A worker looks at the flag only between jobs, so join waits for a
        // decode in progress to finish.
        m_stopping = true;
    }
    m_changed.notify_all();
#if !defined(__EMSCRIPTEN__)
    for (std::thread& worker : m_workers)
        worker.join();
#endif
    for (const auto& entry : m_entries)
        SDL_free(entry->picture.words);
}

bool PictureDecoder::hasThreads() const
{
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return true;
#endif
}

// Call with the mutex held. Dropped entries are passed over, so a path can be queued afresh while
// its dropped decode is still running; add's check keeps at most one undropped entry for a path.
std::deque<std::unique_ptr<PictureDecoder::Entry>>::iterator PictureDecoder::find(const std::string& fullPath)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const auto& e) { return !e->dropped && e->path == fullPath; });
}

void PictureDecoder::add(const std::string& fullPath)
{
    if (!hasThreads() || fullPath.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (find(fullPath) != m_entries.end())
            return;
        auto entry = std::make_unique<Entry>();
        entry->path = fullPath;
        m_entries.push_back(std::move(entry));
#if !defined(__EMSCRIPTEN__)
        // Started with the first picture: most contexts never queue one.
        if (m_workers.empty())
            for (int i = 0; i < kWorkers; ++i)
                m_workers.emplace_back(&PictureDecoder::work, this);
#endif
    }
    m_changed.notify_all();
}

void PictureDecoder::erase(std::deque<std::unique_ptr<Entry>>::iterator it)
{
    // The byte count is reduced only for Done, the one state in which work added the bytes.
    // Erasing invalidates the deque's iterators, so callers must search or start again afterwards.
    Entry& entry = **it;
    if (entry.state == State::Done)
        m_heldBytes -= bytesOf(entry.picture);
    SDL_free(entry.picture.words);
    m_entries.erase(it);
}

void PictureDecoder::keepOnly(const std::set<std::string>& fullPaths)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            Entry& entry = **it;
            if (entry.dropped || fullPaths.count(entry.path)) {
                ++it;
            } else if (entry.state == State::Running) {
                // The worker still holds a pointer to this entry while it decodes without the
                // mutex. The entry is only marked here, and work erases it once the decode is
                // over.
                entry.dropped = true;
                ++it;
            } else {
                erase(it);
                // The iterator died with the erase, so the scan starts over; entries already kept
                // are simply passed again.
                it = m_entries.begin();
            }
        }
    }
    // Room may have come free for queued pictures.
    m_changed.notify_all();
}

bool PictureDecoder::take(const std::string& fullPath, Picture& picture)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = find(fullPath);
    if (it == m_entries.end())
        return false;
    // Entries leave the list on this thread only, and a running one is
    // never dropped while this thread waits here: `entry` stays.
    Entry& entry = **it;
    // Only Running is waited for. A Queued entry falls straight through, is taken off the list and
    // gives false, so the caller does not wait behind other jobs.
    m_changed.wait(lock, [&entry] { return entry.state != State::Running; });
    const bool decoded = entry.state == State::Done;
    if (decoded) {
        picture = entry.picture;
        m_heldBytes -= bytesOf(entry.picture);
        // Ownership of the pixels has moved to the caller. Emptying the entry and leaving Done
        // keeps erase from freeing them or subtracting their bytes a second time.
        entry.picture = Picture{};
        entry.state = State::Failed; // nothing left to free
    }
    // Searched again by address because a worker may have erased a dropped entry during the wait,
    // which invalidates `it`; the Entry itself stays put behind its unique_ptr.
    erase(std::find_if(m_entries.begin(), m_entries.end(), [&entry](const auto& e) { return e.get() == &entry; }));
    lock.unlock();
    m_changed.notify_all();
    return decoded;
}

bool PictureDecoder::has(const std::string& fullPath) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return !e->dropped && e->path == fullPath; });
}

PictureDecoder::Entry* PictureDecoder::nextJob()
{
    // The test counts only finished pictures, as a size is not known before its decode. With one
    // byte of room left both workers may still start, so the total can end above m_room.
    if (m_heldBytes >= m_room)
        return nullptr;
    auto next = std::find_if(m_entries.begin(), m_entries.end(),
                             [](const auto& e) { return e->state == State::Queued; });
    return next == m_entries.end() ? nullptr : next->get();
}

void PictureDecoder::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_stopping)
            return;
        Entry* entry = nextJob();
        if (!entry) {
            // One condition variable serves workers and waiting callers alike, so a wake-up may
            // concern someone else; the loop checks the stop flag and the queue again each time.
            m_changed.wait(lock);
            continue;
        }
        // Marking the job before unlocking keeps the other worker from picking it, and makes take
        // wait and keepOnly leave the entry in place, so `entry` is still valid after the decode.
        entry->state = State::Running;
        const std::string path = entry->path;
        lock.unlock();
        const Picture picture = Texture::decodeFile(path, true);
        lock.lock();
        entry->picture = picture;
        entry->state = picture.words ? State::Done : State::Failed;
        if (entry->state == State::Done)
            m_heldBytes += bytesOf(picture);
        // The bytes were added just above even for a dropped picture, since erase subtracts them
        // again for a Done entry.
        if (entry->dropped) {
            erase(std::find_if(m_entries.begin(), m_entries.end(),
                               [entry](const auto& e) { return e.get() == entry; }));
        }
        m_changed.notify_all();
    }
}

void PictureDecoder::waitUntilSettled()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] {
        const bool running = std::any_of(m_entries.begin(), m_entries.end(),
                                         [](const auto& e) { return e->state == State::Running; });
        // Pictures held back by a full room count as settled, because nextJob gives null for them.
        return !running && (!hasThreads() || !nextJob());
    });
}

std::size_t PictureDecoder::heldBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heldBytes;
}

void PictureDecoder::setRoom(std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A smaller room frees nothing already decoded, it only holds back new jobs; a larger one
        // can let waiting workers start, hence the notification.
        m_room = bytes;
    }
    m_changed.notify_all();
}

} // namespace engine
