// The start scene: the directory request one second after entry, the choice
// of the server, the three version outcomes, the alerts that lead on, the
// remote keys and the debug page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/focus/KEYType.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdConnect.h"
#include "net/TSceneAutoUpdate.h"
#include "net/TSceneSelectIpd.h"
#include "platform/base/XoRandom.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/services/XoUpdateManager.h"
#include "platform/ui/XoUIImage.h"
#include "settings/TInsertAdvertisement.h"
#include "settings/TUITeachPanel.h"
#include "tests/net/IpdTestSupport.h"

using namespace ipdtest;
namespace fs = std::filesystem;

namespace {
// One record for the whole process, held by its singleton. The tests look at it after the answer
// to see what was chosen, and an empty m_serviceId means that no server was.
TIpdData& chosen() { return TIpdData::getInstance(); }

// Common course of these tests: script the replies of mainServer and secondServer, enter the
// scene, move the clock past one second so that the request goes out, wait for the worker with
// settle(), then run a frame so that boxes and scene changes show. Replies and saved files have to
// be in place before the scene is entered.
class SelectIpdScene : public DirectoryFixture {
protected:
    // The opener is replaced by a stub that reports success, so no real browser starts. What would
    // have been opened is read back from XoSystemBrowser's opened() list.
    SelectIpdScene() {
        XoSettings::current().openUrlInSystemBrowser = true;
        XoSystemBrowser::getInstance().setOpener([](const std::string&) { return true; });
    }
    // Enters the start scene and runs until the directory's answer has been handled.
    void enterAndAnswer() {
        enter();
        // The extra 0.05 seconds carry the clock over the one-second mark, where the request is
        // started.
        h.advance(1.05);
        settle();
        h.advance(0.1);  // boxes open on the frames after the calls
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run and can fail as well.
    void enter() {
        replaceScene("SceneSelectIpd", false);
        h.frame();
        ASSERT_EQ("SceneSelectIpd", running());
    }
    void saveRecord(const std::string& table) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Init() reads the file.
        std::ofstream(h.writableDir() / "writable" / "ipdInfo.db") << table;
        TGlobal::getInstance().Init();  // start-up reads it into the chosen record
    }
    // Counts boxes that still wait for their turn. The box on screen is not among them: a test can
    // see an open alert and a count of 0 at once.
    int queued(int type) const { return TMsgManager::getInstance().countQueued(type); }
};
}  // namespace

TEST_F(SelectIpdScene, TheDirectoryIsAskedOneSecondAfterEntryUnderALoadingBox) {
    // The server takes the request but keeps the answer until release(), which makes the waiting
    // state last as long as the test needs.
    mainServer.setHeldBody("/", list({record(1, "一区", 1, 1)}));
    enter();
    h.frame();
    EXPECT_NE(nullptr, h.find("MsgBoxLoading")) << "a loading box without time-out";
    EXPECT_TRUE(h.find("ipdBg")->isVisible());
    EXPECT_FALSE(h.find("SelectIpdFront")->isVisible());
    // Stays short of the one-second mark, while the 0.15 seconds below cross it: 0.9 + 0.15 =
    // 1.05. The request shows up as one worker task.
    h.advance(0.9);
    EXPECT_EQ(0u, XoUISystem::getInstance().getMultiThreadSystem()->getTaskCount()) << "not yet";
    h.advance(0.15);
    EXPECT_EQ(1u, XoUISystem::getInstance().getMultiThreadSystem()->getTaskCount());
    // The worker sends the request on its own thread, so a task in the count does not yet mean
    // that the server has been reached.
    ASSERT_TRUE(mainServer.waitForRequests("/", 1));
    h.advance(30);  // the answer is held back
    EXPECT_NE(nullptr, h.find("MsgBoxLoading")) << "the box has no time-out of its own";
    mainServer.release("/");
    settle();
    h.frame();
    EXPECT_EQ(nullptr, h.find("MsgBoxLoading"));
    EXPECT_EQ("SceneLogin", running());
    // The thirty seconds above would have given a repeating schedule time for many more requests.
    EXPECT_EQ(1, asked(mainServer)) << "the schedule runs once per entry";
}

// The second endpoint is asked only after the main one has failed, and the alert waits for both.
// Each is asked once per round, with no retries.
TEST_F(SelectIpdScene, BothEndpointsFailingShowOneAlertWhoseConfirmStartsAgain) {
    mainServer.setBody("/", "", 500);
    secondServer.setBody("/", "", 502);
    enterAndAnswer();
    EXPECT_EQ(1, asked(mainServer));
    EXPECT_EQ(1, asked(secondServer));
    EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, openBoxText(h, "MsgBoxConfirm"));
    EXPECT_EQ(nullptr, h.find("MsgBoxLoading"));
    // The alert on screen is not counted, so 0 means that no second one waits behind it.
    EXPECT_EQ(0, queued(MSG_TYPE_CONFIRM)) << "one alert";
    EXPECT_TRUE(h.keyOk());
    h.frame();
    // The scene name is the same before and after the restart. That it did restart is shown by the
    // closed box and by the second request below.
    EXPECT_EQ("SceneSelectIpd", running());
    EXPECT_EQ(std::nullopt, openBoxText(h, "MsgBoxConfirm"));

    // A fresh round: one second, then the main endpoint again.
    mainServer.setBody("/", list({record(1, "一区", 1, 1)}));
    h.advance(1.05);
    settle();
    h.frame();
    // The request count runs on across rounds: one from the failed round and one from this.
    EXPECT_EQ(2, asked(mainServer));
    EXPECT_EQ("SceneLogin", running());
}

// The bodies are an empty list, JSON that breaks off, and an id of the wrong type. All three
// arrive with a successful HTTP status, and that is what keeps the second endpoint out: it is for
// failed requests, not for unusable answers.
TEST_F(SelectIpdScene, AnEmptyListOrADamagedBodyAlertsWithoutAskingTheSecondEndpoint) {
    for (const char* body : {"[]", "[{\"serviceId\":1,\"serviceName\"", "[{\"serviceId\":\"x\"}]"}) {
        SCOPED_TRACE(body);
        mainServer.setBody("/", body);
        enterAndAnswer();
        EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, openBoxText(h, "MsgBoxConfirm"));
        EXPECT_FALSE(chosen().m_serviceId.has_value());
        // Closes the alert so that the next body starts without a box left over from this one.
        ASSERT_TRUE(h.keyOk());
        h.frame();
    }
    // Checked after the loop, so it covers all three bodies.
    EXPECT_EQ(0, asked(secondServer));
}

// A record is open when status and enter, the third and fourth arguments, are both 1. Record 1
// fails on status and record 2 on enter, so 3 is taken. Record 4 is open too but comes later.
TEST_F(SelectIpdScene, TheFirstOpenRecordIsChosenWhenNoneIsSaved) {
    mainServer.setBody("/", list({record(1, "维护", 0, 1), record(2, "满员", 1, 0), record(3, "三区", 1, 1),
                                  record(4, "四区", 1, 1)}));
    enterAndAnswer();
    EXPECT_EQ(3, chosen().m_serviceId);
    // The list helper derives these from the id: 3 gives an address ending in .3 and port 9003.
    EXPECT_EQ("10.0.0.3", chosen().m_address);
    EXPECT_EQ(9003, chosen().m_port);
    EXPECT_EQ("SceneLogin", running()) << "same version: on to the login screen";
    EXPECT_FALSE(fs::exists(h.writableDir() / "writable" / "ipdInfo.db")) << "saved only at login";
}

// The saved id decides, not the open flags: server 4 is closed in the list while 3 is open, and 4
// still stays. Its other values come from the list, so port 1 becomes 9004 and status 1 becomes 0.
TEST_F(SelectIpdScene, TheSavedServerStaysChosenAndIsRefreshedFromTheList) {
    saveRecord(
        "{\n[\"m_serviceId\"]=4,\n[\"m_serviceName\"]=\"旧四区\",\n[\"m_address\"]=\"old.host\",\n"
        "[\"m_port\"]=1,\n[\"m_status\"]=1,\n[\"m_enter\"]=1,\n[\"m_version\"]=\"3.0.1\",\n}");
    mainServer.setBody("/", list({record(3, "三区", 1, 1, "3.0.1", ",\"mark\":2"), record(4, "四区", 0, 0)}));
    enterAndAnswer();
    EXPECT_EQ(4, chosen().m_serviceId) << "not the first open one";
    EXPECT_EQ("四区", chosen().m_serviceName);
    EXPECT_EQ("10.0.0.4", chosen().m_address);
    EXPECT_EQ(9004, chosen().m_port);
    EXPECT_EQ(0, chosen().m_status);
    EXPECT_EQ("SceneLogin", running());
}

// Id 8 has no partner in the list, so there is nothing to refresh it from. The open server 3 does
// not take its place.
TEST_F(SelectIpdScene, ASavedServerNoLongerListedKeepsItsSavedValues) {
    saveRecord(
        "{\n[\"m_serviceId\"]=8,\n[\"m_address\"]=\"saved.host\",\n[\"m_port\"]=\"7000\",\n"
        "[\"m_version\"]=\"3.0.1\",\n}");
    mainServer.setBody("/", list({record(3, "三区", 1, 1)}));
    enterAndAnswer();
    EXPECT_EQ(8, chosen().m_serviceId);
    EXPECT_EQ("saved.host", chosen().m_address);
    // The port is saved in quotes here and still comes back as a number.
    EXPECT_EQ(7000, chosen().m_port);
    EXPECT_EQ("SceneLogin", running());
}

// The name alone does not make a saved choice. Without an id the record is passed over and the
// first open server is taken, as on a first start.
TEST_F(SelectIpdScene, ASavedRecordWithoutAServerIdCountsAsNone) {
    saveRecord("{\n[\"m_serviceName\"]=\"坏\",\n}");
    mainServer.setBody("/", list({record(3, "三区", 1, 1)}));
    enterAndAnswer();
    EXPECT_EQ(3, chosen().m_serviceId);
    EXPECT_EQ("SceneLogin", running());
}

// Each record fails one of the two flags: the first has status 0, the second has enter 0. One flag
// set is not enough.
TEST_F(SelectIpdScene, NoOpenServerAlertsAndStartsAgainWithoutChoosingOne) {
    mainServer.setBody("/", list({record(1, "一区", 0, 1), record(2, "二区", 1, 0)}));
    enterAndAnswer();
    EXPECT_EQ(TClientText::Msg_ShowTipAllServerFail, openBoxText(h, "MsgBoxConfirm"));
    EXPECT_FALSE(chosen().m_serviceId.has_value()) << "no record is applied";
    ASSERT_TRUE(h.keyOk());
    h.frame();
    EXPECT_EQ("SceneSelectIpd", running());
    h.advance(1.05);
    settle();
    // Confirming the alert leads to a whole new round, so the main endpoint has been asked twice
    // by now.
    EXPECT_EQ(2, asked(mainServer));
}

// The client is at 3.0.1, so 4.0.0 differs in the first part. That cannot be made up by a resource
// update, and the confirm leads to the download page instead of the login screen.
TEST_F(SelectIpdScene, AMajorVersionBehindAlertsAndOpensTheDownloadPage) {
    mainServer.setBody("/", list({record(1, "一区", 1, 1, "4.0.0")}));
    enterAndAnswer();
    EXPECT_EQ(TClientText::Msg_VersionTooLow, openBoxText(h, "MsgBoxConfirm"));
    ASSERT_TRUE(h.keyOk());
    // Leaves time for a scene change or an update layer to appear, so that the checks below would
    // notice one.
    h.advance(0.5);
    // The whole list is compared, so a page opened twice would fail as well.
    EXPECT_EQ(std::vector<std::string>{"http://dl.example.com/client1"}, XoSystemBrowser::getInstance().opened());
    EXPECT_EQ("SceneSelectIpd", running()) << "the client does not go on in this run";
    EXPECT_EQ(nullptr, h.find("SceneAutoUpdate"));
}

TEST_F(SelectIpdScene, ADownloadPageThatIsNoWebAddressIsNotOpened) {
    // Written out by hand because the record needs a file address as its updateUrl. Version 9.0.0
    // is a major version ahead of the client, which brings up the same alert as in the test
    // before.
    mainServer.setBody("/", list({"{\"serviceId\":1,\"serviceName\":\"a\",\"address\":\"h\",\"port\":1,\"status\":1,"
                                  "\"enter\":1,\"version\":\"9.0.0\",\"updateUrl\":\"file:///etc/passwd\"}"}));
    enterAndAnswer();
    ASSERT_TRUE(h.keyOk());
    h.frame();
    // The stub would have recorded an attempt, so an empty list means that the opener was not
    // reached.
    EXPECT_TRUE(XoSystemBrowser::getInstance().opened().empty());
}

// Against the client's 3.0.1, version 3.1.0 differs in the second part and 3.0.2 in the third.
// Both take the same way: update layer, manifest check, finish message, login screen.
TEST_F(SelectIpdScene, ASecondOrThirdPartBehindStartsTheResourceUpdate) {
    for (const char* version : {"3.1.0", "3.0.2"}) {
        SCOPED_TRACE(version);
        // The manifest is held back so that the layer can be looked at while the check waits.
        mainServer.setHeldBody("/zup/update.xml", "<Update Version=\"x\" NewClientUrl=\"\"/>");
        mainServer.setBody(
            "/",
            list({record(1, "一区", 1, 1, version, ",\"updateUrl2\":\"" + mainServer.url("/zup/update.xml") + "\"")}));
        // The server counts over both passes, so the wait below is for one request more than at
        // this point: in the first pass before is 0 and the wait is for 1.
        int before = mainServer.requestCount("/zup/update.xml");
        enter();
        h.advance(1.05);
        // The worker may or may not have been done in time for the frames above. Idle is waited
        // for only while the layer is missing, because once it is up the manifest check hangs on
        // the held answer.
        if (!h.find("SceneAutoUpdate")) {  // the directory's answer has not been handled yet
            ASSERT_TRUE(XoUISystem::getInstance().getMultiThreadSystem()->waitIdle());
            h.frame();
        }
        XoUIElement* layer = h.find("SceneAutoUpdate");
        ASSERT_NE(nullptr, layer) << "the update layer over the start scene";
        // The layer is a child of the running frame and no scene of its own, so running() still
        // names the start scene. It exists but stays hidden while the check waits.
        EXPECT_EQ(getRunningFrame(), layer->getParent());
        EXPECT_EQ(TSceneAutoUpdate::kZOrder, layer->getZOrder());
        EXPECT_FALSE(layer->isVisible());
        EXPECT_EQ("SceneSelectIpd", running());
        ASSERT_TRUE(mainServer.waitForRequests("/zup/update.xml", before + 1)) << "the record's manifest address";
        mainServer.release("/zup/update.xml");
        settle();
        h.frame();
        // The manifest lists no files, so the check ends at once with the finish message, and its
        // confirm goes on to the login screen.
        EXPECT_EQ(TClientText::Msg_UpdateFinish, openBoxText(h, "MsgBoxConfirm")) << "nothing was needed";
        ASSERT_TRUE(h.keyOk());
        h.frame();
        EXPECT_EQ("SceneLogin", running());
    }
}

// Goes through the keys in three states: under the loading box, with nothing open, and with the
// exit question open. In the last one Back cancels and OK ends the application.
TEST_F(SelectIpdScene, BackAsksWhetherToLeaveAndOkWithNothingOpenDoesNothing) {
    mainServer.setBody("/", "", 500);
    secondServer.setBody("/", "", 500);
    enter();
    h.frame();
    ASSERT_NE(nullptr, h.find("MsgBoxLoading"));
    EXPECT_TRUE(h.keyBack());
    EXPECT_EQ(1, queued(MSG_TYPE_CONFIRMCANCEL)) << "the exit question waits behind the loading box";
    // Drops the waiting question. Otherwise it would open as soon as the loading box goes, and OK
    // would confirm it.
    TMsgManager::getInstance().clearMsg(MSG_TYPE_CONFIRMCANCEL);

    TMsgManager::getInstance().endLoadding();
    h.frame();
    // The key counts as handled even though there is nothing for it to confirm.
    EXPECT_TRUE(h.keyOk());
    h.frame();
    EXPECT_FALSE(h.find("MsgBoxConfirmCancel"));
    EXPECT_EQ(0, queued(MSG_TYPE_CONFIRMCANCEL));

    // With no loading box in the way, the question opens on the next frame instead of waiting in
    // the queue.
    h.keyBack();
    h.frame();
    EXPECT_EQ(TClientText::Msg_ExitSysterm, openBoxText(h, "MsgBoxConfirmCancel"));
    h.keyBack();  // cancels
    h.frame();
    EXPECT_FALSE(h.find("MsgBoxConfirmCancel"));
    EXPECT_FALSE(XoDirector::getInstance().isEnded());

    // Asked anew because the cancel closed the first question. This time OK answers it.
    h.keyBack();
    h.frame();
    ASSERT_TRUE(h.find("MsgBoxConfirmCancel"));
    h.keyOk();
    EXPECT_TRUE(XoDirector::getInstance().isEnded()) << "confirmed: the application ends";
}

namespace {
// Stands in for the create-role pop-up: records the keys it is given.
class KeyProbe : public XoObject {
public:
    KeyProbe() : XoObject("KeyProbe") {
        // The bindings make the two methods callable by name. The keys reach the probe through
        // them and the object index, not by a direct call from the test.
        XO_BIND(onKeyEnterClicked);
        XO_BIND(onKeyBackClicked);
    }
    void onKeyEnterClicked(XoUIElement*) { keys.push_back("ok"); }
    void onKeyBackClicked(XoUIElement*) { keys.push_back("back"); }
    // In order of arrival, so a test can check the sequence as well as the number.
    std::vector<std::string> keys;
};
}  // namespace

TEST_F(SelectIpdScene, AnOpenCreateRolePopUpTakesOkAndBack) {
    auto probe = std::make_shared<KeyProbe>();
    int index = XoObjectRegistry::getInstance().addInstance(probe);
    enter();
    // The loading box is taken away first so that the keys go to the scene and not to a box.
    TMsgManager::getInstance().endLoadding();
    h.frame();
    auto popup = std::make_shared<XoUIContainer>();
    // The container is empty apart from its name and the object index, so these two are enough for
    // the scene to find the pop-up and pass the keys on.
    popup->setName("SceneCreateActor");
    popup->setObjectIndex(index);
    getRunningFrame()->addChild(popup, 100);
    h.keyOk();
    h.keyBack();
    EXPECT_EQ((std::vector<std::string>{"ok", "back"}), probe->keys);
    EXPECT_EQ(0, queued(MSG_TYPE_CONFIRMCANCEL)) << "no exit question while the pop-up is open";
}

// The debug flag has to be set before the scene is entered, since it decides whether the scene
// asks by itself or shows the selector. The base fixture is built first, so the main server's port
// is known here.
class SelectIpdDebugPage : public SelectIpdScene {
protected:
    SelectIpdDebugPage() {
        TConfig::getInstance().m_bAppDebug = true;
        // The sixth debug endpoint is the main test server.
        auto& debug = XoSettings::current().directoryDebugList;
        // Index 5 is shown as serverName6. at() throws if the list has fewer than six entries.
        debug.at(5) = {"本机", "127.0.0.1", std::to_string(mainServer.port())};
    }
};

TEST_F(SelectIpdDebugPage, TheSelectorListsEveryEndpointOneSecondAfterEntry) {
    enter();
    h.frame();
    EXPECT_EQ(nullptr, h.find("MsgBoxLoading")) << "no loading box before a choice";
    h.advance(1.05);
    EXPECT_EQ(0u, XoUISystem::getInstance().getMultiThreadSystem()->getTaskCount()) << "nothing asked by itself";
    EXPECT_TRUE(h.find("SelectIpdFront")->isVisible());
    EXPECT_FALSE(h.find("ipdBg")->isVisible());
    EXPECT_EQ("3.0.1", h.findAs<XoUILabelTTF>("labelVersion")->getText());

    // The two regular endpoints follow the debug list: main at n - 1 and the second one at n. With
    // six debug entries they would be rows 7 and 8.
    const size_t n = XoSettings::current().directoryDebugList.size() + 2;
    XoSize win = XoDirector::getInstance().getWinSize();
    for (size_t i = 1; i <= n; ++i) {
        auto* label = h.findAs<XoUILabelTTF>("serverName" + std::to_string(i));
        ASSERT_NE(nullptr, label) << i;
        EXPECT_EQ((int)i, label->getTag());
        EXPECT_EQ(30, label->getFontSize());
        // The centre is measured in world space, so the result does not depend on the label's
        // anchor or parent.
        XoPoint at =
            label->convertToWorldSpace({label->getContentSize().width / 2, label->getContentSize().height / 2});
        EXPECT_NEAR(win.width / 2, at.x, 0.01);
        // Rows are 50 apart, counted from the top edge while y grows upwards: the centre of row 6
        // lies 300 below the top.
        EXPECT_NEAR(win.height - 50.0 * (double)i, at.y, 0.01);
    }
    EXPECT_EQ("本机", h.findAs<XoUILabelTTF>("serverName6")->getText());
    EXPECT_EQ("main", h.findAs<XoUILabelTTF>("serverName" + std::to_string(n - 1))->getText());
}

TEST_F(SelectIpdDebugPage, TouchingAnEndpointAsksItUnderTheLoadingBox) {
    secondServer.setBody("/", list({record(2, "二区", 1, 1)}));
    enter();
    h.advance(1.05);
    const size_t n = XoSettings::current().directoryDebugList.size() + 2;
    // The last row is the second endpoint. It is asked directly, without trying the main one
    // first.
    ASSERT_TRUE(h.touch("serverName" + std::to_string(n)));
    h.frame();
    EXPECT_NE(nullptr, h.find("MsgBoxLoading"));
    settle();
    h.frame();
    EXPECT_EQ(1, asked(secondServer));
    EXPECT_EQ(0, asked(mainServer));
    EXPECT_EQ(2, chosen().m_serviceId);
    EXPECT_EQ("SceneLogin", running());
}

TEST_F(SelectIpdDebugPage, KeyADownOnTheDesktopTouchesTheSixthEntry) {
    mainServer.setBody("/", list({record(1, "一区", 1, 1)}));
    enter();
    h.advance(1.05);
    // Two near misses come first, the right key going up and a wrong key going down. Neither may
    // start a request.
    h.keyboard(WMType::WM_KEYUP, KEYType::key_a);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_b);
    settle();
    EXPECT_EQ(0, asked(mainServer));
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a);
    settle();
    h.frame();
    // The sixth entry is the main test server in this fixture, so the touch shows up in its count.
    EXPECT_EQ(1, asked(mainServer));
    EXPECT_EQ("SceneLogin", running());
}

TEST_F(SelectIpdDebugPage, TheDebugButtons) {
    enter();
    h.advance(1.05);
    fs::path account = h.writableDir() / "writable" / "account.db";
    std::ofstream(account) << "{\n}";
    TGlobal::getInstance().m_tAccount.m_sAccountName = "someone";
    // The first press finds the file and deletes it, so both labels say True. The second press
    // finds none, so both say False. The account name held in memory is cleared along with the
    // file.
    ASSERT_TRUE(h.touch("btnDeleteAccount"));
    EXPECT_FALSE(fs::exists(account));
    EXPECT_EQ("True", h.findAs<XoUILabelTTF>("FileExist")->getText());
    EXPECT_EQ("True", h.findAs<XoUILabelTTF>("DeleteResult")->getText());
    EXPECT_EQ(TToolFunction::getWriteablePath() + "account.db", h.findAs<XoUILabelTTF>("AccountPath")->getText());
    EXPECT_FALSE(TGlobal::getInstance().m_tAccount.m_sAccountName.has_value());
    ASSERT_TRUE(h.touch("btnDeleteAccount"));
    EXPECT_EQ("False", h.findAs<XoUILabelTTF>("FileExist")->getText());
    EXPECT_EQ("False", h.findAs<XoUILabelTTF>("DeleteResult")->getText());

    ASSERT_TRUE(h.touch("btnIncFPS"));
    // Each press moves the rate by 5: 65 after one step up, then 60 and 55 after two steps down.
    EXPECT_EQ(65, TGlobal::getInstance().getFPS());
    ASSERT_TRUE(h.touch("btnDecFPS"));
    ASSERT_TRUE(h.touch("btnDecFPS"));
    EXPECT_EQ(55, TGlobal::getInstance().getFPS());

    // Both values are set to the opposite of what the reset leaves, so that its effect can be
    // seen.
    TUITeachPanel::getInstance().m_open = false;
    TUITeachPanel::getInstance().m_hasRun = std::map<int, bool>{{1, true}};
    ASSERT_TRUE(h.touch("btnTeachReset"));
    EXPECT_TRUE(TUITeachPanel::getInstance().m_open);
    // The reset leaves an empty map, not a missing one. This check also has to come before the map
    // is read through the optional.
    ASSERT_TRUE(TUITeachPanel::getInstance().m_hasRun.has_value());
    EXPECT_TRUE(TUITeachPanel::getInstance().m_hasRun->empty());
}

TEST_F(SelectIpdDebugPage, TheAdvertButtonsDrawAtTheirTriggerPoints) {
    enter();
    h.advance(1.05);
    TInsertAdvertisement& ad = TInsertAdvertisement::getInstance();
    // No configuration loaded: the press is taken and nothing shows.
    ASSERT_TRUE(h.touch("btnScreenAd"));
    h.frame();
    // The trigger point and the sender are noted even when there is no advert to show.
    EXPECT_EQ(1, ad.m_triggerPoint);
    EXPECT_EQ(&TSceneSelectIpd::getInstance(), ad.m_sender);
    EXPECT_EQ(nullptr, h.find(TInsertAdvertisement::kName));

    fs::create_directories(h.writableDir() / "writable" / "Advertisement");
    // The files only have to exist under these names. Their content is no picture, and the test
    // compares nothing but the file name.
    for (const char* name : {"full.png", "short.png", "close.png"})
        std::ofstream(h.writableDir() / "writable" / "Advertisement" / name) << "picture";
    // Builds a trigger point with a single advert of probability 100. The extra pair of braces
    // makes "Advertisement" an array holding one object.
    auto point = [](int n, const char* pic) {
        return nlohmann::json{{"Point", n},
                              {"buttonPicName", "Advertisement/close.png"},
                              {"closeBtnURL", "http://127.0.0.1/close.png"},
                              {"Advertisement",
                               {{{"probability", 100},
                                 {"picName", pic},
                                 {"picURL", "http://127.0.0.1/pic"},
                                 {"DisappearTime", 0},
                                 {"CloseBtnAppearTime", 0},
                                 {"ClickURL", "http://127.0.0.1/"}}}}};
    };
    nlohmann::json info = {
        {"verson", 1},
        {"AdvertisementInfo", {point(1, "Advertisement/full.png"), point(2, "Advertisement/short.png")}}};
    TInsertAdvertisementData::getInstance().m_AdInfo = TInsertAdvertisementData::parse(info.dump());
    // A fixed draw of 0 takes chance out of the choice of advert.
    XoRandom::getInstance().setSource([](int, int) { return 0; });

    struct Case {
        const char* button;
        int point;
        const char* picture;
    };
    for (const Case& c : {Case{"btnScreenAd", 1, "full.png"}, Case{"btnShortAd", 2, "short.png"}}) {
        ASSERT_TRUE(h.touch(c.button)) << c.button;
        h.frame();
        EXPECT_EQ(c.point, ad.m_triggerPoint) << c.button;
        EXPECT_EQ(&TSceneSelectIpd::getInstance(), ad.m_sender) << c.button;
        auto* pic = h.findAs<XoUIImage>("InsertAdvertisementPic");
        ASSERT_NE(nullptr, pic) << c.button;
        EXPECT_EQ(c.picture, fs::path(pic->getFile()).filename().string()) << c.button;
        // Closed before the next button is pressed, so that the picture found then belongs to that
        // button.
        ad.closeAdvertisement();
        h.frame();
        EXPECT_EQ(nullptr, h.find(TInsertAdvertisement::kName)) << c.button;
    }
}
