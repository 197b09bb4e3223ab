// Everything the engine keeps for one run of a game, in one object.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class AudioPlayer;
class Director;
class FileUtils;
class NotificationCenter;
class Settings;
class TextureCache;
class View;

// Owns the director (with its touch and key dispatchers), the view, the
// texture cache, the audio player, the settings store, the file utilities,
// the notification centre, and the state a game keeps beside them. The
// engine's shared() and instance() calls answer with the current context's
// parts, so code written against them never names a context.
//
// The process starts with a default context, made on first use and never
// destroyed (nodes may still reach the engine from static destructors). A
// test or a runner may make its own and make it current; destroying a
// context ends its run: the running scene and what waits in the autorelease
// pool go first, then the game's state, the textures and the audio, and last
// the view, notifications, settings and files. It is current while it is
// torn down, and the one current before it is current again afterwards
// (the default one if it was itself current).
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context; the process's default one until another is made current.
    static Context& current();
    // Makes `context` current (nullptr: the default one) and returns the one current before.
    static Context* makeCurrent(Context* context);

    Director& director() { return *m_director; }
    View& view() { return *m_view; }
    TextureCache& textures() { return *m_textures; }
    AudioPlayer& audio() { return *m_audio; }
    Settings& settings() { return *m_settings; }
    FileUtils& files() { return *m_files; }
    NotificationCenter& notifications() { return *m_notifications; }

    // Ends the run and keeps the parts for another: the running scene and
    // what waits in the autorelease pool go first, then the game's state,
    // every texture, and the audio player's sounds and mixer. The
    // destructor starts with it.
    void endRun();

    // A game's own state of type T for this context, default-made on first
    // use and destroyed with the context, newest first, before the textures.
    template <class T>
    T& state()
    {
        for (auto& entry : m_state)
            if (entry.first == std::type_index(typeid(T))) return *static_cast<T*>(entry.second.get());
        m_state.emplace_back(std::type_index(typeid(T)), Erased(new T(), [](void* p) { delete static_cast<T*>(p); }));
        return *static_cast<T*>(m_state.back().second.get());
    }

private:
    using Erased = std::unique_ptr<void, void (*)(void*)>;

    std::unique_ptr<FileUtils> m_files;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<NotificationCenter> m_notifications;
    std::unique_ptr<View> m_view;
    std::unique_ptr<AudioPlayer> m_audio;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<Director> m_director;
    std::vector<std::pair<std::type_index, Erased>> m_state;
};

} // namespace engine
