// The global state: its fields at load, Init with and without saved files,
// the sound settings saved on every flip and restored after the background,
// the frame rate, the Weibo getters, the cache release and cleanForLogOut.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/AppDelegate.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "mail/TWeiboInterface.h"
#include "net/TIpdData.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/engine/XoTextureCache.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUIContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TUITeachPanel.h"
#include "social/TSceneChatSystem.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
// The card's file holds this address in capitals with a line break after it, so a match shows that
// the reading trims it and turns it to lower case.
constexpr const char* kMac = "0a:1b:2c:3d:4e:5f";
// The machine id goes the other way: the file has it in lower case, and the identity is expected
// in capitals.
constexpr const char* kUdid = "00112233445566778899AABBCCDDEEFF";

// Gives each test a machine of its own making under the harness's folder, so the identity does not
// depend on the computer that runs the tests.
class GlobalStateTest : public ::testing::Test {
protected:
    // The platform is an option of the harness, which is built with the fixture, so a subclass
    // must pass it through this constructor; SetUp would be too late.
    explicit GlobalStateTest(int platform = PLATFORM_ANDROID) : h(ClientHarness::Options{.platform = platform}) {}
    void SetUp() override {
        // A machine with one network card and a machine id.
        fs::path dev = h.writableDir() / "device";
        // The device entry marks eth0 as a hardware card, as in the Linux network class folder.
        // The loopback below has none, so its address of zeros must not be taken as the identity.
        fs::create_directories(dev / "net/eth0/device");
        std::ofstream(dev / "net/eth0/address") << "0A:1B:2C:3D:4E:5F\n";
        fs::create_directories(dev / "net/lo");
        std::ofstream(dev / "net/lo/address") << "00:00:00:00:00:00\n";
        std::ofstream(dev / "machine-id") << "00112233445566778899aabbccddeeff\n";
        // Points both lookups at the made-up files before a test calls Init, which is when the
        // identity is read.
        PemGameCmUtil::setNetClassDir((dev / "net").string());
        PemGameCmUtil::setMachineIdFiles({(dev / "machine-id").string()});
    }
    // Resolved against the setting at the time of the call. An empty name gives the writable
    // folder itself, which some tests use to create it.
    fs::path file(const std::string& name) const { return fs::path(XoSettings::current().writableDir) / name; }
    // Creates the folders on the way, so a name such as head/12.png works. The stream is a
    // temporary that closes at the end of its statement, so the content is on disk before Init
    // reads it.
    void put(const std::string& name, const std::string& content) const {
        fs::create_directories(file(name).parent_path());
        std::ofstream(file(name), std::ios::binary) << content;
    }
    // A file that does not exist reads as an empty string, the same as an empty file.
    std::string contentOf(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The folder named here is never created, so no card is found. The machine id file stays in
    // place.
    void noNetworkCard() { PemGameCmUtil::setNetClassDir((h.writableDir() / "none").string()); }
    TGlobal& g() { return TGlobal::getInstance(); }
    TAudioManager& audio() { return TAudioManager::getInstance(); }
    // The sound settings and the audio manager's switches agree with these.
    void expectSound(bool music, bool effects, bool mute) {
        EXPECT_EQ(music, g().m_tSoundSet.m_bMusicBackground);
        EXPECT_EQ(effects, g().m_tSoundSet.m_bMusicEffect);
        EXPECT_EQ(mute, g().m_tSoundSet.m_bIsMute);
        EXPECT_EQ(music, audio().isBackgroundMusicOpen());
        EXPECT_EQ(effects, audio().isEffectOpen());
        EXPECT_EQ(mute, audio().isMute());
    }
    ClientHarness h;
};

class GlobalStateIosTest : public GlobalStateTest {
protected:
    GlobalStateIosTest() : GlobalStateTest(PLATFORM_IOS) {}
};
class GlobalStateDesktopTest : public GlobalStateTest {
protected:
    GlobalStateDesktopTest() : GlobalStateTest(PLATFORM_WIN32) {}
};
}  // namespace

TEST_F(GlobalStateTest, FieldsAtLoad) {
    // Optional fields start unset rather than at 0, so "not known yet" differs from a real zero.
    // The room and fall ids are plain numbers and do start at 0.
    const TGlobal& t = g();
    EXPECT_FALSE(t.m_gameRunning);
    EXPECT_FALSE(t.m_iPlatform.has_value());
    EXPECT_FALSE(t.m_sDeviceHardFlag.has_value());
    EXPECT_EQ(60, t.m_iFPS);
    EXPECT_TRUE(t.m_tSoundSet.m_bMusicBackground);
    EXPECT_TRUE(t.m_tSoundSet.m_bMusicEffect);
    EXPECT_FALSE(t.m_tSoundSet.m_bIsMute);
    EXPECT_FALSE(t.m_tPlayer.playerId.has_value());
    EXPECT_FALSE(t.m_tPlayer.playerLevel.has_value());
    EXPECT_EQ(0, t.m_tCurRoom.roomId);
    EXPECT_EQ(0, t.m_tCurRoom.wnersId);
    EXPECT_FALSE(t.m_tCurRoom.inBattleState);
    EXPECT_FALSE(t.m_tCurRoom.answerSeconds.has_value());
    EXPECT_TRUE(t.m_tCurRoom.playerId.empty());
    EXPECT_EQ(0, t.m_tFlags.iFallPlayerId);
    EXPECT_FALSE(t.m_tAccount.m_sAccountName.has_value());
    EXPECT_TRUE(t.m_bIsFriendRemind);
    // The mode numbers are fixed one by one, so putting a new mode in between, which would shift
    // the later ones, shows here.
    EXPECT_EQ(1, TGlobal::BATTLE_MODE_CRAZED);
    EXPECT_EQ(2, TGlobal::BATTLE_MODE_HEGEMONY);
    EXPECT_EQ(3, TGlobal::BATTLE_MODE_PACKAGE);
    EXPECT_EQ(4, TGlobal::BATTLE_MODE_TEAM);
    EXPECT_EQ(5, TGlobal::BATTLE_MODE_TRIALS);
    EXPECT_EQ(6, TGlobal::BATTLE_MODE_MEET);
}

TEST_F(GlobalStateTest, AFirstStartWithoutFiles) {
    g().Init();
    EXPECT_EQ(PLATFORM_ANDROID, g().m_iPlatform);
    EXPECT_EQ(kMac, g().m_sDeviceHardFlag) << "the first hardware card's address";
    EXPECT_EQ("mini", TDefaultServerData::getInstance().device);
    EXPECT_FALSE(TIpdData::getInstance().m_serviceId.has_value()) << "no server record";
    EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone());
    EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfoAuthorize.isNone());
    EXPECT_TRUE(TQQWeiboInfo::getInstance().tWeiboUserInfo.isNone());

    // With no sound file the settings keep their load values: music and effects on, mute off.
    expectSound(true, true, false);
    EXPECT_DOUBLE_EQ(0.8, audio().GetBackgroundMusicVolume());
    EXPECT_FALSE(fs::exists(file("soundSetting.db"))) << "nothing is written at start-up";

    // Init makes both folders when they do not exist, so code that later saves pictures there
    // finds them.
    for (const char* folder : {"screenShot", "head"}) {
        EXPECT_TRUE(fs::is_directory(file(folder))) << folder;
        EXPECT_TRUE(fs::is_empty(file(folder))) << folder;
    }
}

TEST_F(GlobalStateTest, TheDeviceIdentityIsNeverLoggedInTheClear) {
    g().Init();
    EXPECT_FALSE(h.logContains(kMac));
    // The masked form has to be in the log. Without this check the line above would also pass if
    // the identity were not logged at all.
    EXPECT_TRUE(h.logContains(XoLog::mask(kMac)));
}

TEST_F(GlobalStateTest, WithoutAnIdentityTheFallbackSettingIsUsed) {
    // On this platform the machine id does not step in for the card, so Init goes straight to the
    // fallback setting.
    noNetworkCard();
    g().Init();
    EXPECT_EQ("ff:ff:ff:ff:ff:ff", g().m_sDeviceHardFlag);
    EXPECT_FALSE(h.logContains("ff:ff:ff:ff:ff:ff"));

    // The setting is read anew at every Init, so a second call takes the changed value over the
    // identity stored by the first.
    XoSettings::current().fallbackDeviceId = "02:00:00:00:00:01";
    g().Init();
    EXPECT_EQ("02:00:00:00:00:01", g().m_sDeviceHardFlag);
}

TEST_F(GlobalStateTest, AnIdentityGivenForTheRunTakesTheMachinesPlace) {
    // The given id ranks first, then the machine's own, then the fallback. The steps below take
    // these away one after another.
    XoSettings::current().deviceId = "02:00:00:00:00:0b";
    g().Init();
    EXPECT_EQ("02:00:00:00:00:0b", g().m_sDeviceHardFlag);
    EXPECT_FALSE(h.logContains("02:00:00:00:00:0b"));
    noNetworkCard();
    g().Init();
    EXPECT_EQ("02:00:00:00:00:0b", g().m_sDeviceHardFlag) << "over the fallback too";
    // An empty setting counts as not given, and with the card gone as well only the fallback is
    // left.
    XoSettings::current().deviceId.clear();
    g().Init();
    EXPECT_EQ("ff:ff:ff:ff:ff:ff", g().m_sDeviceHardFlag) << "none given: the machine's, else the fallback";
}

TEST_F(GlobalStateIosTest, OnIosTheIdentityIsTheUdid) {
    g().Init();
    EXPECT_EQ(PLATFORM_IOS, g().m_iPlatform);
    EXPECT_EQ("iOS", TDefaultServerData::getInstance().device);
    EXPECT_EQ(kUdid, g().m_sDeviceHardFlag);
    EXPECT_FALSE(h.logContains(kUdid));
}

TEST_F(GlobalStateDesktopTest, OnTheDesktopTheIdentityIsTheMacAddress) {
    // Set to the wrong value beforehand, so the check below passes only if Init writes the device
    // name and does not merely leave a default.
    TDefaultServerData::getInstance().device = "iOS";
    g().Init();
    EXPECT_EQ(PLATFORM_WIN32, g().m_iPlatform);
    EXPECT_EQ("mini", TDefaultServerData::getInstance().device);
    EXPECT_EQ(kMac, g().m_sDeviceHardFlag);
}

// The files hold one table each, every entry on its own line and closed by a comma. One Init must
// read them all and empty the two picture folders.
TEST_F(GlobalStateTest, AStartWithSavedFiles) {
    put("ipdInfo.db", "{\n[\"m_serviceId\"]=7,\n[\"m_serviceName\"]=\"一区\",\n}");
    put("bindSinaWeiboInfo.db", "{\n[\"idstr\"]=\"1001\",\n[\"name\"]=\"新浪\",\n}");
    // Present together with a bound profile, so the test can tell that the bound one wins and this
    // file is left unread.
    put("authorizeSinaWeiboInfo.db", "{\n[\"idstr\"]=\"1002\",\n}");
    put("authorizeQQWeiboInfo.db", "{\n[\"data\"]={\n[\"name\"]=\"腾讯\",\n},\n}");
    put("soundSetting.db", "{\n[\"m_bMusicBackground\"]=false,\n[\"m_bMusicEffect\"]=true,\n[\"m_bIsMute\"]=true,\n}");
    put("screenShot/old.png", "x");
    put("head/12.png", "x");

    g().Init();
    const TIpdData& ipd = TIpdData::getInstance();
    EXPECT_EQ(7, ipd.m_serviceId);
    EXPECT_EQ("一区", ipd.m_serviceName);
    EXPECT_EQ("新浪", TSinaWeiboInfo::getInstance().tWeiboUserInfo["name"].toText());
    EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfoAuthorize.isNone())
        << "the sharing-only profile is read only without a bound one";
    EXPECT_EQ("腾讯", TQQWeiboInfo::getInstance().tWeiboUserInfo["data"]["name"].toText());

    expectSound(false, true, true);

    // The folders themselves stay; only what was in them goes.
    EXPECT_TRUE(fs::is_empty(file("screenShot")));
    EXPECT_TRUE(fs::is_empty(file("head")));
}

TEST_F(GlobalStateTest, TheSharingOnlySinaProfileIsReadWhenNoneIsBound) {
    put("authorizeSinaWeiboInfo.db", "{\n[\"idstr\"]=\"1002\",\n}");
    g().Init();
    EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone());
    EXPECT_EQ("1002", TSinaWeiboInfo::getInstance().tWeiboUserInfoAuthorize["idstr"].toText());
}

// Once a sound file is read, a switch that it leaves out counts as false. That differs from having
// no file at all, where music and effects are on.
TEST_F(GlobalStateTest, ASoundFileWithOnlyMuteCountsTheRestAsOff) {
    put("soundSetting.db", "{\n[\"m_bIsMute\"]=true,\n}");
    g().Init();
    expectSound(false, false, true);
}

TEST_F(GlobalStateTest, DamagedSavedFilesReadAsNoRecord) {
    // Among these are a table without its closing brace, an empty file, a bare value and an entry
    // without its final comma. Each makes the whole record void: the mute in the first and fourth
    // text is not taken over.
    const char* damaged[] = {"{\n[\"m_bIsMute\"]=true,\n", "", "true", "{\n[\"m_bIsMute\"]=true\n}", "return {}"};
    for (const char* text : damaged) {
        put("soundSetting.db", text);
        put("ipdInfo.db", text);
        g().Init();
        SCOPED_TRACE(text);
        expectSound(true, true, false);
        EXPECT_FALSE(TIpdData::getInstance().m_serviceName.has_value()) << text;
    }
}

TEST_F(GlobalStateTest, EveryFlipOfTheSoundSettingsIsAppliedAndSaved) {
    g().Init();
    // Each switch method turns its setting over and returns the new value, so muting from the
    // initial false gives true.
    EXPECT_TRUE(g().switchMute());
    EXPECT_TRUE(audio().isMute());
    // The exact text matters: all three settings are written at every flip, in this order and with
    // a comma after each entry, since a record without the last comma would not be read back.
    EXPECT_EQ("{\n[\"m_bMusicBackground\"]=true,\n[\"m_bMusicEffect\"]=true,\n[\"m_bIsMute\"]=true,\n}",
              contentOf("soundSetting.db"));
    EXPECT_FALSE(g().switchMusicBackground());
    EXPECT_FALSE(audio().isBackgroundMusicOpen());
    // The true is the value for an absent entry, so the check fails if the setting was not
    // written, and not only if it was written wrongly.
    EXPECT_FALSE(TToolFunction::readFileToTable("soundSetting.db")["m_bMusicBackground"].toBool(true));
    EXPECT_FALSE(g().switchMusicEffect());
    EXPECT_FALSE(audio().isEffectOpen());
    EXPECT_FALSE(TToolFunction::readFileToTable("soundSetting.db")["m_bMusicEffect"].toBool(true));

    // The next start reads back what was saved.
    g().m_tSoundSet = TGlobal::SoundSet{};
    // The settings in memory were just put back to their defaults, so the expected off, off and
    // mute can only come from the file.
    g().Init();
    expectSound(false, false, true);
}

// On iOS the host callbacks act from the start (no splash, no loaded flag).
TEST_F(GlobalStateIosTest, SoundIsRestoredFromTheSettingsAfterTheBackground) {
    // The sound is stored under bg/, while playBGM is given the bare name; the path checked later
    // shows that the folder is put in front.
    put("bg/bg_island.mp3", "sound");
    g().Init();
    audio().playBGM("bg_island.mp3");
    auto& rec = *XoAudioEngine::getInstance().recording();
    ASSERT_TRUE(rec.isBackgroundMusicPlaying());

    quiz::applicationDidEnterBackground();
    // Going to the background stops the music by closing the audio manager's switches. The
    // settings keep the player's choice, and coming back restores the switches from them, so
    // nothing needs saving.
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio().isBackgroundMusicOpen());
    EXPECT_FALSE(audio().isEffectOpen());
    EXPECT_TRUE(g().m_tSoundSet.m_bMusicBackground) << "the settings are not touched";
    EXPECT_FALSE(fs::exists(file("soundSetting.db")));

    rec.clearCalls();
    quiz::applicationWillEnterForeground();
    EXPECT_TRUE(rec.isBackgroundMusicPlaying());
    EXPECT_EQ("bg/bg_island.mp3", rec.musicPath());
    expectSound(true, true, false);

    // Muted before the background: coming back keeps the silence.
    g().switchMute();
    quiz::applicationDidEnterBackground();
    // In the background the audio manager's mute is off even for a muted player. Only the setting
    // remembers it, and the return applies it again, so the music does not start.
    EXPECT_FALSE(audio().isMute());
    quiz::applicationWillEnterForeground();
    EXPECT_FALSE(rec.isBackgroundMusicPlaying());
    expectSound(true, true, true);
}

// Steps and direct settings treat low values differently. A step stops at 1: 3 less 5 would be -2
// and 60 less 70 would be -10, and both give 1. setFPS ignores 0 and negative values and keeps the
// 40 it had.
TEST_F(GlobalStateTest, TheFrameRate) {
    struct Case {
        const char* what;
        int start;
        std::function<void(TGlobal&)> change;
        int expected;
    } cases[] = {
        {"DecFPS(5) from 3", 3, [](TGlobal& t) { t.DecFPS(5); }, 1},
        {"DecFPS(5) from 60", 60, [](TGlobal& t) { t.DecFPS(5); }, 55},
        {"IncFPS(5) from 60", 60, [](TGlobal& t) { t.IncFPS(5); }, 65},
        {"IncFPS(-70) from 60", 60, [](TGlobal& t) { t.IncFPS(-70); }, 1},
        {"setFPS(0)", 40, [](TGlobal& t) { t.setFPS(0); }, 40},
        {"setFPS(-3)", 40, [](TGlobal& t) { t.setFPS(-3); }, 40},
        {"setFPS(30)", 40, [](TGlobal& t) { t.setFPS(30); }, 30},
    };
    for (const auto& c : cases) {
        // Written directly to give each case its start without going through the rules under test.
        g().m_iFPS = c.start;
        c.change(g());
        EXPECT_EQ(c.expected, g().getFPS()) << c.what;
    }
}

TEST_F(GlobalStateTest, TheFrameRateReachesTheEngineOnlyWhileAScenePlays) {
    auto& director = XoDirector::getInstance();
    const double before = director.getAnimationInterval();
    g().setFPS(30);
    // Without a running scene the rate is only stored; the engine keeps its interval.
    EXPECT_DOUBLE_EQ(before, director.getAnimationInterval()) << "no scene runs yet";
    EXPECT_EQ(30, g().getFPS());

    auto scene = std::make_shared<XoScene>(1280, 720);
    scene->addChild(std::make_shared<XoUIFrame>());
    director.runWithScene(scene);
    h.frame();
    g().setFPS(25);
    // The engine takes seconds per frame, so 25 frames give 0.04. The step of 5 below leads to 20
    // frames and 0.05, which shows that DecFPS passes its result on as well.
    EXPECT_DOUBLE_EQ(1.0 / 25, director.getAnimationInterval());
    g().DecFPS(5);
    EXPECT_DOUBLE_EQ(1.0 / 20, director.getAnimationInterval());
}

// The name comes from the first source that has one: the Tencent profile, then the Sina profile,
// then the role's own Weibo name. The test adds them from the weakest to the strongest without
// removing any.
TEST_F(GlobalStateTest, WeiboGetters) {
    g().m_tPlayer.weiBoId = "sinaweibo_1001";
    g().m_tPlayer.weiBoName = "角色微博";
    g().m_tPlayer.weiBoPicUrl = "http://example.org/pic";
    EXPECT_EQ("sinaweibo_1001", g().getWeiboBindId());
    EXPECT_EQ("http://example.org/pic", g().getWeiboBindHeadIcon());
    EXPECT_EQ("角色微博", g().getWeiboBindName()) << "no saved profile: the role's Weibo name";

    TSavedValue sina = TSavedValue::newTable();
    sina.set("name", "新浪名");
    TSinaWeiboInfo::getInstance().tWeiboUserInfo = sina;
    EXPECT_EQ("新浪名", g().getWeiboBindName());

    TSavedValue data = TSavedValue::newTable();
    data.set("name", "腾讯名");
    TSavedValue qq = TSavedValue::newTable();
    // The Tencent profile keeps its name one level down, under data, while the Sina profile has it
    // at the top.
    qq.set("data", data);
    TQQWeiboInfo::getInstance().tWeiboUserInfo = qq;
    EXPECT_EQ("腾讯名", g().getWeiboBindName()) << "the Tencent profile wins";
}

TEST_F(GlobalStateTest, WeiboProfilesAreSavedForTheirOwnerOnly) {
    TSavedValue profile = TSavedValue::newTable();
    profile.set("idstr", "1001");
    profile.set("name", "新浪");
    ASSERT_TRUE(TWeiboInterface::saveUserInfo(profile, TWeiboInterface::getInstance().m_sSaveFileBindSinaWeibo));
    struct stat st {};
    ASSERT_EQ(0, ::stat(file("bindSinaWeiboInfo.db").c_str(), &st));
    // The mask leaves the permission bits and drops the file type. 0600 lets the owner read and
    // write and gives nobody else access.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(profile, TWeiboInterface::loadUserInfo("bindSinaWeiboInfo.db"));
}

// Two calls give four entries: entering and leaving release the same two caches in the same order,
// whichever flag they are given.
TEST_F(GlobalStateTest, ReleasingCachesFreesSpriteFramesThenTextures) {
    std::vector<std::string> order;
    XoSpriteFrameCache::getInstance().setReleaseUnused([&] { order.push_back("sprite frames"); });
    XoTextureCache::getInstance().setReleaseUnused([&] { order.push_back("textures"); });
    g().gcOnEnter(true);
    g().gcOnExit(false);
    EXPECT_EQ((std::vector<std::string>{"sprite frames", "textures", "sprite frames", "textures"}), order);
}

TEST_F(GlobalStateTest, CleanForLogOutForgetsThePreviousRole) {
    auto& teach = TUITeachPanel::getInstance();
    teach.m_sHasRun = "1,2,3";
    teach.m_hasRun = std::map<int, bool>{{1, true}};
    // A second holder is kept on purpose: the count of 1 after the log-out proves that the client
    // let go of the window.
    auto chat = std::make_shared<XoUIContainer>();
    TSceneChatSystem::getInstance().m_Root = chat;
    TProtocolProcessorUINewbieGift::getInstance().m_bFinish = true;
    g().m_tPlayer.playerId = 1001;
    g().m_tPlayer.playerLevel = 12;
    g().m_tPlayer.playerVipLevel = 3;
    g().m_tPlayer.playerGold = 500;

    g().cleanForLogOut();
    EXPECT_FALSE(teach.m_sHasRun.has_value());
    EXPECT_FALSE(teach.m_hasRun.has_value());
    EXPECT_TRUE(teach.m_open) << "the overlay's own switch stays";
    EXPECT_EQ(nullptr, TSceneChatSystem::getInstance().m_Root);
    EXPECT_EQ(1, chat.use_count()) << "the client holds the old window no more";
    EXPECT_FALSE(TProtocolProcessorUINewbieGift::getInstance().m_bFinish);
    EXPECT_FALSE(g().m_tPlayer.playerLevel.has_value());
    EXPECT_FALSE(g().m_tPlayer.playerVipLevel.has_value());
    // Only the level and the VIP level become unset; the id and the gold keep their old values
    // until the next role's data arrives.
    EXPECT_EQ(1001, g().m_tPlayer.playerId) << "the fill that follows overwrites the rest";
    EXPECT_EQ(500, g().m_tPlayer.playerGold);

    g().cleanForLogOut();  // again, with nothing held
    EXPECT_EQ(nullptr, TSceneChatSystem::getInstance().m_Root);
}

// The link stands where Init expects its own folder. Emptying it would delete files elsewhere, so
// Init must leave the link and all behind it, the nested file included.
TEST_F(GlobalStateTest, StartUpEmptiesNoFolderThroughALink) {
    const fs::path elsewhere = h.writableDir() / "elsewhere";
    fs::create_directories(elsewhere / "sub");
    std::ofstream(elsewhere / "mine.txt") << "x";
    std::ofstream(elsewhere / "sub" / "deep.txt") << "x";
    // The writable folder has to exist before a link can be made in it, and Init has not run yet.
    fs::create_directories(file(""));
    fs::create_symlink(elsewhere, file("screenShot"));
    g().Init();
    EXPECT_TRUE(fs::is_symlink(file("screenShot")));
    EXPECT_TRUE(fs::exists(elsewhere / "mine.txt"));
    EXPECT_TRUE(fs::exists(elsewhere / "sub" / "deep.txt"));
    EXPECT_TRUE(fs::is_directory(file("head"))) << "the other folder is made as usual";
}

TEST_F(GlobalStateTest, ASavedFileThatIsAPipeOrHugeReadsAsNoRecordWithoutWaiting) {
    const std::string record = "{\n[\"m_serviceId\"]=7,\n[\"m_serviceName\"]=\"一区\",\n}";
    // A pipe with no writer: reading it would wait for ever.
    fs::create_directories(file(""));
    ASSERT_EQ(0, ::mkfifo(file("ipdInfo.db").c_str(), 0600));
    g().Init();
    EXPECT_FALSE(TIpdData::getInstance().m_serviceName.has_value());
    EXPECT_TRUE(h.logContains("not a regular file"));
    // The pipe must go before put() writes to the same name, because opening a pipe for writing
    // waits until there is a reader.
    fs::remove(file("ipdInfo.db"));

    // A record padded past the size limit, and one just within it.
    for (bool within : {false, true}) {
        // One byte over the limit in the first pass and exactly the limit in the second, so the
        // limit itself still counts as allowed.
        const size_t size = TToolFunction::kMaxSavedFileBytes + (within ? 0 : 1);
        // The padding is blanks after a complete record, so the two files differ in nothing but
        // their size.
        put("ipdInfo.db", record + std::string(size - record.size(), ' '));
        // Unset before each start, so a name found afterwards was read in this pass.
        TIpdData::getInstance().m_serviceName.reset();
        g().Init();
        EXPECT_EQ(within, TIpdData::getInstance().m_serviceName.has_value()) << size;
    }
    EXPECT_TRUE(h.logContains("not read"));
}
