// Pictures decoded ahead of their first use, on worker threads. A scene's
// factory loads its pictures on the drawing thread, and at the densest
// picture sets decoding them took several frames' time in the frame of the
// scene change. The texture cache queues the files a coming scene will
// load here while the current one is shown; a load then takes the decoded
// pixels instead of decoding. The page's build has no threads: there
// nothing is queued and every picture is decoded when it is loaded.
//
// Threads: every call is made on the thread that draws; only the decoding
// runs on the workers, which touch nothing but their own job. A worker
// decodes quietly (no log line); a picture whose decode failed ahead is
// decoded again, and its failure reported, where it is loaded.
#pragma once

#include "engine/render/Texture.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

namespace engine {

class PictureDecoder {
public:
    // Decoded pixels, owned by whoever took them.
    using Picture = Texture::Pixels;

    // Decoded pixels waiting to be taken are held within this many bytes;
    // past it the workers leave the rest queued (decoded when loaded).
    static constexpr std::size_t kDefaultRoom = std::size_t(128) << 20;

    PictureDecoder() = default;
    // Waits for the pictures being decoded and frees every one not taken.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the file at `fullPath` (nothing when it is queued, being
    // decoded or decoded already, or when there are no worker threads).
    void add(const std::string& fullPath);
    // Drops every picture not in `fullPaths`, queued or decoded (one being
    // decoded is dropped when done).
    void keepOnly(const std::set<std::string>& fullPaths);
    // Drops every picture.
    void clear() { keepOnly({}); }
    // The picture of `fullPath`, taken off: decoded ahead, or waited for
    // while a worker decodes it, or false when it was not asked for ahead,
    // is still queued (the caller decodes it now, as a worker would), or
    // failed to decode.
    bool take(const std::string& fullPath, Picture& picture);

    // Whether `fullPath` is queued, being decoded or decoded.
    bool has(const std::string& fullPath) const;
    // Waits until no picture is being decoded and none is left queued that
    // the room lets the workers start (tests and benchmarks).
    void waitUntilSettled();
    // Bytes of decoded pictures not yet taken.
    std::size_t heldBytes() const;
    void setRoom(std::size_t bytes);
    bool hasThreads() const;

private:
    enum class State { Queued, Running, Done, Failed };
    struct Entry {
        std::string path;
        State state = State::Queued;
        bool dropped = false; // by keepOnly while running: freed when done
        Picture picture;
    };
    void work();
    // The next entry a worker may start, or null (the mutex held).
    Entry* nextJob();
    // Frees `entry`'s pixels and takes it off the list (the mutex held).
    void erase(std::deque<std::unique_ptr<Entry>>::iterator it);
    std::deque<std::unique_ptr<Entry>>::iterator find(const std::string& fullPath);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Entry>> m_entries;
    std::size_t m_heldBytes = 0;
    std::size_t m_room = kDefaultRoom;
    bool m_stopping = false;
#if !defined(__EMSCRIPTEN__)
    std::vector<std::thread> m_workers;
#endif
};

} // namespace engine
