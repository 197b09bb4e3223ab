#include "web/WebSession.h"

#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "game/shell/StartupEntry.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

// The page's side of the session (web/host.js, web/storage.js).
EM_JS(void, dressup_js_host_pump, (), {
    if (Module["host"]) Module["host"].pump();
});

// The host calls recorded since the last drain, one JSON object a line.
EM_JS(char*, dressup_js_host_drain, (), {
    const records = Module["host"] ? Module["host"].drainRecords() : [];
    return stringToNewUTF8(records.join("\n"));
});

EM_JS(void, dressup_js_storage_flush, (), {
    if (Module["storage"]) Module["storage"].flush();
});

namespace web {

WebSession::WebSession() : m_context(std::make_unique<engine::Context>())
{
    engine::Context::makeCurrent(m_context.get());
}

WebSession::~WebSession()
{
    m_trace.detach();
    endRun();
}

void WebSession::endRun()
{
    m_context.reset();
}

bool WebSession::open(bool fixedSeed, std::string& error)
{
    engine::FileUtils& files = *engine::FileUtils::shared();
    files.setSearchPaths({kAssetFolder});
    files.setWritablePath(kWritableFolder);
    if (!m_trace.open(kTraceFile, error))
        return false;
    m_trace.setBeforeLine([this] { drainHostCalls(); });
    m_trace.attach();
    // Every finished write goes on to the browser's storage; the trace
    // still hears of it.
    files.setWriteObserver([this](const std::string& path) {
        m_trace.file(path);
        dressup_js_storage_flush();
    });
    srand48(fixedSeed ? 1 : static_cast<long>(std::time(nullptr)));
    // Web Audio: the browser lets sound start only after a gesture; SDL
    // resumes its audio context on the first tap, so calls made before it
    // are kept and the music starts then.
    engine::AudioPlayer::shared()->open(false);
    return true;
}

void WebSession::surfaceCreated(int width, int height)
{
    game::startup(width, height);
    drainHostCalls();
}

void WebSession::beginFrame()
{
    dressup_js_host_pump();
}

void WebSession::drainHostCalls()
{
    char* records = dressup_js_host_drain();
    std::string_view rest(records);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        m_trace.hostCall(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::free(records);
}

void WebSession::enterBackground()
{
    if (m_lifecycle.enterBackground())
        drainHostCalls();
}

void WebSession::enterForeground()
{
    if (m_lifecycle.enterForeground())
        drainHostCalls();
}

void WebSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    engine::Settings::shared()->flush();
    drainHostCalls();
    dressup_js_storage_flush();
}

} // namespace web
