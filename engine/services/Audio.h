// Background music and sound effects.
#pragma once

#include <functional>
#include <string>

namespace engine {

// One call the audio player received, for tests and traces.
struct AudioCall {
    std::string call; // "preloadMusic", "playMusic", "stopMusic", "pauseMusic",
                      // "resumeMusic", "preloadEffect", "playEffect", "mute", "unmute",
                      // "musicOn", "musicOff", "effectsOn", "effectsOff"
    std::string file;
    bool loop = false;
};

// Plays through SDL_mixer (MP3 music, WAV effects) when an audio device can
// be opened (falling back to SDL's dummy driver), else silently. Every call
// is reported to the observer whatever the backend. Sound files are found
// through FileUtils::fullPathForFilename; missing or corrupt ones are logged
// once (per open) and skipped. The silent backend only checks that a file
// exists; it tracks the music state as the mixer would. Muting silences
// music and effects without changing what plays: the music goes on at no
// volume and effects are skipped, so unmuting picks the music up where it
// is. Music and effects can also be turned off each on its own (a parent's
// choice, under the mute: sound plays only where both allow it). Engine
// thread only.
class AudioPlayer {
public:
    // The rate the mixer opens at: that of every sound the game ships, so
    // no effect is resampled when it loads.
    static constexpr int kSampleRate = 44100;

    // The current context's (engine/core/Context.h).
    static AudioPlayer* shared();

    // Opens the mixer (closing an earlier one); with `silent` (tests,
    // headless) no device is opened. Until open() the player is silent.
    void open(bool silent);
    // Frees every loaded sound and closes the device.
    void close();
    // True when no mixer device is open (calls are only observed).
    bool isSilent() const;

    // Loads the music track ahead of playing it.
    void preloadBackgroundMusic(const std::string& file);
    // Plays the music track, from its start, forever when `loop`.
    void playBackgroundMusic(const std::string& file, bool loop);
    // The music asked for last was missing then and is found now (a host
    // whose files come later): it starts, once, as that call would have
    // started it, paused if a pause was asked for since. Not reported to
    // the observer (the game asked nothing new); nothing when music plays,
    // was stopped, or is still missing.
    void retryMissingMusic();
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    // Loads an effect ahead of playing it.
    void preloadEffect(const std::string& file);
    // Plays an effect once (or forever when `loop`) on a free channel.
    void playEffect(const std::string& file, bool loop = false);

    // Mutes or unmutes music and effects (the player's choice; kept across
    // open and close). Reported to the observer as "mute" or "unmute".
    void setMuted(bool muted);
    bool isMuted() const;
    // Turns the music alone off or on (kept across open and close, like the
    // mute); off, it goes on at no volume as when muted. Reported as
    // "musicOff" or "musicOn".
    void setMusicOn(bool on);
    bool isMusicOn() const;
    // Turns the effects alone off or on; off, they are skipped. Reported as
    // "effectsOff" or "effectsOn".
    void setEffectsOn(bool on);
    bool areEffectsOn() const;

    // Told of every call above (not open/close), whatever the backend.
    using Observer = std::function<void(const AudioCall& call)>;
    void setObserver(Observer observer);

    struct Impl;

    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

private:
    friend class Context;
    AudioPlayer();
    Impl* m_impl;
};

} // namespace engine
