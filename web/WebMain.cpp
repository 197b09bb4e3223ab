// The browser runner: the page mounts the writable folder and reads it back
// from the browser's storage (web/storage.js), then calls dressup_start;
// the QA driver (web/driver.js) calls dressup_command; the exit dialog
// (web/host.js) calls dressup_quit.
#include "web/PackGate.h"
#include "web/WebLoop.h"
#include "web/WebSession.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "runner/PictureSetChoice.h"

#include <emscripten/emscripten.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <memory>
#include <string>

// True once the named pack is in the file system; otherwise the page
// fetches it ahead of the others (web/packs.js).
EM_JS(int, dressup_js_pack_ready, (const char* name), {
    return Module["packs"].ready(UTF8ToString(name)) ? 1 : 0;
});

// Tells the page the density of the picture set the game reads (its tests look).
EM_JS(void, dressup_js_picture_density, (double density), {
    Module["pictureDensity"] = density;
});

namespace {

void reportPictureSet()
{
    dressup_js_picture_density(engine::TextureCache::shared()->pictureDensity());
}

// The one run of the page; made by dressup_start, ended by dressup_quit.
struct Run {
    web::WebSession session;
    web::WebLoop loop{session};
    web::PackGate gate{[](const std::string& pack) { return dressup_js_pack_ready(pack.c_str()) != 0; }};
};
std::unique_ptr<Run> g_run;

// The effects that have played to their end, for the page's tests.
int g_effectsEnded = 0;

void effectEnded(int /*channel*/)
{
    ++g_effectsEnded;
}

} // namespace

extern "C" {

// Starts the game on a drawing buffer of width x height device pixels.
// `qa`: the game moves only under QA commands; `software`: no WebGL.
// 1 when the game runs, 0 when it could not start (the reason is printed).
EMSCRIPTEN_KEEPALIVE int dressup_start(int width, int height, int qa, int software)
{
    if (g_run)
        return 1;
    auto run = std::make_unique<Run>();
    std::string error;
    web::WebLoop::Config config;
    config.width = width;
    config.height = height;
    config.qa = qa != 0;
    config.software = software != 0;
    if (!run->session.open(config.qa, error) || !run->loop.open(config, error)) {
        std::printf("dressup: %s\n", error.c_str());
        return 0;
    }
    Mix_ChannelFinished(&effectEnded);
    run->gate.install();
    reportPictureSet();
    if (!config.qa)
        run->loop.start();
    g_run = std::move(run);
    return 1;
}

// "webgl" or "software" once started, else "".
EMSCRIPTEN_KEEPALIVE const char* dressup_renderer()
{
    return g_run ? g_run->loop.rendererName() : "";
}

// Runs one QA command line; the answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* dressup_command(const char* line)
{
    static std::string answer;
    answer = g_run ? g_run->loop.command(line) : "error: the game is not running";
    return answer.c_str();
}

// Holds the game still while the page asks a question (1), or lets it go on (0).
EMSCRIPTEN_KEEPALIVE void dressup_hold(int held)
{
    if (g_run)
        g_run->loop.setHeld(held != 0);
}

// The page was hidden (1: a tab switch, the screen off) or shown again (0).
EMSCRIPTEN_KEEPALIVE void dressup_background(int hidden)
{
    if (g_run)
        g_run->loop.setBackground(hidden != 0);
}

// Something for the game came (input, a host report, the page shown or
// resized): the frame loop, asleep while the game was idle, goes on.
EMSCRIPTEN_KEEPALIVE void dressup_wake()
{
    if (g_run)
        g_run->loop.wake();
}

// A pack of the game's files is mounted: music that was missing starts,
// the pictures move to a denser set whose folder came (the title's, shown
// from its 1x pictures until then), and a tap held for the pack goes on at
// the next frame.
EMSCRIPTEN_KEEPALIVE void dressup_pack_mounted()
{
    if (!g_run)
        return;
    engine::AudioPlayer::shared()->retryMissingMusic();
    const engine::Size size = engine::Director::instance()->getWinSize();
    if (runner::PictureSetChoice::apply(static_cast<int>(size.width), static_cast<int>(size.height)))
        reportPictureSet();
    g_run->loop.wake();
}

// The page changed shape (a rotation, a resized window): the drawing buffer
// becomes width x height device pixels and the game is laid out again.
EMSCRIPTEN_KEEPALIVE void dressup_resize(int width, int height)
{
    if (g_run)
        g_run->loop.resize(width, height);
}

// Frames the QA clock steps draw only what changed (1), as real time
// does, or whole (0, the default): the benchmarks measure both.
EMSCRIPTEN_KEEPALIVE void dressup_draw_changes(int changesOnly)
{
    engine::Director::instance()->setDrawChangesOnly(changesOnly != 0);
}

// Sound off (1) or on (0): music and effects together.
EMSCRIPTEN_KEEPALIVE void dressup_mute(int muted)
{
    engine::AudioPlayer::shared()->setMuted(muted != 0);
}

// The parents' choices, each on its own under the sound button's mute:
// music on (1) or off (0), and the same for the effects.
EMSCRIPTEN_KEEPALIVE void dressup_music(int on)
{
    engine::AudioPlayer::shared()->setMusicOn(on != 0);
}

EMSCRIPTEN_KEEPALIVE void dressup_effects(int on)
{
    engine::AudioPlayer::shared()->setEffectsOn(on != 0);
}

// The focus ring moves on by itself every `seconds` (0: it stays).
EMSCRIPTEN_KEEPALIVE void dressup_scan(double seconds)
{
    if (g_run)
        g_run->session.core().focus().setScanInterval(seconds);
}

// What the mixer does, for the page's tests: "music V P effects V N", the
// music's volume (0 to 128) and whether it plays (0 or 1), the effects'
// volume and how many were played (those playing now and those ended).
EMSCRIPTEN_KEEPALIVE const char* dressup_sound_state()
{
    static char state[64];
    std::snprintf(state, sizeof state, "music %d %d effects %d %d", Mix_VolumeMusic(-1), Mix_PlayingMusic(),
                  Mix_Volume(-1, -1), Mix_Playing(-1) + g_effectsEnded);
    return state;
}

// The player quit: the settings are written and the game ends.
EMSCRIPTEN_KEEPALIVE void dressup_quit()
{
    if (g_run)
        g_run->loop.stop();
}

} // extern "C"

int main()
{
    if (SDL_Init(0) != 0) {
        std::printf("dressup: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The page starts the game once the writable folder is ready; the
    // runtime stays alive after main returns.
    return 0;
}
