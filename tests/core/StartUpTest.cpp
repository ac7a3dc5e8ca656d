// Start-up on each platform, the background and foreground callbacks, the
// iOS system messages and the analytics events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "core/AnalyticsInterface.h"
#include "core/AppDelegate.h"
#include "core/SceneFunctions.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/engine/XoTextureCache.h"
#include "platform/services/PemPlAdapterManager.h"
#include "platform/services/XoAnalyticsGA.h"
#include "platform/services/XoUpdateManager.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

namespace {
// What the analytics service was told, without the time column.
struct AnalyticsLog {
    // Lines in the order they came. The recorder holds a pointer to this log, so the log must live
    // as long as events can arrive.
    std::vector<std::string> lines;
    void install() {
        XoGameAnalytics::getInstance().setRecorder([this](const std::string& line) {
            // Cuts up to and including the first tab, so "time, tab, event, tab, name" keeps
            // "event, tab, name". A line without a tab is kept whole.
            auto tab = line.find('\t');
            lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        });
    }
    bool has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

std::string running() {
    XoUIFrame* f = getRunningFrame();
    return f ? f->getName() : "(none)";
}

// A start scene with an outlined label below a plain container.
const char* kStartScene =
    "<Element Type=\"XoUIFrame\" Name=\"SceneSelectIpd\">"
    "<Element Type=\"XoUIContainer\" Name=\"box\"><Element Type=\"XoUIStrokeTTF\" Name=\"stroke\" Text=\"s\"/>"
    "<Element Type=\"XoUILabelTTF\" Name=\"plain\" Text=\"p\"/></Element></Element>";
}  // namespace

// Start-up as the host does it, up to but not including main, for one platform. The parameter is
// read only by the default constructor, so fixtures with a fixed platform pass it themselves and
// can use TEST_F, where there is no parameter to read.
class StartUp : public ::testing::TestWithParam<int> {
protected:
    // The harness loads no layouts, so the tests can see the moment when start-up loads them
    // itself.
    explicit StartUp(int platform) : h(ClientHarness::Options{.platform = platform, .loadLayouts = false}) {}
    StartUp() : StartUp(GetParam()) {}
    void SetUp() override {
        auto& store = XoLayoutStore::getInstance();
        // The host has the splash before main; every other layout comes with loading.
        store.loadDirectory(XoSettings::current().resourceDir + "/layouts");
        // A copy, since the next line empties the store. The whole directory is read only to get
        // this one layout, and the splash is then put back alone.
        std::string splashXml = *store.getLayout("splash");
        store.clear();
        store.addLayout("splash", splashXml);
        store.addLayout("SceneSelectIpd", kStartScene);
        // Loading at start-up reads the shipped layouts, then the installed update:
        // the stand-in goes there so that it stays the start scene.
        std::filesystem::path updated = std::filesystem::path(XoSettings::current().writableDir) / "update/res/layouts";
        std::filesystem::create_directories(updated);
        std::ofstream(updated / "SceneSelectIpd.xml") << kStartScene;
        analytics.install();
        // Any value other than 0 and 1 would do: it lets a test tell that finishing the launch has
        // reset the flag.
        XoUpdateManager::getInstance().setUserData(7);
        quiz::applicationDidFinishLaunching();
    }
    // The state of start-up at the moment analytics started, or when the start scene was asked for.
    struct Snapshot {
        // Each step is judged by a trace it leaves: the message layer's layout is in the store,
        // the network manager has logged its start, the platform is set in TGlobal, and a scene is
        // waiting for its swap.
        bool layoutsLoaded, netStarted, globalReady, startRequested;
        int loadedFlag;
    };
    Snapshot snapshot() const {
        return {XoLayoutStore::getInstance().hasLayout("node_msgmanager"), h.logContains("TNetManager:Init"),
                TGlobal::getInstance().m_iPlatform.has_value(), XoDirector::getInstance().hasPendingScene(),
                XoUpdateManager::getInstance().getUserData()};
    }
    // Takes a snapshot when the analytics service starts.
    void watchAnalyticsStart() {
        // Takes the place of the recorder set in SetUp and keeps whole lines, time column
        // included. The snapshot is taken inside the start event itself, so it shows what was done
        // before analytics began, and later starts do not replace it.
        XoGameAnalytics::getInstance().setRecorder([this](const std::string& line) {
            if (line.find("\tstart") != std::string::npos && !atAnalytics) atAnalytics = snapshot();
            analytics.lines.push_back(line);
        });
    }
    ClientHarness h;
    AnalyticsLog analytics;
    std::optional<Snapshot> atAnalytics;
};

// The platforms that show a splash first and do the rest of start-up a second later.
class SplashStartUp : public StartUp {};

TEST_P(SplashStartUp, FinishLaunchingClearsTheLoadedFlag) {
    // SetUp left 7 in it and then ran the launch callback, so 0 can only come from there.
    EXPECT_EQ(XoUpdateManager::getInstance().getUserData(), 0);
}

TEST_P(SplashStartUp, RunsOneSecondAfterMainInOrder) {
    watchAnalyticsStart();
    quiz::main();
    h.frame();
    EXPECT_EQ(running(), "splash");
    // The splash has no message layer.
    EXPECT_EQ(getRunningFrame()->getChildElement("node_msgmanager"), nullptr);
    // Stops just short of the second, and the step of 0.1 further down goes past it. In between,
    // nothing of the loading may have happened.
    h.advance(0.95);
    EXPECT_EQ(running(), "splash");
    EXPECT_FALSE(snapshot().layoutsLoaded);
    EXPECT_EQ(XoUpdateManager::getInstance().getUserData(), 0);
    EXPECT_FALSE(TGlobal::getInstance().m_iPlatform);
    h.advance(0.1);
    EXPECT_EQ(running(), "SceneSelectIpd");
    Snapshot after = snapshot();
    EXPECT_TRUE(after.layoutsLoaded);
    EXPECT_TRUE(after.netStarted);
    EXPECT_TRUE(after.globalReady);
    EXPECT_EQ(after.loadedFlag, 1);
    // The start scene carries the message layer.
    EXPECT_NE(getRunningFrame()->getChildElement("node_msgmanager"), nullptr);
    // The snapshot proves the order on Android: layouts, flag, network and global data are ready
    // when analytics starts, and the start scene is asked for after that.
    if (GetParam() == PLATFORM_ANDROID) {
        ASSERT_TRUE(atAnalytics);
        EXPECT_TRUE(atAnalytics->layoutsLoaded);
        EXPECT_EQ(atAnalytics->loadedFlag, 1);
        EXPECT_TRUE(atAnalytics->netStarted);
        EXPECT_TRUE(atAnalytics->globalReady);
        EXPECT_FALSE(atAnalytics->startRequested);
        EXPECT_TRUE(analytics.has("\tstart\t"));
        EXPECT_TRUE(analytics.has("channel=8001"));
    } else {
        EXPECT_FALSE(atAnalytics);  // the desktop build never starts analytics
        EXPECT_TRUE(analytics.lines.empty());
    }
    // The step runs once.
    h.clearLog();
    h.advance(3);
    EXPECT_FALSE(h.logContains("TNetManager:Init"));
}

TEST_P(SplashStartUp, WithoutTheSplashLayoutNothingFollows) {
    // Without the layout the scene is still shown, but empty. The loading step hangs on the
    // splash, so it does not run, and the flag stays 0 even after two seconds.
    XoLayoutStore::getInstance().clear();
    quiz::main();
    h.advance(2);
    ASSERT_NE(getRunningScene(), nullptr);
    EXPECT_EQ(getRunningScene()->getChildrenCount(), 0u);
    EXPECT_EQ(XoUpdateManager::getInstance().getUserData(), 0);
    EXPECT_FALSE(h.logContains("TNetManager:Init"));
}

TEST_P(SplashStartUp, CallbacksWaitForTheLoadedFlag) {
    ScriptedServer server(h);
    // The client is connected and its music is on, so an early callback would have something to
    // change.
    ASSERT_TRUE(server.connectClient()) << server.lastError();
    auto& audio = TAudioManager::getInstance();
    audio.setBackgroundMusicState(true);
    quiz::main();
    h.advance(0.5);
    quiz::applicationDidEnterBackground();
    EXPECT_TRUE(audio.isBackgroundMusicOpen());
    quiz::applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicOpen());
    EXPECT_TRUE(analytics.lines.empty());
    // Brings the time to 1.1 seconds, past the loading step, and the same background call now
    // turns the music off.
    h.advance(0.6);
    EXPECT_EQ(XoUpdateManager::getInstance().getUserData(), 1);
    quiz::applicationDidEnterBackground();
    EXPECT_FALSE(audio.isBackgroundMusicOpen());
}

TEST_P(SplashStartUp, BeforeTheSplashsSecondTheCallbacksDoNothingAtAll) {
    quiz::main();
    h.advance(0.5);
    auto& g = TGlobal::getInstance();
    // The saved sound is set to differ from what is playing, so applying it too early would show
    // in the mute state.
    g.m_tSoundSet.m_bMusicBackground = false;
    g.m_tSoundSet.m_bMusicEffect = false;
    g.m_tSoundSet.m_bIsMute = true;
    auto& audio = TAudioManager::getInstance();
    XoUIFrame* splash = getRunningFrame();
    ASSERT_NE(splash, nullptr);
    // Taken before the callbacks, because the splash may already have actions running and caches
    // may have been released earlier.
    const size_t actions = splash->getNumberOfRunningActions();
    const int released = XoTextureCache::getInstance().releaseCount();
    quiz::applicationDidEnterBackground();
    quiz::applicationWillEnterForeground();
    EXPECT_FALSE(audio.isMute()) << "the saved sound is not applied";
    EXPECT_TRUE(analytics.lines.empty()) << "no pause, no resume";
    EXPECT_EQ(XoTextureCache::getInstance().releaseCount(), released) << "no caches released";
    EXPECT_EQ(splash->getNumberOfRunningActions(), actions) << "no label re-rendering";
    // Once loaded, the same return restores the saved sound.
    h.advance(0.6);
    ASSERT_EQ(XoUpdateManager::getInstance().getUserData(), 1);
    // Set again because the loading step has run in between, so the check does not rest on a value
    // stored before it.
    g.m_tSoundSet.m_bIsMute = true;
    quiz::applicationWillEnterForeground();
    EXPECT_TRUE(audio.isMute());
}

// The values are cast because the fixture's parameter is a plain int.
INSTANTIATE_TEST_SUITE_P(Platforms, SplashStartUp, ::testing::Values((int)PLATFORM_ANDROID, (int)PLATFORM_WIN32));

// Start-up on iOS, where main does the whole work itself and the loaded flag plays no part.
class IosStartUp : public StartUp {
protected:
    IosStartUp() : StartUp(PLATFORM_IOS) {}
};

TEST_F(IosStartUp, RunsAtOnceWithoutTheSplash) {
    watchAnalyticsStart();
    quiz::main();
    // No frame has been stepped yet, so the snapshot can only have been taken inside main.
    ASSERT_TRUE(atAnalytics);
    EXPECT_TRUE(atAnalytics->layoutsLoaded);
    EXPECT_TRUE(atAnalytics->netStarted);
    EXPECT_TRUE(atAnalytics->globalReady);
    EXPECT_FALSE(atAnalytics->startRequested);
    EXPECT_EQ(atAnalytics->loadedFlag, 0);  // not used on iOS
    EXPECT_TRUE(analytics.has("channel=AppStore"));
    EXPECT_TRUE(XoDirector::getInstance().hasPendingScene());
    h.frame();
    EXPECT_EQ(running(), "SceneSelectIpd");
    EXPECT_EQ(TDefaultServerData::getInstance().device, "iOS");
}

TEST_F(IosStartUp, SystemMessagesThroughTheAdapter) {
    quiz::main();
    ASSERT_NE(quiz::g_MsgTranserObj, nullptr);
    XoAdapter* adapter = PemPlAdapterManager::getInstance().findAdapter("MsgTranser");
    ASSERT_EQ(adapter, quiz::g_MsgTranserObj);
    EXPECT_FALSE(quiz::g_sIosToken);
    // The cases run in order and the token carries over, so each row gives the value that must
    // stand after its message. The fourth message begins with the memory warning and has a token
    // text further on: the beginning decides, and the earlier token stays.
    struct Case {
        std::optional<std::string> message;
        std::optional<std::string> token;  // afterwards
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"MemoryWarning:level 1", std::nullopt},
        {"DeviceToken:0a1b2c3d4e5f60718293", "0a1b2c3d4e5f60718293"},
        {"MemoryWarning: DeviceToken:ffffffffffff", "0a1b2c3d4e5f60718293"},  // only the caches
        {"something else", "0a1b2c3d4e5f60718293"},
    };
    for (auto& c : cases) {
        adapter->deliver(c.message);
        EXPECT_EQ(quiz::g_sIosToken, c.token) << c.message.value_or("(none)");
    }
    // The token never reaches the log in the clear.
    EXPECT_FALSE(h.logContains("0a1b2c3d4e5f60718293"));
    EXPECT_FALSE(h.logContains("ffffffffffff"));
    EXPECT_TRUE(h.logContains("MemoryWarning:level 1"));
}

TEST_F(IosStartUp, NoAdapterMeansNoSystemMessages) {
    // Must come before main, which looks the adapter up and keeps it in g_MsgTranserObj.
    PemPlAdapterManager::getInstance().setAvailable("MsgTranser", false);
    quiz::main();
    EXPECT_EQ(quiz::g_MsgTranserObj, nullptr);
    h.frame();
    EXPECT_EQ(running(), "SceneSelectIpd");
}

TEST_F(IosStartUp, ForegroundWhileDisconnectedRestoresSoundAndReRendersLabels) {
    quiz::main();
    h.frame();
    auto* stroke = h.findAs<XoUIStrokeTTF>("stroke");
    ASSERT_NE(stroke, nullptr);
    auto& g = TGlobal::getInstance();
    // The saved settings are mixed on purpose. Entering the background turns music, effects and
    // mute off whatever they say, and the return brings back exactly this mix: music on, effects
    // off, mute on.
    g.m_tSoundSet.m_bMusicBackground = true;
    g.m_tSoundSet.m_bMusicEffect = false;
    g.m_tSoundSet.m_bIsMute = true;
    // iOS acts without the loaded flag.
    quiz::applicationDidEnterBackground();
    auto& audio = TAudioManager::getInstance();
    EXPECT_FALSE(audio.isBackgroundMusicOpen());
    EXPECT_FALSE(audio.isEffectOpen());
    EXPECT_FALSE(audio.isMute());
    EXPECT_TRUE(analytics.has("pause"));
    // Read after the background call, so only the return can raise the count.
    int before = stroke->getRenderCount();
    quiz::applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicOpen());
    EXPECT_FALSE(audio.isEffectOpen());
    EXPECT_TRUE(audio.isMute());  // the saved mute comes back
    EXPECT_TRUE(analytics.has("resume"));
    EXPECT_EQ(stroke->getRenderCount(), before);  // not yet
    // The labels are rendered again a moment after the return, not within it. Nothing has happened
    // at 0.005 seconds, and at 0.011 it is done.
    h.frame(0.005);
    EXPECT_EQ(stroke->getRenderCount(), before);
    h.frame(0.006);
    EXPECT_EQ(stroke->getRenderCount(), before + 1);
    EXPECT_EQ(stroke->getText(), "s");
    // A longer wait must not add another rendering, so each return gives exactly one.
    h.advance(0.5);
    EXPECT_EQ(stroke->getRenderCount(), before + 1);
    // A second return renders them again.
    quiz::applicationWillEnterForeground();
    h.advance(0.02);
    EXPECT_EQ(stroke->getRenderCount(), before + 2);
}

TEST(UpdateStrokeTTF, ReRendersOnlyOutlinedLabels) {
    ClientHarness h(ClientHarness::Options{.loadLayouts = false});
    auto root = XoUISystem::getInstance().createUIElementFromXmlText(kStartScene);
    ASSERT_TRUE(root);
    // The outlined label lies two levels below the root, so the update has to walk the whole tree
    // and not just the direct children.
    auto* stroke = XoUIElement::castTo<XoUIStrokeTTF>(root->getChildElement("stroke"));
    auto* plain = XoUIElement::castTo<XoUILabelTTF>(root->getChildElement("plain"));
    ASSERT_TRUE(stroke && plain);
    // The two label types are watched by different counters, and the plain one's must stay as it
    // is.
    int s = stroke->getRenderCount(), p = plain->getRevision();
    quiz::updateStrokeTTF(root.get());
    EXPECT_EQ(stroke->getRenderCount(), s + 1);
    EXPECT_EQ(plain->getRevision(), p);
    // A missing root is accepted and does nothing.
    quiz::updateStrokeTTF(nullptr);
}

TEST(Analytics, Events) {
    ClientHarness h(ClientHarness::Options{.loadLayouts = false});
    AnalyticsLog log;
    log.install();
    XoGameAnalytics::onStart("0123456789ABCDEF0123456789ABCDEF", "8001");
    // Drops the line that the start itself wrote, so the count below covers the events alone.
    log.lines.clear();
    AnalyticsInterface::clickAdWall("Gold");
    AnalyticsInterface::gainScore("Fragment");
    // Without a type the event is not sent, so the five calls leave three lines. The dialog event
    // has no parameter and its line ends after the name.
    AnalyticsInterface::clickAdWall(std::nullopt);
    AnalyticsInterface::gainScore(std::nullopt);
    AnalyticsInterface::adDialogShow();
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "event\tclickAdWall\twallType=Gold");
    EXPECT_EQ(log.lines[1], "event\tgainScore\twallType=Fragment");
    EXPECT_EQ(log.lines[2], "event\tadDialog");
}

// Background and foreground with a connection, after the splash has loaded the client.
class BackgroundConnected : public StartUp {
protected:
    BackgroundConnected() : StartUp(PLATFORM_ANDROID), server(h) {}
    void SetUp() override {
        StartUp::SetUp();
        quiz::main();
        // Goes past the splash's second, so the loaded flag is 1 and the callbacks act. The client
        // connects after that, with the loading step already done.
        h.advance(1.05);
        ASSERT_EQ(XoUpdateManager::getInstance().getUserData(), 1);
        ASSERT_TRUE(server.connectClient()) << server.lastError();
    }
    ScriptedServer server;
};

TEST_F(BackgroundConnected, TimeGoesOutAtOnceAndComesBack) {
    // Hours 00 to 23 and minutes 00 to 59, each with two digits: "09:05" and "23:59" match,
    // "24:00" and "9:05" do not.
    std::regex hhmm("([01][0-9]|2[0-3]):[0-5][0-9]");
    // Set to a value other than 10, so that the reset by the background call can be seen.
    TGlobal::getInstance().m_nHandshakeCountDown = 4;
    quiz::applicationDidEnterBackground();
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 10);
    // Already on its way: the client pumped the socket itself.
    EXPECT_EQ(KMutiRegSocket::getInstance().getQueuedBytes(), 0u);
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_ToBackGround);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_TRUE(std::regex_match(m->fields.getString(0), hhmm)) << m->fields.getString(0);
    EXPECT_TRUE(analytics.has("pause"));

    quiz::applicationWillEnterForeground();
    // On the return the test pumps the socket itself before it waits for the message, unlike on
    // the way out, where the queue was already empty.
    KMutiRegSocket::getInstance().breath();
    auto back = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_FromBackGround);
    ASSERT_TRUE(back) << server.lastError();
    EXPECT_TRUE(std::regex_match(back->fields.getString(0), hhmm));
    EXPECT_TRUE(analytics.has("resume"));
}

TEST_F(BackgroundConnected, NothingIsSentWhileDisconnected) {
    TNetManager::getInstance().closeConnect();
    quiz::applicationDidEnterBackground();
    quiz::applicationWillEnterForeground();
    // Pumped once more, so that a message left waiting would go out and be noticed by the server.
    KMutiRegSocket::getInstance().breath();
    EXPECT_TRUE(server.expectNothing());
    // Analytics does not depend on the connection and is told about both changes.
    EXPECT_TRUE(analytics.has("pause"));
    EXPECT_TRUE(analytics.has("resume"));
}

// A platform the start-up does not know: neither the splash nor the direct way is taken.
class UnknownPlatformStartUp : public StartUp {
protected:
    UnknownPlatformStartUp() : StartUp(PLATFORM_UNKNOW) {}
};

TEST_F(UnknownPlatformStartUp, ShowsNothing) {
    quiz::main();
    // Two seconds would be enough for a splash and its loading step, so an empty result here means
    // that nothing was started.
    h.advance(2);
    EXPECT_EQ(getRunningScene(), nullptr);
    EXPECT_FALSE(h.logContains("TNetManager:Init"));
    EXPECT_TRUE(analytics.lines.empty());
}
