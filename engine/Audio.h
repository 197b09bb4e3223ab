// Background music and sound effects.
#pragma once

#include <functional>
#include <string>

namespace engine {

// One call the audio player received, for tests and traces.
struct AudioCall {
    std::string call; // "preloadMusic", "playMusic", "stopMusic", "pauseMusic",
                      // "resumeMusic", "preloadEffect", "playEffect"
    std::string file;
    bool loop = false;
};

// Plays through SDL_mixer (MP3 music, WAV effects) when an audio device can
// be opened (falling back to SDL's dummy driver), else silently. Every call
// is reported to the observer whatever the backend. Missing or corrupt
// sound files are logged once and skipped.
class AudioPlayer {
public:
    static AudioPlayer* shared();

    // Opens the mixer; with `silent` (tests, headless) no device is opened.
    void open(bool silent);
    void close();
    bool isSilent() const;

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file, bool loop = false);

    using Observer = std::function<void(const AudioCall& call)>;
    void setObserver(Observer observer);

    struct Impl;

private:
    AudioPlayer();
    Impl* m_impl;
};

} // namespace engine
