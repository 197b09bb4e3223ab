// The audio player: the observer, missing and corrupt files, the mixer on SDL's dummy driver.
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include "TempFolder.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using engine::AudioCall;
using engine::AudioPlayer;
using servicestest::TempFolder;
using servicestest::writeBytes;

namespace engine {
// Drives the shared audio player in silent mode and through SDL's mixer, and compares three
// records of what happened: the calls told to the observer, the lines logged, and the state the
// player or the mixer reports. The fixture writes its sounds to a temporary folder and makes that
// the search path, so tests name files without a folder. Each test opens the player itself and
// TearDown closes it. The player outlives the fixture and keeps its mute and on/off choices, so a
// test that changes them must set them back.
bool operator==(const AudioCall& a, const AudioCall& b)
{
    return a.call == b.call && a.file == b.file && a.loop == b.loop;
}
// googletest finds this by the type of its argument, so it must stay in the namespace of
// AudioCall. Failed comparisons then show the calls in readable form.
void PrintTo(const AudioCall& c, std::ostream* out)
{
    *out << "{" << c.call << ", \"" << c.file << "\", " << (c.loop ? "loop" : "once") << "}";
}
} // namespace engine

namespace {

// A short 16-bit stereo sine tone as a WAV file.
std::string toneWav()
{
    // A tenth of a second at 44100 frames a second, which keeps the file small.
    const std::uint32_t frames = 4410;
    std::string pcm;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / 44100));
        // Both channels get the same sample, low byte first as WAV requires. A frame is therefore
        // 4 bytes and the whole tone 17640.
        for (int channel = 0; channel < 2; ++channel) {
            pcm += static_cast<char>(sample & 0xff);
            pcm += static_cast<char>((sample >> 8) & 0xff);
        }
    }
    // WAV numbers are stored low byte first, whatever the byte order of the machine running the
    // test.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The 36 counts what follows the size field besides the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the head of the data chunk. The format fields say PCM, 2 channels,
    // 44100 frames a second, 4 bytes a frame and 16 bits a sample.
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
           u32(44100) + u32(44100 * 4) + u16(4) + u16(16) + "data" + u32(static_cast<std::uint32_t>(pcm.size())) +
           pcm;
}

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(sounds.file("tone.wav"), toneWav());
        // This file is there but holds no sound that can be loaded, a different failure from a
        // name that is not found.
        writeBytes(sounds.file("broken.wav"), "RIFF\x10\0\0\0WAVEjunkjunkjunk");
        engine::FileUtils::shared()->setSearchPaths({sounds.path()});
        // The observer and the log observer below both capture this fixture, so TearDown must
        // detach them before it is destroyed.
        player->setObserver([this](const AudioCall& call) { calls.push_back(call); });
        m_logObserver = engine::addLogObserver([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        player->close();
        player->setObserver({});
        engine::removeLogObserver(m_logObserver);
    }
    int linesMentioning(const std::string& text) const
    {
        int count = 0;
        // The comparison adds 0 or 1, so a line counts once even if it holds the text twice.
        for (const auto& line : logLines) count += line.find(text) != std::string::npos;
        return count;
    }

    TempFolder sounds;
    AudioPlayer* player = AudioPlayer::shared();
    std::vector<AudioCall> calls;
    std::vector<std::string> logLines;

private:
    int m_logObserver = 0;
};

TEST_F(AudioPlayerTest, ObserverGetsEveryCallInSilentMode)
{
    player->open(true);
    EXPECT_TRUE(player->isSilent());

    player->preloadBackgroundMusic("tone.wav");
    player->playBackgroundMusic("tone.wav", true);
    player->pauseBackgroundMusic();
    player->resumeBackgroundMusic();
    player->stopBackgroundMusic();
    player->preloadEffect("tone.wav");
    player->playEffect("tone.wav");
    // The observer hears what was asked for, not what could be played, so a file that does not
    // exist is expected in the list too.
    player->playEffect("missing.wav", true);

    const std::vector<AudioCall> expected{
        {"preloadMusic", "tone.wav", false}, {"playMusic", "tone.wav", true},  {"pauseMusic", "", false},
        {"resumeMusic", "", false},          {"stopMusic", "", false},         {"preloadEffect", "tone.wav", false},
        {"playEffect", "tone.wav", false},   {"playEffect", "missing.wav", true},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioPlayerTest, SilentMusicStateFollowsTheCalls)
{
    player->open(true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // No sound device is involved in this mode, so the answers below come from the calls alone.
    player->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->stopBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
}

TEST_F(AudioPlayerTest, MissingFileIsLoggedOnceAndSkipped)
{
    player->open(true);
    player->preloadEffect("missing.wav");
    player->playEffect("missing.wav");
    // The name was already reported by the preload, so neither play adds a line. The music file
    // has another name and gets a line of its own.
    player->playEffect("missing.wav");
    player->playBackgroundMusic("missing.mp3", true);

    EXPECT_EQ(linesMentioning("missing.wav"), 1);
    EXPECT_EQ(linesMentioning("missing.mp3"), 1);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // Skipping a missing file does not hide the request: all four calls were still observed.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AudioPlayerTest, MusicMissingWhenAskedStartsOnceItsFileComes)
{
    // In each case music is asked for before its file exists, something else may be asked
    // meanwhile, and then the file appears. `playing` and `paused` give the state expected after
    // the retry.
    struct Case {
        const char* title;
        std::function<void(AudioPlayer&)> meanwhile;
        bool playing;
        bool paused;
    };
    const Case cases[] = {
        {"nothing else asked", [](AudioPlayer&) {}, true, false},
        {"paused since", [](AudioPlayer& p) { p.pauseBackgroundMusic(); }, false, true},
        {"paused and resumed", [](AudioPlayer& p) { p.pauseBackgroundMusic(); p.resumeBackgroundMusic(); }, true, false},
        {"stopped since", [](AudioPlayer& p) { p.stopBackgroundMusic(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        player->open(true);
        // The round before wrote this file, so it must go or the music would start at once.
        std::remove(sounds.file("late.wav").c_str());
        player->playBackgroundMusic("late.wav", true);
        // A retry that still finds no file must keep the request, or the later one would have
        // nothing to start.
        player->retryMissingMusic();
        EXPECT_FALSE(player->isBackgroundMusicPlaying()) << "still missing";
        c.meanwhile(*player);
        writeBytes(sounds.file("late.wav"), toneWav());
        // Taken after `meanwhile`, whose own calls are observed, so the comparison below covers
        // the retry alone.
        const std::size_t before = calls.size();
        player->retryMissingMusic();
        EXPECT_EQ(c.playing, player->isBackgroundMusicPlaying());
        EXPECT_EQ(before, calls.size()) << "the game asked nothing new";
        if (c.paused) {
            // If the paused request had been dropped instead of started and paused, resuming would
            // have nothing to play.
            player->resumeBackgroundMusic();
            EXPECT_TRUE(player->isBackgroundMusicPlaying()) << "started, then paused";
        }
        // Music that is found at once replaces the earlier request. After the stop, a retry must
        // not bring either of them back.
        player->playBackgroundMusic("tone.wav", true);
        player->retryMissingMusic();
        player->stopBackgroundMusic();
        player->retryMissingMusic();
        EXPECT_FALSE(player->isBackgroundMusicPlaying()) << "nothing to retry once found";
        player->close();
    }
}

TEST_F(AudioPlayerTest, MixerFallsBackToTheDummyDriverAndPlays)
{
    // A driver that does not exist stands for a machine with no sound device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    player->open(false);
    // The rest needs a working mixer, so the test ends here if the player fell back to silence
    // instead of the dummy driver.
    ASSERT_FALSE(player->isSilent());

    player->preloadBackgroundMusic("tone.wav");
    player->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->preloadEffect("tone.wav");
    player->playEffect("tone.wav");
    EXPECT_EQ(linesMentioning("tone.wav"), 0);

    player->playEffect("broken.wav");
    // Played twice to show that a file that cannot be loaded is also logged just once.
    player->playEffect("broken.wav");
    player->playEffect("missing.wav");
    EXPECT_EQ(linesMentioning("broken.wav"), 1);
    EXPECT_EQ(linesMentioning("missing.wav"), 1);
    // The failed effects must leave the music that is already running alone.
    EXPECT_TRUE(player->isBackgroundMusicPlaying());

    player->stopBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // Two calls for music, two for effects, three for the bad files and the stop: failed ones are
    // counted as well.
    EXPECT_EQ(calls.size(), 8u);
}

TEST_F(AudioPlayerTest, MutingSilencesMusicAndEffectsUntilUnmuted)
{
    player->open(false);
    ASSERT_FALSE(player->isSilent());
    player->playBackgroundMusic("tone.wav", true);
    player->setMuted(true);
    EXPECT_TRUE(player->isMuted());
    // Passing -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // The music goes on at no volume, so unmuting finds it where it is.
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->playEffect("tone.wav");
    // Counts the busy channels. Music is held at no volume while muted, but an effect is not
    // started at all.
    EXPECT_EQ(Mix_Playing(-1), 0) << "an effect played while muted";

    // The choice outlives closing and opening the device.
    player->close();
    player->open(false);
    EXPECT_TRUE(player->isMuted());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    player->setMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    player->playEffect("tone.wav");
    // Exactly one: the effect asked for while muted was dropped, not kept for later.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The muted effect is still reported, while closing and reopening the device adds no entry.
    const std::vector<std::string> expected{"playMusic", "mute", "playEffect", "unmute", "playEffect"};
    std::vector<std::string> names;
    for (const AudioCall& call : calls) names.push_back(call.call);
    EXPECT_EQ(names, expected);
    player->setMuted(false);
}

TEST_F(AudioPlayerTest, MusicAndEffectsTurnOffEachOnItsOwnUnderTheMute)
{
    struct Case {
        bool musicOn;
        bool effectsOn;
        bool muted;
    } cases[] = {
        {false, true, false}, {true, false, false}, {false, false, false}, {false, true, true}, {true, true, false},
    };
    player->open(false);
    ASSERT_FALSE(player->isSilent());
    player->playBackgroundMusic("tone.wav", true);
    for (const Case& c : cases) {
        player->setMusicOn(c.musicOn);
        player->setEffectsOn(c.effectsOn);
        player->setMuted(c.muted);
        // Stops what is left of the effect from the round before, so that the count below is about
        // this round only.
        Mix_HaltChannel(-1);
        player->playEffect("tone.wav");
        // Mute wins over both switches, and neither switch touches the other: with music off and
        // effects on, the effect is heard unless muted.
        const bool musicHeard = c.musicOn && !c.muted;
        const bool effectHeard = c.effectsOn && !c.muted;
        EXPECT_EQ(Mix_VolumeMusic(-1), musicHeard ? MIX_MAX_VOLUME : 0) << c.musicOn << c.effectsOn << c.muted;
        EXPECT_EQ(Mix_Playing(-1), effectHeard ? 1 : 0) << c.musicOn << c.effectsOn << c.muted;
        // Switching music off turns its volume to 0 but does not stop it.
        EXPECT_TRUE(player->isBackgroundMusicPlaying());
    }
    // The choice outlives closing and opening the device.
    player->setMusicOn(false);
    player->close();
    player->open(false);
    EXPECT_FALSE(player->isMusicOn());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // The last entry is still the switch itself, so reopening applied the choice without reporting
    // it as a new call.
    EXPECT_EQ(calls.back().call, "musicOff");
    // Both switches belong to the shared player and would otherwise stay off for tests that run
    // later.
    player->setMusicOn(true);
    player->setEffectsOn(true);
}

} // namespace
