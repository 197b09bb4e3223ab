/*
 * Writes one JSON object per line for what the game, its host and the runner do. open() comes
 * first, then attach(), which hooks the engine's observers so that sounds, logs, scene changes and
 * file writes arrive by themselves; the caller reports the other kinds directly. Each event method
 * takes a started object from line(), adds its own members and hands it to write().
 */
#include "runner/Trace.h"

#include "runner/JsonWriter.h"
#include "runner/SceneDump.h"
#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "game/shell/GameInspector.h"

#include <cerrno>
#include <cstring>

namespace runner {

Trace::~Trace()
{
    // The hooked observers capture `this`, so they have to be removed before the object is gone.
    detach();
    close();
}

bool Trace::open(const std::string& path, std::string& error)
{
    // Lets go of a file still open from an earlier call, so open() can be used again.
    close();
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        error = "cannot write the trace '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void Trace::close()
{
    if (m_file)
        std::fclose(m_file);
    // The null pointer makes a second close() harmless and tells write() to drop its lines.
    m_file = nullptr;
}

void Trace::attach()
{
    // Does nothing without an open file, so open() must have succeeded first. A repeated call
    // would otherwise add a second log observer and lose the id of the first.
    if (m_attached || !m_file)
        return;
    m_attached = true;
    engine::AudioPlayer::shared()->setObserver([this](const engine::AudioCall& call) { sound(call); });
    // The log returns an id, which detach() needs to remove this observer; the other three are
    // unhooked by setting an empty one.
    m_logObserver = engine::addLogObserver([this](const std::string& text) { log(text); });
    engine::Director::instance()->setSceneObserver([this](engine::Scene* requested) { scene(requested); });
    engine::FileUtils::shared()->setWriteObserver([this](const std::string& path) { file(path); });
}

void Trace::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    engine::AudioPlayer::shared()->setObserver({});
    engine::removeLogObserver(m_logObserver);
    m_logObserver = -1;
    engine::Director::instance()->setSceneObserver({});
    engine::FileUtils::shared()->setWriteObserver({});
}

JsonWriter Trace::line(const char* kind)
{
    // The hook may itself write trace lines. m_inHook keeps such a line from starting the hook
    // again, and "host" lines are exempt because they are what the hook is there to bring in
    // first.
    if (m_beforeLine && !m_inHook && std::strcmp(kind, "host") != 0) {
        m_inHook = true;
        m_beforeLine();
        m_inHook = false;
    }
    engine::Director& director = *engine::Director::instance();
    JsonWriter json;
    json.beginObject();
    json.key("frame").value(static_cast<std::uint64_t>(director.getFrameCount()));
    json.key("time").value(director.getTotalTime());
    json.key("kind").value(kind);
    // The object is still open: the caller adds its members, then calls endObject().
    return json;
}

void Trace::write(const JsonWriter& json)
{
    if (!m_file)
        return;
    std::fputs(json.str().c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

void Trace::hostCall(std::string_view record)
{
    JsonWriter json = line("host");
    // The record is an object; its members continue this line's object.
    auto open = record.find('{');
    // The last brace, not the next one, so objects nested in the record stay whole.
    // {"call":"showAD","args":[true]} yields "call":"showAD","args":[true].
    auto close = record.rfind('}');
    std::string_view members;
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        members = record.substr(open + 1, close - open - 1);
    // An empty object, or a record without a pair of braces, has no members to join; it is kept as
    // text under "record".
    if (members.find_first_not_of(" \t") != std::string_view::npos)
        json.members(members);
    else
        json.key("record").value(record);
    write(json.endObject());
}

void Trace::sound(const engine::AudioCall& call)
{
    // Tested before line(), so a muted call does not run the hook either.
    if (m_audioMuted)
        return;
    JsonWriter json = line("sound");
    json.key("call").value(call.call);
    json.key("file").value(call.file);
    json.key("loop").value(call.loop);
    write(json.endObject());
}

void Trace::log(std::string_view text)
{
    JsonWriter json = line("log");
    json.key("text").value(text);
    write(json.endObject());
}

std::string Trace::mainLayerClass(engine::Scene* scene) const
{
    if (!scene)
        return {};
    // Looks at direct children only and takes the first that the game recognises.
    for (const auto& child : scene->getChildren()) {
        if (m_game.isMainLayer(*child))
            return SceneDump::className(*child);
    }
    return {};
}

void Trace::scene(engine::Scene* requested)
{
    JsonWriter json = line("scene");
    // The director's first scene is run, every later one replaces the running one.
    json.key("call").value(m_sceneSeen ? "replace" : "run");
    m_sceneSeen = true;
    engine::Scene* in = requested;
    // A transition wraps the scene it brings in, so the main layer is looked for in that inner
    // scene. A null request fails the cast and ends as a null "scene".
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(requested)) {
        json.key("transition").value(transition->transitionName());
        json.key("duration").value(transition->getDuration());
        in = transition->getInScene();
    } else {
        json.key("transition").null();
        json.key("duration").value(0);
    }
    std::string main = mainLayerClass(in);
    json.key("scene");
    if (main.empty())
        json.null();
    else
        json.value(main);
    write(json.endObject());
}

void Trace::lifecycle(std::string_view to)
{
    JsonWriter json = line("lifecycle");
    json.key("to").value(to);
    write(json.endObject());
}

void Trace::focus(const std::vector<int>& tags, const engine::Rect* box)
{
    JsonWriter json = line("focus");
    json.key("tags").beginArray();
    for (int tag : tags)
        json.value(tag);
    json.endArray();
    // Without a box the "rect" key is left out altogether, while "tags" is written even when
    // empty.
    if (box)
        json.key("rect").beginArray().value(box->origin.x).value(box->origin.y).value(box->size.width).value(box->size.height).endArray();
    write(json.endObject());
}

void Trace::file(std::string_view path)
{
    JsonWriter json = line("file");
    json.key("path").value(path);
    write(json.endObject());
}

void Trace::overlay(std::string_view name, const engine::Rect& box, bool withDetail)
{
    JsonWriter json = line("overlay");
    json.key("overlay").value(name);
    json.key("rect").beginArray().value(box.origin.x).value(box.origin.y).value(box.size.width).value(box.size.height).endArray();
    json.key("detail").value(withDetail);
    write(json.endObject());
}

} // namespace runner

