// The resource update layer: its texts and its progress bar on the manual
// clock, and the whole update with the update manager against a loopback
// server, with what follows each ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "net/TIpdConnect.h"
#include "net/TIpdData.h"
#include "net/TSceneAutoUpdate.h"
#include "platform/engine/XoScheduler.h"
#include "platform/services/KEngine.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/services/XoUpdateManager.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIEditBox.h"
#include "tests/net/IpdTestSupport.h"

using namespace ipdtest;
namespace fs = std::filesystem;

namespace {
// One instance serves all tests, and they read and set its per, updating and m_Root directly.
TSceneAutoUpdate& layer() { return TSceneAutoUpdate::getInstance(); }

// Keeps a login screen running and puts the update layer over it on demand. The tests of this
// class call the layer's callbacks by hand, so texts and bar can be checked without a server or a
// download.
class AutoUpdateLayer : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so showLogin() can already use h.
    AutoUpdateLayer() { showLogin(); }
    // A plain screen with its message layer under the update layer.
    void showLogin() {
        replaceScene("SceneLogin", false);
        h.frame();
    }
    // The layer over the running frame, as checkUpdate builds it, without a check.
    void buildLayer() {
        // Nothing here assigns m_Root: the last assertion checks that building the root through
        // createRootElement() and adding it has made it known to the layer, as the callbacks work
        // on it.
        auto root = createRootElement("SceneAutoUpdate");
        ASSERT_TRUE(root);
        getRunningFrame()->addChild(root, TSceneAutoUpdate::kZOrder);
        ASSERT_EQ(root.get(), layer().m_Root);
    }
    XoUIProgress* bar() { return h.findAs<XoUIProgress>("SceneAutoUpdate_Progress"); }
    // The label must exist and be an XoUILabelTTF, because the result is used without a null
    // check.
    std::string text(const char* name) { return h.findAs<XoUILabelTTF>(name)->getText(); }
    // As a base class member it is built before the server of AutoUpdateRun and destroyed after
    // it.
    ClientHarness h;
};
}  // namespace

TEST(AutoUpdateSizes, KilobytesUpToOneMegabyteThenMegabytesCutAfterTwoDecimals) {
    ClientHarness h;
    // A total of exactly 1048576 bytes still reads in KB; one byte more switches to MB. The
    // neighbouring pairs show cutting instead of rounding: 1101005 bytes are just over 1.05 MB,
    // while 1101004 are 1.049999 MB and read 1.04. In the same way 1023 bytes are 0.999 KB and
    // read 0.99.
    struct Case {
        long long done, total;
        const char* text;
    } cases[] = {
        {0, 1048576, "文件大小：0.00KB/1024.00KB"},    {1048577, 1048577, "文件大小：1.00MB/1.00MB"},
        {1101005, 3355444, "文件大小：1.05MB/3.20MB"}, {1101004, 3355443, "文件大小：1.04MB/3.19MB"},
        {1023, 10240, "文件大小：0.99KB/10.00KB"},     {1536, 2048, "文件大小：1.50KB/2.00KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, TSceneAutoUpdate::sizeText(c.done, c.total)) << c.done << "/" << c.total;
}

TEST_F(AutoUpdateLayer, AnUpdateNeededShowsTheResetLayer) {
    buildLayer();
    XoUIElement* root = layer().m_Root;
    // The layer is first put in a used state, hidden and at 40, so that the checks below prove a
    // reset and not just the initial values.
    root->setVisible(false);
    layer().per = 40;
    bar()->setPercentage(40);
    layer().checkUpdateCallback(true, "", 2, 5000);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(TClientText::Msg_UpdateLoading, text("SceneAutoUpdate_MainTip"));
    // The callback only prepares the layer; updating turns true with the first sized download
    // report.
    EXPECT_FALSE(layer().updating);
    EXPECT_EQ(0, layer().per);
    EXPECT_EQ(0, bar()->getPercentage());
}

TEST_F(AutoUpdateLayer, TheBarFollowsTheDownloadOnTheClock) {
    buildLayer();
    layer().checkUpdateCallback(true, "", 1, 1000);
    // The tick that moves the bar is scheduled on this label, so the label is what the scheduler
    // is asked about.
    XoUIElement* tip = h.find("SceneAutoUpdate_MainTip");

    // 500 of 1000 bytes make per 50. The sizes are 0.488 and 0.976 KB, cut to 0.48 and 0.97.
    layer().updateVersionCallback("3.0.2", 1000, 500);
    EXPECT_TRUE(layer().updating);
    EXPECT_TRUE(XoScheduler::getInstance().hasElementSchedule(tip));
    EXPECT_EQ("文件大小：0.48KB/0.97KB", text("SceneAutoUpdate_FileSize"));
    EXPECT_DOUBLE_EQ(50, layer().per);
    EXPECT_EQ(0, bar()->getPercentage()) << "the tick moves it";

    h.advance(0.1);
    // A second sized report does not start the tick again: it still comes 0.2 s after the first.
    layer().updateVersionCallback("3.0.2", 1000, 600);
    EXPECT_EQ(0, bar()->getPercentage());
    // This ends two frames past 0.2 s after the first report. Had the second report restarted the
    // tick, it would be due only at 0.3 s and the bar would still be at 0.
    h.advance(0.1 + 2 * ClientHarness::kFrame);
    EXPECT_GT(bar()->getPercentage(), 0) << "the tick came at 0.2 s";
    EXPECT_LT(bar()->getPercentage(), 60) << "moving over 0.19 s";
    // The move to 60 takes 0.19 s from the tick, so this advance is enough to finish it whatever
    // part was already done.
    h.advance(0.19);
    EXPECT_DOUBLE_EQ(60, bar()->getPercentage());

    // Lower than the bar: set back at once, and nothing moves it up again.
    layer().updateVersionCallback("3.0.2", 1000, 200);
    // 200 of 1000 bytes are 20 percent, below the 60 shown, so the bar drops without waiting for a
    // tick.
    EXPECT_DOUBLE_EQ(20, bar()->getPercentage());
    h.advance(0.5);
    EXPECT_DOUBLE_EQ(20, bar()->getPercentage());

    // Higher: approached at the next tick.
    layer().updateVersionCallback("3.0.2", 1000, 1000);
    EXPECT_DOUBLE_EQ(20, bar()->getPercentage());
    // At most 0.2 s until the next tick and 0.19 s for the move make 0.39 s, which fits into 0.45
    // s.
    h.advance(0.45);
    EXPECT_DOUBLE_EQ(100, bar()->getPercentage());

    // A report with both sizes 0 marks the change from downloading to installing: it changes the
    // main text and clears updating.
    layer().updateVersionCallback("3.0.2", 0, 0);
    EXPECT_EQ(TClientText::Msg_UpdateInstalling, text("SceneAutoUpdate_MainTip"));
    EXPECT_FALSE(layer().updating);
    // Installing twice changes nothing more; a new sized report starts over.
    layer().updateVersionCallback("3.0.2", 0, 0);
    EXPECT_EQ(TClientText::Msg_UpdateInstalling, text("SceneAutoUpdate_MainTip"));
}

TEST_F(AutoUpdateLayer, ABarMovingUpIsStoppedWhenSetBack) {
    buildLayer();
    layer().checkUpdateCallback(true, "", 1, 1000);
    layer().updateVersionCallback("v", 1000, 900);
    // Stops a few frames into the 0.19 s move towards 90, so the bar is caught on its way; the two
    // assertions make sure of that before the set-back is tried.
    h.advance(0.2 + 3 * ClientHarness::kFrame);
    double moving = bar()->getPercentage();
    ASSERT_GT(moving, 0);
    ASSERT_LT(moving, 90);
    // 10 of 1000 bytes are 1 percent. The running move has to be stopped as well, or its next step
    // would overwrite this value.
    layer().updateVersionCallback("v", 1000, 10);
    EXPECT_DOUBLE_EQ(1, bar()->getPercentage());
    h.advance(0.1);
    EXPECT_DOUBLE_EQ(1, bar()->getPercentage()) << "the old animation does not carry on";
}

namespace {
// The update manager against a loopback server, the layer over a start scene stand-in.
class AutoUpdateRun : public AutoUpdateLayer {
protected:
    AutoUpdateRun() {
        // Addresses meant for the system browser go to the opener below, which reports success and
        // starts nothing; a test reads them back with opened().
        XoSettings::current().openUrlInSystemBrowser = true;
        XoSystemBrowser::getInstance().setOpener([](const std::string&) { return true; });
        // The manifest address used by checkUpdate(); each test decides what the server answers
        // there.
        TIpdData::getInstance().m_updateUrl2 = server.url("/zup/update.xml");
        // An empty frame under this name is enough, as the tests only check which scene is running
        // after a failure.
        for (const char* name : {"SceneSelectIpd"})
            XoLayoutStore::getInstance().addLayout(name,
                                                   std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\"/>");
    }
    // files is the joined text of entry() results, and an empty one means nothing to download. The
    // version is fixed at 3.0.2, one step above the 3.0.1 the client starts with.
    std::string manifest(const std::string& files, const std::string& newClient = "") {
        return "<Update Version=\"3.0.2\" NewClientUrl=\"" + newClient + "\">" + files + "</Update>";
    }
    // Besides returning the manifest line it puts the file on the server. path is the place below
    // the installed resources and file the name on the server; a given hash replaces the true one,
    // to make a mismatch.
    std::string entry(const std::string& path, const std::string& file, const std::string& bytes,
                      const std::string& hash = "") {
        server.addFile(file, bytes);
        // The hash is read from the served file on disk, so addFile() has to come first.
        std::string sha = hash.empty() ? XoUpdateManager::sha256OfFile((server.fileArea() / file).string()) : hash;
        return "<File Path=\"" + path + "\" Url=\"" + server.fileUrl(file) + "\" Size=\"" +
               std::to_string(bytes.size()) + "\" Sha256=\"" + sha + "\"/>";
    }
    // Runs the update to its end. Waiting for the worker threads alone is not enough, since a
    // frame on the main thread may handle a result and start the next task, so both alternate
    // until no task is left. The limit of 50 rounds keeps a task that renews itself from hanging
    // the test.
    void settle() {
        auto* tasks = XoUISystem::getInstance().getMultiThreadSystem();
        for (int i = 0; i < 50 && tasks->getTaskCount() > 0; ++i) {
            ASSERT_TRUE(tasks->waitIdle());
            h.frame();
        }
        h.advance(0.1);
    }
    // Members are built before the constructor body, which already needs the server's address.
    DirectoryServer server;
    // Long enough that its compressed form on the wire is smaller than the file.
    const std::string kLayout =
        "<Element Type=\"XoUIFrame\" Name=\"UpdatedScreen\">" + std::string(200, ' ') + "</Element>";
};
}  // namespace

TEST_F(AutoUpdateRun, ADownloadedUpdateIsInstalledReloadedAndLeadsToTheLogin) {
    server.setBody("/zup/update.xml", manifest(entry("layouts/UpdatedScreen.xml", "u.xml", kLayout)));
    // With neither a sender nor a callback, the update ends with an alert instead of a call.
    layer().checkUpdate(nullptr, nullptr);
    ASSERT_NE(nullptr, h.find("SceneAutoUpdate"));
    EXPECT_FALSE(h.find("SceneAutoUpdate")->isVisible()) << "hidden while checking";
    settle();
    EXPECT_EQ(1, KEngine::getInstance().getReloadCount());
    EXPECT_TRUE(XoLayoutStore::getInstance().hasLayout("UpdatedScreen")) << "the reload brought the new layout";
    // Downloaded files go to the update tree below the writable directory, under the path given in
    // the manifest.
    EXPECT_TRUE(fs::exists(h.writableDir() / "writable" / "update" / "res" / "layouts" / "UpdatedScreen.xml"));
    ASSERT_NE(nullptr, h.find("SceneAutoUpdate")) << "the layer is not removed";
    EXPECT_TRUE(h.find("SceneAutoUpdate")->isVisible());
    EXPECT_EQ(TClientText::Msg_UpdateInstalling, text("SceneAutoUpdate_MainTip"));
    EXPECT_EQ(TClientText::Msg_UpdateFinish, openBoxText(h, "MsgBoxConfirm"));
    // The alert itself does not change the scene; its confirm button does, and the change shows
    // after the next frame.
    ASSERT_TRUE(h.touch("btnConfirm"));
    h.frame();
    EXPECT_EQ("SceneLogin", running());
}

TEST_F(AutoUpdateRun, TheInstalledVersionIsKeptAndTheNextStartComparesAgainstIt) {
    TIpdData& ipd = TIpdData::getInstance();
    ipd.m_version = "3.0.2";
    // The result tells which part of the version is newer: 3 for the third number, as with 3.0.2
    // against 3.0.1, 2 for the second, as with 3.1.0 against 3.0.2 below, and 0 when nothing is
    // newer.
    EXPECT_EQ(3, TIpdConnect::getInstance().checkHasUpdateVersion());
    server.setBody("/zup/update.xml", manifest(entry("layouts/UpdatedScreen.xml", "u.xml", kLayout)));
    layer().checkUpdate(nullptr, nullptr);
    settle();
    ASSERT_EQ(1, KEngine::getInstance().getReloadCount());
    // The version reaches this file through the update itself; ownVersion() and the next
    // comparison build on it.
    EXPECT_EQ("3.0.2", TToolFunction::readFileToTable("resourceVersion.db").get("version").toText());
    // The next start: nothing newer, so no update runs again; a newer server version still updates.
    EXPECT_EQ("3.0.2", TIpdConnect::ownVersion());
    EXPECT_EQ(0, TIpdConnect::getInstance().checkHasUpdateVersion());
    ipd.m_version = "3.0.3";
    EXPECT_EQ(3, TIpdConnect::getInstance().checkHasUpdateVersion());
    ipd.m_version = "3.1.0";
    EXPECT_EQ(2, TIpdConnect::getInstance().checkHasUpdateVersion());
    // Resources older than the client's own build do not hold it back.
    ASSERT_TRUE(TIpdConnect::saveResourceVersion("3.0.0"));
    // The saved 3.0.0 is below the build's 3.0.1, so the build's version wins; the saved 3.0.2
    // above was higher and won.
    EXPECT_EQ("3.0.1", TIpdConnect::ownVersion());
}

TEST_F(AutoUpdateRun, AFailedUpdateKeepsNoVersion) {
    server.setBody("/zup/update.xml", "gone", 404);
    layer().checkUpdate(nullptr, nullptr);
    settle();
    // A version stored despite the failure would make the next start take the update for installed
    // and skip it.
    EXPECT_FALSE(fs::exists(h.writableDir() / "writable" / "resourceVersion.db"));
    EXPECT_EQ("3.0.1", TIpdConnect::ownVersion());
}

TEST_F(AutoUpdateRun, ASecondCheckWhileOneIsUnderWayDoesNothing) {
    server.setBody("/zup/update.xml", manifest(""));
    XoObject first("first"), second("second");
    std::vector<XoObject*> calls;
    layer().checkUpdate(&first, [&calls](XoObject* s) { calls.push_back(s); });
    // No frame runs between the two calls, so the first check is still open when the second
    // arrives.
    layer().checkUpdate(&second, [&calls](XoObject* s) { calls.push_back(s); });
    int layers = 0;
    // The comparison adds 1 for each child of that name, so a second layer would show as 2.
    for (auto& c : h.runningFrame()->getChildren()) layers += c->getName() == "SceneAutoUpdate";
    EXPECT_EQ(1, layers);
    settle();
    // The second callback is dropped, not queued: only the first sender is reported, and the
    // manifest is fetched once.
    EXPECT_EQ(std::vector<XoObject*>{&first}, calls);
    EXPECT_EQ(1, server.requestCount("/zup/update.xml"));
    EXPECT_EQ(nullptr, h.find("SceneAutoUpdate"));
}

TEST_F(AutoUpdateRun, WithoutAManifestAddressTheDefaultOneIsAsked) {
    // An empty address from the server data makes the layer fall back to updateManifestUrl in the
    // settings.
    TIpdData::getInstance().m_updateUrl2 = "";
    XoSettings::current().updateManifestUrl = server.url("/default/update.xml");
    server.setBody("/default/update.xml", manifest(""));
    layer().checkUpdate(nullptr, nullptr);
    settle();
    EXPECT_EQ(1, server.requestCount("/default/update.xml"));
    EXPECT_EQ(TClientText::Msg_UpdateFinish, openBoxText(h, "MsgBoxConfirm"));
}

TEST_F(AutoUpdateRun, NothingToDownloadCallsTheCallbackOrEndsWithTheFinishingAlert) {
    server.setBody("/zup/update.xml", manifest(""));
    XoObject sender("sender");
    std::vector<XoObject*> calls;
    layer().checkUpdate(&sender, [&calls](XoObject* s) { calls.push_back(s); });
    settle();
    EXPECT_EQ(std::vector<XoObject*>{&sender}, calls);
    EXPECT_EQ(nullptr, h.find("SceneAutoUpdate")) << "the layer is removed";
    // The reference is cleared along with the layer, and the same instance can then run the second
    // check below.
    EXPECT_EQ(nullptr, layer().m_Root);
    // A callback takes the place of the alert, so the two endings never appear together here.
    EXPECT_EQ(std::nullopt, openBoxText(h, "MsgBoxConfirm"));

    // Without a callback (the start scene's way) the finishing alert leads to the login screen.
    layer().checkUpdate(nullptr, nullptr);
    settle();
    EXPECT_EQ(nullptr, h.find("SceneAutoUpdate"));
    EXPECT_EQ(TClientText::Msg_UpdateFinish, openBoxText(h, "MsgBoxConfirm"));
    ASSERT_TRUE(h.touch("btnConfirm"));
    h.frame();
    EXPECT_EQ("SceneLogin", running());
}

TEST_F(AutoUpdateRun, ANewClientAddressLeadsToItsDownloadPage) {
    // The manifest lists a file as well, to show that the new client's address takes precedence:
    // the listed file is not fetched and the layer stays hidden.
    server.setBody("/zup/update.xml",
                   manifest(entry("layouts/UpdatedScreen.xml", "u.xml", kLayout), "http://dl.example.com/new-client"));
    layer().checkUpdate(nullptr, nullptr);
    settle();
    ASSERT_NE(nullptr, h.find("SceneAutoUpdate"));
    EXPECT_FALSE(h.find("SceneAutoUpdate")->isVisible()) << "nothing is downloaded";
    EXPECT_EQ(TClientText::Msg_VersionTooLow, openBoxText(h, "MsgBoxConfirm"));
    ASSERT_TRUE(h.touch("btnConfirm"));
    EXPECT_EQ(std::vector<std::string>{"http://dl.example.com/new-client"}, XoSystemBrowser::getInstance().opened());
    EXPECT_EQ(0, KEngine::getInstance().getReloadCount());
}

TEST_F(AutoUpdateRun, AFailedUpdateAlertsAndStartsTheStartSceneAgain) {
    struct Case {
        // The server is set up in a function that runs inside the loop, because all cases answer
        // at the same address and each must replace the one before.
        const char* what;
        std::function<void()> script;
    } cases[] = {
        {"a file that does not match the manifest",
         [this] {
             // The hash has the right length, 64 hex digits, but does not belong to the file, so
             // the download succeeds and the comparison fails.
             server.setBody("/zup/update.xml",
                            manifest(entry("layouts/UpdatedScreen.xml", "u.xml", kLayout, std::string(64, 'a'))));
         }},
        {"no manifest", [this] { server.setBody("/zup/update.xml", "gone", 404); }},
        {"a manifest path outside the resources",
         [this] { server.setBody("/zup/update.xml", manifest(entry("../../evil.sh", "e.sh", "#!/bin/sh"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended on SceneSelectIpd, so the login screen is shown again to give
        // each case the same start.
        showLogin();
        c.script();
        layer().checkUpdate(nullptr, nullptr);
        settle();
        EXPECT_EQ(TClientText::Msg_UpdateFail, openBoxText(h, "MsgBoxConfirm"));
        EXPECT_EQ(0, KEngine::getInstance().getReloadCount());
        EXPECT_FALSE(fs::exists(h.writableDir() / "writable" / "update" / "res" / "layouts" / "UpdatedScreen.xml"));
        ASSERT_TRUE(h.touch("btnConfirm"));
        h.frame();
        EXPECT_EQ("SceneSelectIpd", running()) << "a retry";
    }
    // Two steps up from writable/update/res lead to writable, and two steps up from
    // writable/update to the directory above it. Both places are checked, so the file is shown to
    // be absent whichever of them the path is resolved from.
    EXPECT_FALSE(fs::exists(h.writableDir() / "evil.sh"));
    EXPECT_FALSE(fs::exists(h.writableDir() / "writable" / "evil.sh"));
}
