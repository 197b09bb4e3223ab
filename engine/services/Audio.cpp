// The audio player: SDL_mixer when a device opens, silent otherwise.
#include "engine/services/Audio.h"

#include "engine/core/Context.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <map>
#include <set>

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// ALSA's own error handler prints several lines to stderr for every device
// SDL probes on a machine without a sound card; ours says nothing, and the
// player logs one line of its own instead.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaErrors()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Kept open for good, so that the library SDL loads later is this one.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsaError);
}
#else
// A browser has no ALSA, and its dlopen aborts the page.
void silenceAlsaErrors() {}
#endif

} // namespace

struct AudioPlayer::Impl {
    bool open = false;   // open() was called and close() not since
    bool mixer = false;  // a mixer device is open (else silent)
    bool sdlAudio = false;
    bool musicPlaying = false;
    bool musicPaused = false;
    // The music asked for while its file was missing, to start once it is in.
    std::string missingMusic;
    bool missingMusicLoops = false;
    bool pauseAsked = false;
    bool muted = false;
    bool musicOn = true;
    bool effectsOn = true;
    std::map<std::string, Mix_Music*> music;
    std::map<std::string, Mix_Chunk*> effects;
    std::set<std::string> reported; // files already logged as missing or corrupt
    Observer observer;

    void notify(const char* call, const std::string& file, bool loop)
    {
        if (observer) observer(AudioCall{call, file, loop});
    }

    // Full path of a sound file, or "" (logged once) when it is missing.
    std::string locate(const std::string& file)
    {
        std::string path = file.empty() ? std::string() : FileUtils::shared()->fullPathForFilename(file);
        if (path.empty()) reportOnce(file, "missing");
        return path;
    }

    void reportOnce(const std::string& file, const char* what)
    {
        if (reported.insert(file).second)
            log("Audio: sound file \"%s\" is %s; skipped", file.c_str(), what);
    }

    Mix_Music* loadMusic(const std::string& file)
    {
        if (auto it = music.find(file); it != music.end()) return it->second;
        const std::string path = locate(file);
        if (path.empty()) return nullptr;
        Mix_Music* loaded = Mix_LoadMUS(path.c_str());
        if (!loaded) {
            reportOnce(file, "unreadable or corrupt");
            return nullptr;
        }
        music[file] = loaded;
        return loaded;
    }

    Mix_Chunk* loadEffect(const std::string& file)
    {
        if (auto it = effects.find(file); it != effects.end()) return it->second;
        const std::string path = locate(file);
        if (path.empty()) return nullptr;
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (!loaded) {
            reportOnce(file, "unreadable or corrupt");
            return nullptr;
        }
        effects[file] = loaded;
        return loaded;
    }

    // Plays `file` from its start; false when it cannot.
    bool play(const std::string& file, bool loop)
    {
        if (mixer) {
            Mix_Music* track = loadMusic(file);
            if (!track) return false;
            if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
                reportOnce(file, "not playable");
                return false;
            }
        } else if (locate(file).empty()) {
            return false;
        }
        musicPlaying = true;
        musicPaused = false;
        return true;
    }

    bool openDevice()
    {
        silenceAlsaErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            sdlAudio = true;
            if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudio = false;
        }
        return false;
    }

    void applyVolume()
    {
        if (!mixer) return;
        Mix_VolumeMusic(muted || !musicOn ? 0 : MIX_MAX_VOLUME);
        Mix_Volume(-1, muted || !effectsOn ? 0 : MIX_MAX_VOLUME);
    }

    void freeSounds()
    {
        if (mixer) Mix_HaltMusic();
        for (auto& [file, track] : music) Mix_FreeMusic(track);
        for (auto& [file, chunk] : effects) Mix_FreeChunk(chunk);
        music.clear();
        effects.clear();
    }
};

AudioPlayer::AudioPlayer() : m_impl(new Impl) {}

AudioPlayer::~AudioPlayer()
{
    close();
    delete m_impl;
}

AudioPlayer* AudioPlayer::shared()
{
    // The default context is never destroyed, so its mixer is not torn
    // down by static destructors after SDL itself has quit.
    return &Context::current().audio();
}

void AudioPlayer::open(bool silent)
{
    close();
    Impl& s = *m_impl;
    s.open = true;
    s.reported.clear();
    if (silent) return;
    if (!s.openDevice()) {
        // No device on the default driver (a machine without a sound card):
        // SDL's dummy driver still runs the mixer, so playback code paths
        // behave as on a device. The hint overrides SDL_AUDIODRIVER too.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummy = s.openDevice();
        log("Audio: no sound device found; sound is off");
        if (!dummy) return;
    }
    s.mixer = true;
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(16);
    s.applyVolume();
}

void AudioPlayer::close()
{
    Impl& s = *m_impl;
    s.freeSounds();
    if (s.mixer) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.mixer = s.sdlAudio = s.open = false;
    s.musicPlaying = s.musicPaused = false;
}

bool AudioPlayer::isSilent() const
{
    return !m_impl->mixer;
}

void AudioPlayer::preloadBackgroundMusic(const std::string& file)
{
    Impl& s = *m_impl;
    s.notify("preloadMusic", file, false);
    if (s.mixer)
        s.loadMusic(file);
    else
        s.locate(file);
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    Impl& s = *m_impl;
    s.notify("playMusic", file, loop);
    s.missingMusic.clear();
    s.pauseAsked = false;
    if (!file.empty() && FileUtils::shared()->fullPathForFilename(file).empty()) {
        s.missingMusic = file;
        s.missingMusicLoops = loop;
    }
    s.play(file, loop);
}

void AudioPlayer::retryMissingMusic()
{
    Impl& s = *m_impl;
    if (s.missingMusic.empty() || FileUtils::shared()->fullPathForFilename(s.missingMusic).empty()) return;
    const std::string file = std::move(s.missingMusic);
    s.missingMusic.clear();
    s.reported.erase(file);
    if (!s.play(file, s.missingMusicLoops) || !s.pauseAsked) return;
    if (s.mixer) Mix_PauseMusic();
    s.musicPaused = true;
}

void AudioPlayer::stopBackgroundMusic()
{
    Impl& s = *m_impl;
    s.notify("stopMusic", {}, false);
    s.missingMusic.clear();
    if (s.mixer) Mix_HaltMusic();
    s.musicPlaying = s.musicPaused = false;
}

void AudioPlayer::pauseBackgroundMusic()
{
    Impl& s = *m_impl;
    s.notify("pauseMusic", {}, false);
    s.pauseAsked = true;
    if (s.mixer) Mix_PauseMusic();
    if (s.musicPlaying) s.musicPaused = true;
}

void AudioPlayer::resumeBackgroundMusic()
{
    Impl& s = *m_impl;
    s.notify("resumeMusic", {}, false);
    s.pauseAsked = false;
    if (s.mixer) Mix_ResumeMusic();
    s.musicPaused = false;
}

bool AudioPlayer::isBackgroundMusicPlaying() const
{
    const Impl& s = *m_impl;
    // A track played once ends by itself; the mixer knows when.
    if (s.mixer && !Mix_PlayingMusic()) return false;
    return s.musicPlaying && !s.musicPaused;
}

void AudioPlayer::preloadEffect(const std::string& file)
{
    Impl& s = *m_impl;
    s.notify("preloadEffect", file, false);
    if (s.mixer)
        s.loadEffect(file);
    else
        s.locate(file);
}

void AudioPlayer::playEffect(const std::string& file, bool loop)
{
    Impl& s = *m_impl;
    s.notify("playEffect", file, loop);
    if (s.mixer && !s.muted && s.effectsOn) {
        if (Mix_Chunk* chunk = s.loadEffect(file)) Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    } else {
        s.locate(file);
    }
}

void AudioPlayer::setMuted(bool muted)
{
    Impl& s = *m_impl;
    s.muted = muted;
    s.notify(muted ? "mute" : "unmute", {}, false);
    s.applyVolume();
}

bool AudioPlayer::isMuted() const
{
    return m_impl->muted;
}

void AudioPlayer::setMusicOn(bool on)
{
    Impl& s = *m_impl;
    s.musicOn = on;
    s.notify(on ? "musicOn" : "musicOff", {}, false);
    s.applyVolume();
}

bool AudioPlayer::isMusicOn() const
{
    return m_impl->musicOn;
}

void AudioPlayer::setEffectsOn(bool on)
{
    Impl& s = *m_impl;
    s.effectsOn = on;
    s.notify(on ? "effectsOn" : "effectsOff", {}, false);
    s.applyVolume();
}

bool AudioPlayer::areEffectsOn() const
{
    return m_impl->effectsOn;
}

void AudioPlayer::setObserver(Observer observer)
{
    m_impl->observer = std::move(observer);
}

} // namespace engine
