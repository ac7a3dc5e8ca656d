// The audio manager on the recording audio back end: music only while music
// is on and mute is off, effects only while effects are on and mute is off,
// the remembered music and effect, and the voices of cards and skills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoSettings.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the sounds this test writes: the shipped resource folder stays out of the lookup.
        XoSettings::current().resourceDir = (fs::path(XoSettings::current().writableDir) / "no-res").string();
        // Every sound of the table, under the names the manager plays them by.
        addSound(TAudioManager::kClickSound);
        // A file of the table is written under both folders whether it is music or an effect, so
        // the fixture need not sort them: bg_island.mp3 lands in bg/ and in music/newsound/.
        for (const auto& [key, file] : TAudioResource::all()) {
            addSound(std::string("bg/") + file);
            addSound(std::string("music/newsound/") + file);
        }
    }
    // The content is plain text and not audio, because these tests only need the file to exist.
    // The folders are made first, since ofstream does not create them, and the temporary stream
    // closes at the end of its statement, so the file is complete when the function returns.
    void addSound(const std::string& path) {
        fs::path p = fs::path(XoSettings::current().writableDir) / path;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "sound";
    }
    void removeSound(const std::string& path) { fs::remove(fs::path(XoSettings::current().writableDir) / path); }
    XoRecordingAudio& rec() { return *XoAudioEngine::getInstance().recording(); }
    bool musicPlaying() { return rec().isBackgroundMusicPlaying(); }
    TAudioManager& audio() { return TAudioManager::getInstance(); }
    // Init with the saved switches, then the saved mute, as the start-up does.
    void start(bool music, bool effects, bool mute) {
        audio().Init(music, effects);
        audio().setMuteState(mute);
        // Init already preloads the click, so the record is emptied here; tests that compare the
        // whole list of calls then see only what they caused themselves.
        rec().clearCalls();
    }
    // As a member it is built before SetUp runs, and SetUp already relies on the writable folder
    // in the settings.
    ClientHarness h;
};
}  // namespace

TEST_F(AudioManagerTest, NothingHappensBeforeInit) {
    auto& a = audio();
    a.setBackgroundMusicState(true);
    a.playBGM(TAudioResource::bg_island);
    a.setEffectState(true);
    EXPECT_FALSE(a.isEffectOpen()) << "the effect switch waits for the player";
    // No value means that nothing was played. It is different from 0, which stands for a missing
    // file.
    EXPECT_FALSE(a.playEffectManSound(TAudioResource::se_ques_right).has_value());
    a.SetBackgroundMusicVolume(0.5);
    EXPECT_EQ(0, a.GetBackgroundMusicVolume());
    EXPECT_EQ(0, a.GetEffectsVolume());
    EXPECT_TRUE(rec().calls().empty());
}

TEST_F(AudioManagerTest, InitTakesThePlayerSetsTheSwitchesAndPreloadsTheClick) {
    audio().Init(true, false);
    EXPECT_TRUE(audio().isBackgroundMusicOpen());
    EXPECT_FALSE(audio().isEffectOpen());
    EXPECT_DOUBLE_EQ(0.8, audio().GetBackgroundMusicVolume());
    EXPECT_DOUBLE_EQ(1.0, audio().GetEffectsVolume());
    // The click is preloaded although the effect switch is off here, so preloading does not depend
    // on the switch.
    EXPECT_TRUE(rec().preloadedEffects().count("sound/clickbutton.mp3"));
    EXPECT_FALSE(musicPlaying()) << "no music is asked for yet";
    audio().SetEffectsVolume(0.25);
    EXPECT_DOUBLE_EQ(0.25, audio().GetEffectsVolume());
}

// (switch on, mute, heard)
struct SwitchCase {
    bool on, mute, heard;
};
// Runs its tests once for each of the four combinations, with a new fixture every time. The field
// named on is the music switch in the first test and the effect switch in the second.
class AudioSwitchTest : public AudioManagerTest, public ::testing::WithParamInterface<SwitchCase> {};
INSTANTIATE_TEST_SUITE_P(EveryCombination, AudioSwitchTest,
                         ::testing::Values(SwitchCase{true, false, true}, SwitchCase{true, true, false},
                                           SwitchCase{false, false, false}, SwitchCase{false, true, false}));

TEST_P(AudioSwitchTest, MusicPlaysOnlyWhileMusicIsOnAndMuteIsOff) {
    const auto c = GetParam();
    // The other switch stays on, so silence can only come from the switch under test or from mute.
    start(c.on, true, c.mute);
    audio().playBGM(TAudioResource::bg_island);
    EXPECT_EQ(c.heard, musicPlaying());
    if (c.heard) {
        EXPECT_EQ("bg/bg_island.mp3", rec().musicPath());
        EXPECT_TRUE(rec().musicLoops());
    }
}

TEST_P(AudioSwitchTest, EffectsPlayOnlyWhileEffectsAreOnAndMuteIsOff) {
    const auto c = GetParam();
    start(true, c.on, c.mute);
    auto id = audio().playEffectManSound(TAudioResource::ques_timer_alarm);
    EXPECT_EQ(c.heard, id.has_value());
    EXPECT_EQ(c.heard ? 1u : 0u, rec().playingEffects().size());
    if (c.heard) {
        EXPECT_TRUE(rec().isEffectPlaying(*id));
        EXPECT_EQ("music/newsound/ques_timer_alarm.mp3", rec().playingEffects().at(*id).path);
        // The manager keeps the id it returned, which is how a later mute can find the effect and
        // stop it.
        EXPECT_EQ(id, audio().m_iCurEffectId);
    }
    // Without an id the countdown has nothing to stop.
    audio().stopEffectMusic(id);
    EXPECT_TRUE(rec().playingEffects().empty());
}

TEST_F(AudioManagerTest, MuteStopsTheMusicAndUnmutePlaysItFromTheStart) {
    start(true, true, false);
    audio().playBGM(TAudioResource::bg_battle);
    ASSERT_TRUE(musicPlaying());
    audio().setMuteState(true);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ("bg/bg_battle.mp3", audio().m_sCurBackGroundMusic) << "kept while silent";
    // Emptied so that the comparison below holds only what unmuting causes: a single play call,
    // with no resume, which is why the music begins again from its start.
    rec().clearCalls();
    audio().setMuteState(false);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(std::vector<std::string>{"playBackgroundMusic bg/bg_battle.mp3 loop"}, rec().calls());
}

TEST_F(AudioManagerTest, MusicAskedForWhileOffPlaysWhenMusicIsSwitchedOn) {
    start(true, true, false);
    audio().playBGM(TAudioResource::bg_island);
    audio().setBackgroundMusicState(false);
    EXPECT_FALSE(musicPlaying());
    // The request is remembered although music is off, and it replaces bg_island; when the switch
    // comes back, the music asked for last is the one that plays.
    audio().playBGM(TAudioResource::bg_room);
    EXPECT_FALSE(musicPlaying()) << "nothing is heard";
    audio().setBackgroundMusicState(true);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ("bg/bg_room.mp3", rec().musicPath());
}

TEST_F(AudioManagerTest, TheCurrentMusicIsNotRestartedAlsoAfterItWasStopped) {
    start(true, true, false);
    audio().playBGM(TAudioResource::bg_loading);
    rec().clearCalls();
    audio().playBGM(TAudioResource::bg_loading);
    EXPECT_TRUE(rec().calls().empty());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(std::vector<std::string>{"stopBackgroundMusic release"}, rec().calls());
    // Stopping does not make the manager forget which music is current, so the same request is
    // still taken as a repeat and starts nothing. Code that wants the same music back after a stop
    // cannot rely on playBGM alone.
    audio().playBGM(TAudioResource::bg_loading);
    EXPECT_FALSE(musicPlaying()) << "the settlement's silence holds until another music";
    audio().playBGM(TAudioResource::bg_island);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(AudioManagerTest, AMissingMusicFileIsLoggedAndNothingPlays) {
    // Only the copy under bg/ goes; the one under music/newsound/ stays, and it does not serve as
    // a substitute for music.
    removeSound("bg/bg_room.mp3");
    start(true, true, false);
    audio().playBGM(TAudioResource::bg_room);
    EXPECT_FALSE(musicPlaying());
    EXPECT_TRUE(h.logContains("--background music file is not exist! fn:bg/bg_room.mp3"));
}

TEST_F(AudioManagerTest, AMissingEffectFileGivesZero) {
    removeSound("music/newsound/ques_right.mp3");
    start(true, true, false);
    // A missing file gives 0 and a request without a name gives no value, so a caller that needs a
    // playing effect must test for both, as in id && *id > 0.
    EXPECT_EQ(std::optional<int>(0), audio().playEffectManSound(TAudioResource::se_ques_right));
    EXPECT_TRUE(h.logContains("--effect file is not exist! fn:music/newsound/ques_right.mp3"));
    EXPECT_TRUE(rec().playingEffects().empty());
    EXPECT_FALSE(audio().playEffectManSound("").has_value());
    EXPECT_FALSE(audio().playEffectManSound(std::optional<std::string>()).has_value());
    // The cast gives the null pointer the type const char*, so this tries the plain C string, next
    // to the empty string and the empty optional above.
    EXPECT_FALSE(audio().playEffectManSound(static_cast<const char*>(nullptr)).has_value());
}

// The parameter picks the way of cutting: true mutes, false turns the effect switch off. Both ways
// must leave the manager in the same state.
class AudioCutTest : public AudioManagerTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(ByEffectSwitchOrMute, AudioCutTest, ::testing::Bool());

TEST_P(AudioCutTest, SwitchingEffectsOffOrMutingStopsTheLastEffectAndForgetsIt) {
    const bool byMute = GetParam();
    start(true, true, false);
    auto id = audio().playEffectMusic("music/newsound/ques_timer.mp3", true);
    ASSERT_TRUE(id && *id > 0);
    if (byMute)
        audio().setMuteState(true);
    else
        audio().setEffectState(false);
    // The local copy of the id is needed here, because the manager has dropped its own, as the
    // next line checks.
    EXPECT_FALSE(rec().isEffectPlaying(*id));
    EXPECT_FALSE(audio().m_iCurEffectId.has_value());
    if (byMute)
        audio().setMuteState(false);
    else
        audio().setEffectState(true);
    // The switches are on again at this point, so an effect that was still remembered would be
    // heard now.
    EXPECT_TRUE(rec().playingEffects().empty()) << "a cut effect is not played again";
}

TEST_F(AudioManagerTest, ARememberedEffectPlaysOnceMoreWhenEffectsComeBack) {
    start(true, true, false);
    audio().playEffectManSound(TAudioResource::se_balance_win);
    rec().finishEffect(*audio().m_iCurEffectId);  // it ended by itself, its id stays held
    audio().stopEffectMusic(std::nullopt);        // no id: nothing
    EXPECT_EQ("music/newsound/se_balance_win.mp3", audio().m_sEffectMusic);
    // Effects were on all along; setting the switch to true again is enough to play the remembered
    // name. The name is still held because the effect ended by itself and the stop without an id
    // changed nothing. The first playback is finished, so the one entry found below is the new
    // one.
    audio().setEffectState(true);
    ASSERT_EQ(1u, rec().playingEffects().size());
    EXPECT_EQ("music/newsound/se_balance_win.mp3", rec().playingEffects().begin()->second.path);

    // Asked for while off, an effect is forgotten rather than kept for later.
    audio().setEffectState(false);
    audio().playEffectManSound(TAudioResource::se_balance_lose);
    EXPECT_EQ("", audio().m_sEffectMusic);
    audio().setEffectState(true);
    EXPECT_TRUE(rec().playingEffects().empty());
}

TEST_F(AudioManagerTest, StoppingAnEffectForgetsItButKeepsTheId) {
    start(true, true, false);
    auto id = audio().playEffectManSound(TAudioResource::ques_timer_alarm);
    ASSERT_TRUE(id);
    audio().stopEffectMusic(id);
    EXPECT_FALSE(rec().isEffectPlaying(*id));
    // With the name gone, turning effects on again has nothing to replay. The id stays, unlike
    // after a mute or a switch-off, so holding an id does not mean that the effect is still
    // playing.
    EXPECT_EQ("", audio().m_sEffectMusic);
    EXPECT_EQ(id, audio().m_iCurEffectId);
}

TEST_F(AudioManagerTest, CardsSkillsAndStatesPickTheirVoiceByGender) {
    start(true, true, false);
    // Returns the paths of the effects played since the last call, in order, and empties the
    // record. An entry reads like "playEffect sound/clickbutton.mp3 once -> 1": the prefix with
    // its space is 11 characters long, so the path starts at 11 and ends before the next space. A
    // path with a space in it would be cut short.
    auto played = [&] {
        std::vector<std::string> paths;
        for (const auto& c : rec().calls())
            if (c.rfind("playEffect ", 0) == 0) paths.push_back(c.substr(11, c.find(' ', 11) - 11));
        rec().clearCalls();
        return paths;
    };
    // Two sounds are expected, in this order: the voice, which depends on the gender, and then the
    // card's own sound, which does not.
    audio().playerUseToolSound(2, 1);  // a female player, the bomb card
    EXPECT_EQ((std::vector<std::string>{"music/newsound/card_bomb_f.mp3", "music/newsound/se_use_bomb_card.mp3"}),
              played());
    audio().playerUseSkillSound(9, 0);  // a male player, the last help skill
    EXPECT_EQ(
        (std::vector<std::string>{"music/newsound/skill_irritable_m.mp3", "music/newsound/se_use_help_skill.mp3"}),
        played());
    // The second sound follows the kind of skill: skill 1 brings the disturb sound, where skill 9
    // above brought the help sound.
    audio().playerUseSkillSound(1, 1);
    EXPECT_EQ((std::vector<std::string>{"music/newsound/skill_blind_f.mp3", "music/newsound/se_use_disturb_skill.mp3"}),
              played());
    // A state has a single sound and takes no gender.
    audio().playerBuffSound(7);
    EXPECT_EQ(std::vector<std::string>{"music/newsound/se_use_skill_holyshield.mp3"}, played());

    // The two tables are looked up separately, and both misses are logged: the voice at 12, twice
    // the card number for gender 0, and the card's sound at 6.
    audio().playerUseToolSound(6, 0);  // no such card: only logged
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(h.logContains("TCard_man_sound_map has no sound at 12"));
    EXPECT_TRUE(h.logContains("TCard_sound_map has no sound at 6"));
}

TEST_F(AudioManagerTest, TheClickAndTheCloseButton) {
    start(true, true, false);
    audio().playEffectClickOk();
    EXPECT_EQ(std::vector<std::string>{"playEffect sound/clickbutton.mp3 once -> 1"}, rec().calls());
    rec().clearCalls();
    // The close button stays silent even with effects on and mute off.
    audio().playEffectClickClose();
    EXPECT_TRUE(rec().calls().empty());
}

TEST_F(AudioManagerTest, PreloadUnloadAndTheExistenceCheck) {
    start(true, true, false);
    audio().preloadBattleEffect();
    EXPECT_TRUE(rec().preloadedEffects().count("newsound/ques_right.mp3"));
    EXPECT_TRUE(rec().preloadedEffects().count("newsound/ques_wrong.mp3"));
    rec().clearCalls();
    audio().unloadAllEffect();
    // One call for each entry of the table, music included and whether or not it was preloaded, in
    // the order of the table. Clearing the record first makes the count exact.
    EXPECT_EQ(TAudioResource::all().size(), rec().calls().size());
    EXPECT_EQ("unloadEffect newsound/" + std::string(TAudioResource::all().front().second), rec().calls().front());
    EXPECT_FALSE(rec().preloadedEffects().count("newsound/ques_right.mp3"));

    // The check asks for newsound/ names while the files lie under music/newsound/, so the lookup
    // must try that folder as well. If it did not, the log would name far more than this one file.
    removeSound("music/newsound/card_rage_m.mp3");
    h.clearLog();
    audio().checkAllEffectExist();
    EXPECT_EQ(1, h.logCount("file not found: "));
    EXPECT_TRUE(h.logContains("file not found: newsound/card_rage_m.mp3"));

    // Music and an effect are both started, so that destoryAll has one of each to stop.
    audio().playBGM(TAudioResource::bg_island);
    audio().playEffectManSound(TAudioResource::ques_timer);
    audio().destoryAll();
    EXPECT_FALSE(musicPlaying());
    EXPECT_TRUE(rec().playingEffects().empty());
}
