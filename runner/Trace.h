// The event trace: one JSON line per thing the game did.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
struct AudioCall;
} // namespace engine

namespace game {
class GameInspector;
}

namespace runner {

class JsonWriter;

// Writes JSON lines, each with "frame" and "time" (the director's frame
// count and game time) and "kind": "host", "sound", "log", "scene", "file",
// "lifecycle", "focus", "overlay".
// attach() hooks the engine's observers (audio player, log, director, file
// writes); detach() unhooks them, and must run before the trace goes away.
// Every line is flushed at once, so a run that dies still leaves its trace.
class Trace {
public:
    // The scene lines name the main layer that `game` recognises; the game
    // must outlive the trace.
    explicit Trace(const game::GameInspector& game) : m_game(game) {}
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    // Creates (truncates) the file; false with `error` when it cannot.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    void attach();
    void detach();
    void close();

    // A host call as the Java host recorded it: a JSON object such as
    // {"call":"showAD","args":[true]}, whose members join the line.
    void hostCall(std::string_view record);
    void sound(const engine::AudioCall& call);
    void log(std::string_view text);
    void scene(engine::Scene* requested);
    void file(std::string_view path);
    // The application's move to "background" or "foreground".
    void lifecycle(std::string_view to);
    // The focus ring moved to the button with these tags (its own and its
    // tagged ancestors', outermost first), boxed at left, top, width,
    // height in window pixels; no tags and no box when nothing has focus.
    void focus(const std::vector<int>& tags, const engine::Rect* box);
    // The runner drew one of its own overlays (not the game's doing): its
    // name and its box at left, top, width, height in the game's pixels,
    // and whether it shows its detail line.
    void overlay(std::string_view name, const engine::Rect& box, bool withDetail);

    // Runs before every line that is not a host call, so that host calls
    // made before it (recorded by the host, collected by the hook) come first.
    void setBeforeLine(std::function<void()> hook) { m_beforeLine = std::move(hook); }

    // While muted, audio calls are not traced: the runner's own mixer pause
    // and resume around the background are the host's doing, not the game's.
    void setAudioMuted(bool muted) { m_audioMuted = muted; }

    // The class of the scene's main layer (the child the game names as
    // such), or "" when it has none.
    std::string mainLayerClass(engine::Scene* scene) const;

private:
    JsonWriter line(const char* kind);
    void write(const JsonWriter& json);

    const game::GameInspector& m_game;
    std::FILE* m_file = nullptr;
    std::function<void()> m_beforeLine;
    bool m_inHook = false;
    int m_logObserver = -1;
    bool m_attached = false;
    bool m_audioMuted = false;
    bool m_sceneSeen = false;
};

} // namespace runner
