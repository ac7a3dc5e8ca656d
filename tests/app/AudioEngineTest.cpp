/*
 * Exercises sound on two levels. The engine tests use the recording back end, which plays nothing
 * and keeps each request as a line of text to compare. The SdlAudioTest cases run XoSDLAudio on
 * real WAV files through SDL's dummy driver, so they need no sound hardware; the fixture sets the
 * driver hint and writes the files before a test opens the device. Failures show in return values
 * and in the harness log, where repeats must not pile up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/XoAudioEngine.h"
#include "platform/audio/XoSDLAudio.h"
#include "testkit/ClientHarness.h"

namespace {
// A WAV file of `seconds` of a quiet tone (16-bit mono, 22050 Hz).
void writeWav(const std::filesystem::path& p, double seconds) {
    // An output stream does not create directories, and the paths used here are nested.
    std::filesystem::create_directories(p.parent_path());
    const int rate = 22050;
    int samples = (int)(rate * seconds);
    std::ofstream out(p, std::ios::binary);
    // Writes the value in the machine's own byte order, which matches the format on little-endian
    // processors.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples. Five seconds are 110250 samples, so 220500
    // bytes of data and a size of 220536.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The commas run these writes strictly from left to right, which is the field order of the
    // chunk: its length, PCM, one channel, the rate, 44100 bytes a second, 2 bytes per sample and
    // 16 bits.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The cast goes through int16_t because half the wave is negative, and converting a negative
    // double straight to an unsigned type is undefined. The peak of 1000 out of 32767 keeps the
    // tone quiet.
    for (int i = 0; i < samples; ++i) u16((uint16_t)(int16_t)(1000 * std::sin(i * 0.05)));
}

struct SdlAudioTest : ::testing::Test {
    SdlAudioTest() {
        // The override priority wins over an SDL_AUDIODRIVER variable set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        res = h.writableDir() / "res";
        // Five seconds are far longer than a test takes, so a sound that is no longer playing was
        // stopped and did not simply run out.
        writeWav(res / "music/newsound/ques_right.wav", 5);
        writeWav(res / "bg/island.wav", 5);
        writeWav(res / "sound/clickbutton.wav", 5);
        { std::ofstream(res / "sound/broken.wav") << "not a sound"; }
    }
    // Hints belong to the whole process, and one test below swaps the driver for one that does not
    // exist. Setting it back here keeps that from reaching later tests.
    ~SdlAudioTest() override { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }
    ClientHarness h;
    std::filesystem::path res;
};
}  // namespace

TEST(AudioEngine, RecordsWhatTheClientAsksFor) {
    ClientHarness h;
    auto& audio = XoAudioEngine::getInstance();
    XoRecordingAudio* rec = audio.recording();
    ASSERT_TRUE(rec) << "tests hear nothing: the recording back end is the default";
    audio.setBackgroundMusicVolume(0.8);
    audio.playBackgroundMusic("bg/island.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    // Effect ids start at 1, which leaves 0 free to mean that nothing was played.
    int a = audio.playEffect("music/newsound/ques_right.mp3");
    int b = audio.playEffect("music/newsound/ques_timer.mp3", true);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    audio.stopBackgroundMusic(false);
    EXPECT_EQ("bg/island.mp3", rec->musicPath()) << "stopping without release keeps the music";
    EXPECT_EQ((std::vector<std::string>{
                  "setBackgroundMusicVolume 0.80", "playBackgroundMusic bg/island.mp3 loop", "pauseBackgroundMusic",
                  "resumeBackgroundMusic", "playEffect music/newsound/ques_right.mp3 once -> 1",
                  "playEffect music/newsound/ques_timer.mp3 loop -> 2", "stopEffect 1", "stopBackgroundMusic"}),
              rec->calls());
    EXPECT_FALSE(rec->isEffectPlaying(a));
    EXPECT_TRUE(rec->isEffectPlaying(b));
}

TEST(AudioEngine, VolumesAreClampedAndKeptAcrossBackEnds) {
    ClientHarness h;
    auto& audio = XoAudioEngine::getInstance();
    const std::pair<double, double> cases[] = {{0.5, 0.5}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}};
    for (auto [in, want] : cases) {
        audio.setEffectsVolume(in);
        EXPECT_DOUBLE_EQ(want, audio.getEffectsVolume()) << in;
    }
    audio.setBackgroundMusicVolume(0.3);
    // NaN cannot be clamped into the range, so it is ignored and the earlier 0.3 stays.
    audio.setBackgroundMusicVolume(std::nan(""));
    EXPECT_DOUBLE_EQ(0.3, audio.getBackgroundMusicVolume());
    // The engine holds the volumes itself and hands them to a new back end: 0.3 for the music, and
    // 1 for the effects, which the last row of the table left.
    audio.setBackend(std::make_unique<XoRecordingAudio>());
    EXPECT_DOUBLE_EQ(0.3, audio.recording()->musicVolume());
    EXPECT_DOUBLE_EQ(1, audio.recording()->effectsVolume());
}

TEST(AudioEngine, PreloadedAndPlayedEffectsAreOneSoundWhenUnloaded) {
    ClientHarness h;
    auto& audio = XoAudioEngine::getInstance();
    XoRecordingAudio* rec = audio.recording();
    // The key drops a leading music/, so both spellings of a path meet in one entry. Lookup goes
    // the other way and tries the path with music/ first.
    EXPECT_EQ("newsound/a.mp3", XoAudioEngine::soundKey("music/newsound/a.mp3"));
    EXPECT_EQ("bg/a.mp3", XoAudioEngine::soundKey("bg/a.mp3"));
    EXPECT_EQ((std::vector<std::string>{"music/newsound/a.mp3", "newsound/a.mp3"}),
              XoAudioEngine::lookupPaths("newsound/a.mp3"));
    audio.preloadEffect("newsound/a.mp3");
    // Preloaded by the short path, played by the long one and unloaded by the short one again: the
    // effect stops only if all three share a key.
    int id = audio.playEffect("music/newsound/a.mp3");
    audio.unloadEffect("newsound/a.mp3");
    EXPECT_FALSE(rec->isEffectPlaying(id)) << "an unloaded sound stops";
    EXPECT_TRUE(rec->preloadedEffects().empty());
}

TEST(AudioEngine, TheRecordingCanTreatAFileAsMissing) {
    ClientHarness h;
    auto& audio = XoAudioEngine::getInstance();
    audio.recording()->setMissing("music/newsound/none.mp3");
    EXPECT_EQ(0, audio.playEffect("music/newsound/none.mp3"));
    EXPECT_EQ(0, audio.playEffect("music/newsound/none.mp3"));
    EXPECT_EQ(1, h.logCount("none.mp3")) << "logged once";
}

TEST_F(SdlAudioTest, PlaysEffectsWithIdsAndStopsOnlyThoseThatPlay) {
    XoSDLAudio audio(res.string());
    ASSERT_TRUE(audio.isOpen());
    int a = audio.playEffect("music/newsound/ques_right.wav", false);
    int b = audio.playEffect("newsound/ques_right.wav", true);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(1u, audio.loadedEffects()) << "both paths name one file";
    EXPECT_GE(audio.channelOf(a), 0);
    // None of these ids was given out, b + 1 being just past the newest. Stopping them must leave
    // both running effects on their channels.
    for (int unknown : {0, -1, 999, b + 1}) audio.stopEffect(unknown);
    EXPECT_GE(audio.channelOf(a), 0);
    EXPECT_GE(audio.channelOf(b), 0);
    audio.stopEffect(a);
    EXPECT_EQ(-1, audio.channelOf(a));
    audio.stopEffect(a);  // again: nothing
    EXPECT_GE(audio.channelOf(b), 0);
    audio.stopAllEffects();
    EXPECT_EQ(-1, audio.channelOf(b));
}

TEST_F(SdlAudioTest, UnloadingStopsTheEffectsOfThatFileFirst) {
    XoSDLAudio audio(res.string());
    audio.preloadEffect("newsound/ques_right.wav");
    EXPECT_EQ(1u, audio.loadedEffects());
    // Looped, so it is certain to be playing when the file is unloaded under it.
    int id = audio.playEffect("music/newsound/ques_right.wav", true);
    audio.unloadEffect("newsound/ques_right.wav");
    EXPECT_EQ(0u, audio.loadedEffects());
    EXPECT_EQ(-1, audio.channelOf(id));
    audio.unloadEffect("newsound/ques_right.wav");  // not loaded: nothing
    audio.unloadEffect("newsound/never.wav");
}

TEST_F(SdlAudioTest, MusicPlaysPausesAndStops) {
    XoSDLAudio audio(res.string());
    audio.playBackgroundMusic("bg/island.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);  // twice: nothing
    // Volumes can be set while no music is loaded.
    audio.setBackgroundMusicVolume(0.5);
    audio.setEffectsVolume(0.25);
}

TEST_F(SdlAudioTest, MissingAndBrokenFilesAreLoggedOnceAndPlayNothing) {
    XoSDLAudio audio(res.string());
    // Three rounds of the same requests must still leave one log line per file. One effect does
    // not exist, while broken.wav exists but cannot be decoded; both give id 0. Starting music
    // returns nothing, so its failure is read from the playing state afterwards.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, audio.playEffect("music/newsound/missing.mp3", false));
        EXPECT_EQ(0, audio.playEffect("sound/broken.wav", false));
        audio.playBackgroundMusic("bg/missing.mp3", true);
    }
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(1, h.logCount("newsound/missing.mp3 not found"));
    EXPECT_EQ(1, h.logCount("bg/missing.mp3"));
    EXPECT_EQ(1, h.logCount("sound/broken.wav"));
}

TEST_F(SdlAudioTest, WithoutASoundDeviceEverythingIsQuiet) {
    // Must come before the object below is made, since that is when the device is opened.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    XoSDLAudio audio(res.string());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(1, h.logCount("no sound device"));
    EXPECT_EQ(0, audio.playEffect("music/newsound/ques_right.wav", false));
    audio.playBackgroundMusic("bg/island.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The calls from here on have no result to check; they must simply do nothing and log nothing
    // more.
    audio.preloadEffect("newsound/ques_right.wav");
    audio.unloadEffect("newsound/ques_right.wav");
    audio.stopEffect(1);
    audio.stopAllEffects();
    audio.setEffectsVolume(1);
    EXPECT_EQ(1, h.logCount("no sound device")) << "said once";
}

TEST_F(SdlAudioTest, TheEngineRunsOnTheMixer) {
    auto& engine = XoAudioEngine::getInstance();
    engine.setBackend(std::make_unique<XoSDLAudio>(res.string()));
    // A null recording() tells that the mixer has replaced the recording back end.
    EXPECT_EQ(nullptr, engine.recording());
    EXPECT_GT(engine.playEffect("sound/clickbutton.wav"), 0);
    engine.end();
    // The engine can still be asked after end().
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
}
