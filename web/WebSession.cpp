#include "web/WebSession.h"

#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Settings.h"
#include "design/texts/Languages.h"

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

// The page's language code (web/lang.js); the caller frees it.
EM_JS(char*, dressup_js_language, (), {
    return stringToNewUTF8(Module["texts"] ? Module["texts"].code : "en");
});

// Stores the file at `path` (or, for "", every file written since the last store).
EM_JS(void, dressup_js_storage_flush, (const char* path), {
    if (Module["storage"]) Module["storage"].flush(UTF8ToString(path));
});

// Gives SDL an audio context running at `rate` before it makes its own at
// the browser's rate (48 kHz on most devices): the mixer then opens at the
// sounds' own rate and takes them as they are, where it would resample
// every effect on the main thread while it loads, and the browser brings
// the mix to the device's rate on its audio thread. A browser that takes
// no rate keeps SDL's default context.
EM_JS(void, dressup_js_audio_rate, (int rate), {
    var SDL2 = Module["SDL2"] || (Module["SDL2"] = {});
    var Context = typeof AudioContext !== "undefined" ? AudioContext
        : typeof webkitAudioContext !== "undefined" ? webkitAudioContext : null;
    if (SDL2.audioContext || !Context) return;
    try {
        SDL2.audioContext = new Context({ sampleRate: rate });
    } catch (e) {
        return;
    }
    autoResumeAudioContext(SDL2.audioContext);
});

namespace web {

bool WebSession::open(bool fixedSeed, std::string& error)
{
    engine::FileUtils& files = *engine::FileUtils::shared();
    files.setSearchPaths({kAssetFolder});
    // The pictures with words in the page's language; English's are the common folder's.
    char* code = dressup_js_language();
    const design::texts::Language& language = design::texts::languageOr(code);
    std::free(code);
    files.setLanguage(language.isEnglish() ? "" : language.code);
    files.setWritablePath(kWritableFolder);
    if (!m_core.openTrace(kTraceFile, error))
        return false;
    // Every finished write goes on to the browser's storage; the trace
    // still hears of it.
    files.setWriteObserver([this](const std::string& path) {
        m_core.trace().file(path);
        dressup_js_storage_flush(path.c_str());
    });
    srand48(fixedSeed ? 1 : static_cast<long>(std::time(nullptr)));
    // Web Audio: the browser lets sound start only after a gesture; SDL
    // resumes its audio context on the first tap, so calls made before it
    // are kept and the music starts then.
    dressup_js_audio_rate(engine::AudioPlayer::kSampleRate);
    engine::AudioPlayer::shared()->open(false);
    return true;
}

void WebSession::pump()
{
    if (m_inputPump)
        m_inputPump();
    dressup_js_host_pump();
}

std::vector<std::string> WebSession::drainRecords()
{
    char* records = dressup_js_host_drain();
    std::vector<std::string> lines;
    std::string_view rest(records);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::free(records);
    return lines;
}

void WebSession::flushStorage()
{
    dressup_js_storage_flush("");
}

void WebSession::wentToBackground()
{
    engine::Settings::shared()->flush();
    dressup_js_storage_flush("");
}

} // namespace web
